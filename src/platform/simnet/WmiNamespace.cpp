/*
 * Holds a namespace's classes in creation order and finds them through a hash keyed by lower-cased
 * name. normalizeNamespace reduces namespace names to one comparable form.
 */
#include "platform/simnet/WmiNamespace.h"

namespace simnet {

WmiClass* WmiNamespace::findClass(QStringView name) const {
    return m_index.value(name.toString().toLower(), nullptr);
}

// The class keeps the spelling it was first created with, and later lookups in any case find it.
WmiClass& WmiNamespace::ensureClass(const QString& name) {
    if (WmiClass* c = findClass(name)) return *c;
    m_classes.push_back(std::make_unique<WmiClass>(name));
    WmiClass* c = m_classes.back().get();
    m_index.insert(name.toLower(), c);
    return *c;
}

QString normalizeNamespace(const QString& name) {
    QString n = name.trimmed();
    n.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (n.startsWith(QLatin1String("\\\\"))) {
        // \\server\root\cimv2
        const int cut = n.indexOf(QLatin1Char('\\'), 2);
        n = cut < 0 ? QString() : n.mid(cut + 1);
    }
    while (n.startsWith(QLatin1Char('\\')))
        n.remove(0, 1);
    while (n.endsWith(QLatin1Char('\\')))
        n.chop(1);
    if (n.isEmpty()) return QStringLiteral("root\\cimv2");
    return n;
}

} // namespace simnet
