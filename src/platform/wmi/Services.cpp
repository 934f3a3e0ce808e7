/*
 * Runs WQL queries and object-path lookups against the namespace of the connected computer.
 * runQuery checks the computer, the parsed query and query faults. It then gathers matching
 * instances from the named class and its derived classes into an ObjectSet::State, along with the
 * SELECT list and any count or walk fault. runOrDefer either throws a query error or stores it,
 * depending on wbemFlagReturnImmediately. Get resolves a class, singleton or keyed path to an
 * Object sharing the same Connection, and ExecMethod runs a method on what Get finds.
 */
#include "platform/wmi/Services.h"

#include "platform/simnet/ClassCatalog.h"
#include "platform/simnet/ObjectPath.h"
#include "platform/simnet/WqlQuery.h"
#include "platform/wmi/Connection.h"
#include "platform/wmi/ObjectSetState.h"
#include "platform/wmi/WmiError.h"

namespace wmi {

namespace {

using simnet::ClassCatalog;
using simnet::Fault;

// The classes of the namespace a query or path on `className` reaches: the class itself,
// then the classes derived from it.
std::vector<simnet::WmiClass*> reachedClasses(const simnet::WmiNamespace& ns,
                                              const QString& className) {
    std::vector<simnet::WmiClass*> found;
    // The named class goes first, so front() is that class when it exists and the first derived
    // class otherwise. The name check below keeps it from being added twice.
    if (simnet::WmiClass* own = ns.findClass(className)) found.push_back(own);
    const ClassCatalog& catalog = ClassCatalog::instance();
    for (const auto& c : ns.classes()) {
        if (c->name().compare(className, Qt::CaseInsensitive) != 0 &&
            catalog.derivesFrom(c->name(), className))
            found.push_back(c.get());
    }
    return found;
}

const simnet::WmiNamespace& namespaceOf(const Connection& c) {
    // The namespace is looked up again on each use rather than kept in the Connection.
    const simnet::WmiNamespace* ns = c.computer->findNamespace(c.nameSpace);
    if (!ns) throw error(InvalidNamespace);
    return *ns;
}

ObjectSet::State runQuery(const std::shared_ptr<Connection>& c,
                          const std::optional<simnet::WqlQuery>& query) {
    ObjectSet::State state;
    state.connection = c;
    checkAnswering(*c);
    // A query that failed to parse arrives as an empty optional.
    if (!query) throw error(InvalidQuery);
    const QString& cls = query->className();
    const auto queryFaults = c->computer->faultsAt(Fault::At::Query, c->nameSpace, cls);
    if (!queryFaults.isEmpty()) throw faultError(queryFaults.first(), GenericFailure);
    const auto classes = reachedClasses(namespaceOf(*c), cls);
    if (classes.empty()) throw error(InvalidClass);
    for (simnet::WmiClass* wc : classes) {
        const std::vector<simnet::InstancePtr> found = query->select(*wc);
        state.items.insert(state.items.end(), found.begin(), found.end());
    }
    if (!query->selectsAll()) {
        // WMI keeps the key properties of every selected object.
        QStringList visible = query->selected();
        // Keys come from the first reached class only, even when derived classes supply instances.
        visible += ClassCatalog::instance().keys(classes.front()->name());
        state.selected = std::make_shared<const QStringList>(visible);
    }
    const auto countFaults = c->computer->faultsAt(Fault::At::Count, c->nameSpace, cls);
    // Count and walk faults are only recorded here. ObjectSet throws them when Count is called or
    // the walk reaches them.
    if (!countFaults.isEmpty()) state.countFault = faultError(countFaults.first(), GenericFailure);
    const auto walkFaults = c->computer->faultsAt(Fault::At::Walk, c->nameSpace, cls);
    if (!walkFaults.isEmpty()) {
        state.walkFault = faultError(walkFaults.first(), GenericFailure);
        // A negative after is clamped to 0, which makes a non-empty walk fail before its first
        // item.
        state.walkAfter = qMax(0, walkFaults.first().after);
    }
    return state;
}

ObjectSet::State runOrDefer(const std::shared_ptr<Connection>& c,
                            const std::optional<simnet::WqlQuery>& query, int flags) {
    try {
        return runQuery(c, query);
    } catch (const PlatformError& e) {
        // Without the flag the error leaves at once. With it, the set holds only the error and
        // throws it from Count, begin or ItemIndex.
        if (!(flags & wbemFlagReturnImmediately)) throw;
        ObjectSet::State state;
        state.connection = c;
        state.deferred = e;
        return state;
    }
}

std::shared_ptr<Connection> require(const std::shared_ptr<Connection>& c) {
    if (!c) throw error(GenericFailure);
    return c;
}

} // namespace

ObjectSet Services::ExecQuery(const QString& query, const QString& language, int flags) const {
    auto c = require(m_connection);
    // The language is checked before runOrDefer, so this error is thrown at once, whatever the
    // flags.
    if (language.compare(QLatin1String("WQL"), Qt::CaseInsensitive) != 0)
        throw error(hresult(0x80041018));
    ObjectSet set;
    set.m_state = std::make_shared<const ObjectSet::State>(
        runOrDefer(c, simnet::WqlQuery::parse(query), flags));
    return set;
}

ObjectSet Services::InstancesOf(const QString& classAndCondition, int flags) const {
    auto c = require(m_connection);
    ObjectSet set;
    set.m_state = std::make_shared<const ObjectSet::State>(
        runOrDefer(c, simnet::WqlQuery::parseClassAndCondition(classAndCondition), flags));
    return set;
}

Object Services::Get(const QString& objectPath, int /*flags*/) const {
    auto c = require(m_connection);
    checkAnswering(*c);
    const auto path = simnet::ObjectPath::parse(objectPath);
    if (!path) throw error(InvalidObjectPath);
    const auto classes = reachedClasses(namespaceOf(*c), path->className);
    // An unknown class gives NotFound here, while a query on it gives InvalidClass.
    if (classes.empty()) throw error(NotFound);
    Object object;
    object.m_connection = c;
    if (path->isClass()) {
        object.m_isClass = true;
        // The class name takes the namespace's spelling, not the path's.
        object.m_className = classes.front()->name();
        return object;
    }
    for (simnet::WmiClass* wc : classes) {
        // A singleton path takes the first instance of the first reached class that has any.
        if (path->singleton) {
            if (wc->count() == 0) continue;
            object.m_instance = wc->instances().front();
            object.m_className = wc->name();
            return object;
        }
        QStringList names;
        QVariantList values;
        const QStringList keys = ClassCatalog::instance().keys(wc->name());
        // Example: for a path Cls="x" the empty key name becomes the class's single key, and a
        // class with two keys rejects the path.
        for (const auto& k : path->keys) {
            if (k.first.isEmpty()) {
                // Class=value names the class's one key.
                if (keys.size() != 1) throw error(InvalidObjectPath);
                names.append(keys.front());
            } else {
                names.append(k.first);
            }
            values.append(k.second);
        }
        // Each reached class is tried in order, and the first one with a matching instance wins.
        const int i = wc->indexOf(names, values);
        if (i >= 0) {
            object.m_instance = wc->instances()[size_t(i)];
            object.m_className = wc->name();
            return object;
        }
    }
    throw error(NotFound);
}

Object Services::ExecMethod(const QString& objectPath, const QString& method,
                            const QVariantMap& in) const {
    // Errors from Get, such as NotFound, come before any method check.
    return Get(objectPath).ExecMethod_(method, in);
}

void Services::setImpersonationLevel(int level) {
    // The level is written into the shared Connection, so every Object and ObjectSet already made
    // from this Services sees it too.
    require(m_connection)->impersonationLevel = level;
}
void Services::setAuthenticationLevel(int level) {
    require(m_connection)->authenticationLevel = level;
}
int Services::impersonationLevel() const {
    // Without a connection these getters return 0 or empty text instead of throwing.
    return m_connection ? m_connection->impersonationLevel : 0;
}
int Services::authenticationLevel() const {
    return m_connection ? m_connection->authenticationLevel : 0;
}
QString Services::server() const {
    return m_connection ? m_connection->server : QString();
}
QString Services::computerName() const {
    return m_connection ? m_connection->computer->name() : QString();
}
QString Services::nameSpace() const {
    return m_connection ? m_connection->nameSpace : QString();
}
QString Services::user() const {
    return m_connection ? m_connection->user : QString();
}
int Services::latencyMs() const {
    return m_connection ? m_connection->computer->info().latencyMs : 0;
}

// Formats a path with exactly one key, such as Win32_Service.Name="Spooler".
QString instancePath(const QString& className, const QString& keyName, const QVariant& value) {
    return simnet::ObjectPath::format(className, {{keyName, value}});
}

} // namespace wmi
