#pragma once

#include "platform/wmi/Object.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace wmi {

struct Connection;

inline constexpr int wbemFlagReturnImmediately = 16;
inline constexpr int wbemFlagForwardOnly = 32;

// A connection to one namespace of one computer (SWbemServices). Copies share the
// connection. Every call throws PlatformError (WmiError.h) when WMI would raise an error.
class Services {
public:
    Services() = default; // no connection ("Nothing")
    bool isNull() const { return !m_connection; }

    // WQL data query; only "WQL" is a known language (another gives "Invalid query").
    ObjectSet ExecQuery(const QString& query, const QString& language = QStringLiteral("WQL"),
                        int flags = wbemFlagReturnImmediately) const;
    // All instances of a class, or "Class WHERE condition".
    ObjectSet InstancesOf(const QString& classAndCondition,
                          int flags = wbemFlagReturnImmediately) const;
    // By object path: "Win32_Service.Name=\"Spooler\"", "Win32_Service='Spooler'",
    // "Win32_Process.Handle=1234", or a class name for the class object (static methods).
    // Keys are matched as values. Missing class or instance: 0x80041002 "Not found";
    // a path that does not parse: 0x8004103A "Invalid object path".
    Object Get(const QString& objectPath, int flags = 0) const;
    // Runs a method of the object at the path (the class name for a static method).
    Object ExecMethod(const QString& objectPath, const QString& method,
                      const QVariantMap& in = {}) const;

    // Security_ settings; kept, no other effect.
    void setImpersonationLevel(int level);
    void setAuthenticationLevel(int level);
    int impersonationLevel() const;
    int authenticationLevel() const;

    QString server() const;       // as given to ConnectServer
    QString computerName() const; // the computer's name in the network
    QString nameSpace() const;    // "root\cimv2"
    QString user() const;         // "DOMAIN\user" in force
    int latencyMs() const;        // the computer's modelled latency

private:
    friend class Locator;
    std::shared_ptr<Connection> m_connection;
};

// A path for Get with the key value quoted so that any name reads back as itself:
// instancePath("Win32_Service", "Name", "O'Brien") is Win32_Service.Name="O'Brien".
QString instancePath(const QString& className, const QString& keyName, const QVariant& value);

} // namespace wmi
