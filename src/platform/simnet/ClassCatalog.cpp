/*
 * Keeps class metadata in one hash keyed by the lower-case class name. Registration and every
 * lookup lower-case the name the same way. Superclass links are stored as names and followed again
 * on each call, up to 16 levels, for derivation and method resolution.
 */
#include "platform/simnet/ClassCatalog.h"

#include "platform/simnet/BuiltinClasses.h"

namespace simnet {

ClassCatalog& ClassCatalog::instance() {
    // The lambda runs once, on first use, so the built-in registration is done before any caller
    // receives the reference.
    static ClassCatalog catalog = [] {
        ClassCatalog c;
        registerBuiltinClasses(c);
        return c;
    }();
    return catalog;
}

ClassCatalog::ClassInfo& ClassCatalog::info(const QString& className) {
    // operator[] creates the entry when it is absent. The first spelling given is kept as the
    // display name; later calls with another case do not change it.
    ClassInfo& i = m_classes[className.toLower()];
    if (i.name.isEmpty()) i.name = className;
    return i;
}

void ClassCatalog::registerClass(const QString& name, const QStringList& keys,
                                 const QString& superclass) {
    ClassInfo& i = info(name);
    i.keys = keys;
    i.superclass = superclass;
}

void ClassCatalog::registerMethod(const QString& className, Method method) {
    info(className).methods.insert(method.name.toLower(), std::move(method));
}

QStringList ClassCatalog::keys(QStringView className) const {
    const auto it = m_classes.constFind(className.toString().toLower());
    // A class that is registered with an empty key list also falls back to {"Name"}.
    if (it != m_classes.constEnd() && !it->keys.isEmpty()) return it->keys;
    return {QStringLiteral("Name")};
}

QString ClassCatalog::superclass(QStringView className) const {
    return m_classes.value(className.toString().toLower()).superclass;
}

bool ClassCatalog::derivesFrom(QStringView className, QStringView base) const {
    QString c = className.toString();
    // The cap of 16 stops a superclass cycle (A to B to A) from looping forever. At depth 0 a
    // class counts as deriving from itself.
    for (int depth = 0; depth < 16 && !c.isEmpty(); ++depth) {
        if (c.compare(base, Qt::CaseInsensitive) == 0) return true;
        c = superclass(c);
    }
    return false;
}

const ClassCatalog::Method* ClassCatalog::findMethod(QStringView className,
                                                     QStringView method) const {
    QString c = className.toString();
    for (int depth = 0; depth < 16 && !c.isEmpty(); ++depth) {
        const auto it = m_classes.constFind(c.toLower());
        // A superclass name that was never registered ends the search with null.
        if (it == m_classes.constEnd()) return nullptr;
        const auto m = it->methods.constFind(method.toString().toLower());
        // The pointer points into the hash, so a later registration can invalidate it.
        if (m != it->methods.constEnd()) return &*m;
        c = it->superclass;
    }
    return nullptr;
}

} // namespace simnet
