#pragma once

#include "platform/simnet/WmiClass.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace simnet {

// One WMI namespace of a computer ("root\cimv2"): its classes, looked up without regard to case.
class WmiNamespace {
public:
    explicit WmiNamespace(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    const std::vector<std::unique_ptr<WmiClass>>& classes() const { return m_classes; }
    WmiClass* findClass(QStringView name) const;
    // The class of that name, created empty when missing.
    WmiClass& ensureClass(const QString& name);

private:
    QString m_name;
    std::vector<std::unique_ptr<WmiClass>> m_classes;
    QHash<QString, WmiClass*> m_index;
};

// "root\cimv2" for "", slashes made backslashes, leading separators and a "\\server\" prefix
// dropped; used to compare namespace names.
QString normalizeNamespace(const QString& name);

} // namespace simnet
