/*
 * Reads the properties of a snapshot instance, narrowed by the query's SELECT list when there is
 * one, and runs class methods against the computer's live instance. ExecMethod_ checks the method
 * in the class catalog, finds the live instance again by its key values and applies any method
 * fault. Otherwise it runs the handler. It packs ReturnValue and the out-parameters into a
 * __PARAMETERS object that has no connection. call maps positional arguments onto the same path.
 */
#include "platform/wmi/Object.h"

#include "platform/simnet/ClassCatalog.h"
#include "platform/simnet/ObjectPath.h"
#include "platform/wmi/Connection.h"
#include "platform/wmi/WmiError.h"

namespace wmi {

namespace {

// Property names and SELECT names match without regard to case.
bool listed(const QStringList& names, const QString& name) {
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

} // namespace

QString Object::className() const {
    return m_className;
}

QString Object::path() const {
    if (m_isClass || !m_instance) return m_className;
    QList<std::pair<QString, QVariant>> keys;
    for (const QString& k : simnet::ClassCatalog::instance().keys(m_className)) {
        const QVariant* v = m_instance->find(k);
        // A key missing from the instance still appears in the path, with an invalid QVariant as
        // its value.
        keys.append({k, v ? *v : QVariant()});
    }
    return simnet::ObjectPath::format(m_className, keys);
}

bool Object::hasProperty(const QString& name) const {
    if (!m_instance || (m_selected && !listed(*m_selected, name))) return false;
    return m_instance->has(name);
}

QVariant Object::property(const QString& name) const {
    if (!hasProperty(name)) throw error(NotFound);
    // Objects without a connection, such as method results, skip the fault checks.
    if (m_connection) {
        const auto faults = m_connection->computer->faultsAt(simnet::Fault::At::Property,
                                                             m_connection->nameSpace, m_className);
        for (const simnet::Fault& f : faults) {
            // A fault with no property name applies to every property. The first matching fault is
            // thrown.
            if (f.property.isEmpty() || f.property.compare(name, Qt::CaseInsensitive) == 0)
                throw faultError(f, GenericFailure);
        }
    }
    return *m_instance->find(name);
}

bool Object::isNullProperty(const QString& name) const {
    return !property(name).isValid();
}

QStringList Object::propertyNames() const {
    QStringList names;
    if (!m_instance) return names;
    for (int i = 0; i < m_instance->size(); ++i) {
        if (!m_selected || listed(*m_selected, m_instance->nameAt(i)))
            names.append(m_instance->nameAt(i));
    }
    return names;
}

Object Object::ExecMethod_(const QString& method, const QVariantMap& in) const {
    if (!m_connection || isNull()) throw error(GenericFailure);
    checkAnswering(*m_connection);
    const auto* m = simnet::ClassCatalog::instance().findMethod(m_className, method);
    if (!m) throw error(InvalidMethod);
    // An instance method called on a class object has no instance to act on, so it is refused.
    if (!m->isStatic && m_isClass) throw error(InvalidMethodParameters);

    simnet::Computer& computer = *m_connection->computer;
    simnet::WmiClass* cls = computer.findClass(m_connection->nameSpace, m_className);
    if (!cls) throw error(NotFound);
    int index = -1;
    if (!m->isStatic) {
        // Act on the computer's current instance, found again by its keys.
        QStringList keys = simnet::ClassCatalog::instance().keys(m_className);
        QVariantList values;
        for (const QString& k : keys) {
            const QVariant* v = m_instance->find(k);
            values.append(v ? *v : QVariant());
        }
        index = cls->indexOf(keys, values);
        // An instance deleted on the computer after the snapshot was taken gives NotFound.
        if (index < 0) throw error(NotFound);
    }

    simnet::MethodRecord record;
    record.className = cls->name();
    record.method = m->name;
    record.path = m->isStatic ? cls->name() : path();
    record.in = in;
    record.caller = m_connection->user;

    const auto refusals =
        computer.faultsAt(simnet::Fault::At::Method, m_connection->nameSpace, m_className);
    const simnet::Fault* refusal = nullptr;
    // Each match overwrites refusal, so the last matching fault is the one used.
    for (const simnet::Fault& f : refusals) {
        if (f.method.isEmpty() || f.method.compare(method, Qt::CaseInsensitive) == 0) refusal = &f;
    }
    if (refusal && refusal->error != 0) throw faultError(*refusal, GenericFailure);
    // A fault with error 0 skips the handler and reports its returns value. The call is still
    // recorded below unless the method is read-only.
    if (refusal) {
        record.returnValue = refusal->returns;
    } else {
        simnet::MethodContext context(computer, *cls, index, in, m_connection->user);
        record.returnValue = m->handler(context);
        record.out = context.out();
    }
    if (!m->readOnly) computer.record(record);

    auto params = std::make_shared<simnet::Instance>(QStringLiteral("__PARAMETERS"));
    // The return value is converted to int, whatever type the handler gave.
    params->set(QStringLiteral("ReturnValue"), QVariant::fromValue(record.returnValue).toInt());
    for (auto it = record.out.cbegin(); it != record.out.cend(); ++it)
        params->set(it.key(), it.value());
    Object result;
    result.m_instance = std::move(params);
    result.m_className = QStringLiteral("__PARAMETERS");
    return result;
}

qint64 Object::call(const QString& method, const QVariantList& args, QVariantMap* out) const {
    const auto* m = simnet::ClassCatalog::instance().findMethod(m_className, method);
    if (!m) throw error(InvalidMethod);
    if (args.size() > m->parameters.size()) throw error(InvalidMethodParameters);
    QVariantMap in;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Example: args holding a command text and two invalid QVariants give an in-map holding
        // only the first parameter's name, so the other two stay Null.
        if (args[i].isValid()) in.insert(m->parameters[i], args[i]);
    }
    const Object result = ExecMethod_(method, in);
    if (out) {
        for (const QString& name : result.propertyNames()) {
            // ReturnValue is left out here, because it is the function's own result.
            if (name != QLatin1String("ReturnValue")) out->insert(name, result.property(name));
        }
    }
    return result.property(QStringLiteral("ReturnValue")).toLongLong();
}

} // namespace wmi
