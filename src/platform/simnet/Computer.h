#pragma once

#include "platform/simnet/DirectoryEntry.h"
#include "platform/simnet/Fault.h"
#include "platform/simnet/MethodRecord.h"
#include "platform/simnet/PerfCounter.h"
#include "platform/simnet/Registry.h"
#include "platform/simnet/WmiNamespace.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace simnet {

// The server-browse record of a computer (levels 100 and 101).
struct BrowseRecord {
    bool present = false; // a computer without one is not seen by the browse service
    quint32 platformId = 500;
    QString version; // "5.2": major.minor
    QString comment;
    QStringList types;    // the file's words ("SERVER_NT" or "SV_TYPE_SERVER_NT")
    quint32 typeMask = 0; // the same as SV_TYPE_* flags
};

// An account the computer accepts: "DOMAIN\user" and the SHA-256 (hex) of its password.
struct Account {
    QString user;
    QString sha256;
};

// Whether one of the accounts is one of the candidate names (any case) and its SHA-256 is the
// password's.
bool accountAccepts(const QList<Account>& accounts, const QStringList& candidates,
                    const QString& password);

// The plain facts of one computer of the file.
struct ComputerInfo {
    QString name;
    QString domain;
    QString address;
    BrowseRecord browse;
    bool answers = true;
    int latencyMs = 0;        // modelled only: nothing waits for it
    bool currentLogon = true; // whether the workstation's logon is accepted
    QList<Account> accounts;
    QList<Fault> faults;
    QStringList programs; // executables a started process may name, beside running ones
    QJsonObject raw;      // the computer's object as the file holds it
};

// One computer of the simulated network: its facts, WMI namespaces, registry, counters and
// the record of the methods asked of it.
class Computer {
public:
    explicit Computer(ComputerInfo info) : m_info(std::move(info)) {}
    Computer(const Computer&) = delete;
    Computer& operator=(const Computer&) = delete;

    const ComputerInfo& info() const { return m_info; }
    ComputerInfo& info() { return m_info; }
    const QString& name() const { return m_info.name; }

    // "" is root\cimv2; names compare without regard to case and slash direction.
    WmiNamespace* findNamespace(const QString& name) const;
    WmiNamespace& ensureNamespace(const QString& name);
    const std::vector<std::unique_ptr<WmiNamespace>>& namespaces() const { return m_namespaces; }
    WmiClass* findClass(const QString& nameSpace, QStringView className) const;
    // root\cimv2 Win32_Service: the one list of services of WMI, scm and sc; null when absent.
    WmiClass* services() const;

    // Whether the account exists and the password's SHA-256 matches. A user without domain
    // ("admin" or "\admin") is looked up in the computer's domain, then as a local account.
    bool checkPassword(const QString& user, const QString& password) const;

    Registry& registry() { return m_registry; }
    const Registry& registry() const { return m_registry; }
    QList<PerfCounter>& counters() { return m_counters; }
    const QList<PerfCounter>& counters() const { return m_counters; }

    // Faults that apply to a step, namespace and class.
    QList<Fault> faultsAt(Fault::At at, const QString& nameSpace, QStringView className) const;

    // The calls that asked for a change, the latest methodLogLimit of them: a long session
    // keeps a bounded log.
    void record(const MethodRecord& call);
    const QList<MethodRecord>& methodLog() const { return m_methodLog; }
    static constexpr qsizetype methodLogLimit = 1000;
    QList<MethodRecord> methodCalls(QStringView className, QStringView method) const;
    // Flags of the last Win32ShutDown or Win32ShutdownTracker asked of this computer.
    std::optional<qint64> lastShutdownFlags() const;

private:
    ComputerInfo m_info;
    std::vector<std::unique_ptr<WmiNamespace>> m_namespaces;
    Registry m_registry;
    QList<PerfCounter> m_counters;
    QList<MethodRecord> m_methodLog;
};

} // namespace simnet
