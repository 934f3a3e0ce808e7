#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace simnet {
class Instance;
}

namespace wmi {

struct Connection;

// A WMI object (SWbemObject): an instance, a class object (from Get("Win32_Process")), or the
// out-parameters of a method. It is a copy: what it reads does not change when the computer's
// instance does; methods act on the computer's current instance.
class Object {
public:
    Object() = default; // no object ("Nothing")

    bool isNull() const { return !m_instance && !m_isClass; }
    bool isClass() const { return m_isClass; }
    QString className() const;
    // Relative path: Win32_Service.Name="Spooler"; the class name for a class object.
    QString path() const;

    // A property by name without regard to case: an invalid QVariant when null. Throws
    // PlatformError 0x80041002 "Not found" when the object has no such property (absent
    // from the instance, or not in the query's SELECT list), or the error of an injected
    // property fault.
    QVariant property(const QString& name) const;
    bool hasProperty(const QString& name) const;
    bool isNullProperty(const QString& name) const; // throws as property() when absent
    QStringList propertyNames() const;

    // Runs a method; the result is the out-parameters object (property "ReturnValue" and the
    // out-parameters such as "ProcessId", "User", "Domain"). In-parameters by name.
    Object ExecMethod_(const QString& method, const QVariantMap& in = {}) const;
    // The same with in-parameters in the method's order (Create(cmd, Null, Null) ...); a
    // missing or invalid QVariant is Null. Returns ReturnValue; out-parameters into *out.
    qint64 call(const QString& method, const QVariantList& args = {},
                QVariantMap* out = nullptr) const;

private:
    friend class Services;
    friend class ObjectSet;
    std::shared_ptr<const Connection> m_connection;
    std::shared_ptr<const simnet::Instance> m_instance; // null for a class object
    std::shared_ptr<const QStringList> m_selected;      // null: every property
    QString m_className;
    bool m_isClass = false;
};

} // namespace wmi
