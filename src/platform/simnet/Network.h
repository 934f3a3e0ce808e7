#pragma once

#include "platform/simnet/Computer.h"
#include "platform/simnet/DirectoryEntry.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace simnet {

// The administrator's own computer and logon.
struct Workstation {
    QString name;
    QString domain;      // the primary domain
    QString logon;       // "LAB\admin"
    QString browseFault; // "moreData" or "unavailable": the domain enumeration fails so
    QList<Fault> faults; // "faults": a "pdhOpen" fault fails the performance-data query
};

struct Domain {
    QString name;
    bool reachable = true;
    QString browseFault; // "moreData" or "unavailable": the server browse of it fails so
    // "accounts": who may open the domain's directory; without the key anyone may.
    std::optional<QList<Account>> accounts;
    QList<Fault> faults; // "faults": a "walk" fault ends its directory listing
};

// A command that a stand-in ran in place of a real program (sc), as an argument list.
struct CommandRecord {
    QString program;
    QStringList arguments;
    int exitCode = 0;
};

// The simulated Windows network of network.json.
class Network {
public:
    Network() = default;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Builds a network from the file's text; throws PlatformError (number 0) naming what is
    // wrong when the text is not a network.
    static std::shared_ptr<Network> fromJson(const QByteArray& json);

    const Workstation& workstation() const { return m_workstation; }
    Workstation& workstation() { return m_workstation; }

    const QList<Domain>& domains() const { return m_domains; }
    QList<Domain>& domains() { return m_domains; }
    Domain* findDomain(QStringView name);
    const Domain* findDomain(QStringView name) const;

    const std::vector<std::unique_ptr<Computer>>& computers() const { return m_computers; }
    Computer& addComputer(ComputerInfo info);
    // By name (without regard to case), by address, or by a reverse name of its address.
    Computer* findComputer(QStringView nameOrAddress) const;
    // A server as a user types it: "", ".", "localhost", 127.0.0.1 and the workstation's
    // name are this computer (the workstation's own entry, if the file has one); a leading
    // "\\" is dropped. Null when no computer of the network has that name.
    Computer* resolveServer(const QString& server) const;
    Computer* localComputer() const;
    static bool isLocalName(const QString& server, const QString& workstationName);

    // Directory listing per domain, in file order of the domains.
    const QList<std::pair<QString, QList<DirectoryEntry>>>& directory() const {
        return m_directory;
    }
    QList<std::pair<QString, QList<DirectoryEntry>>>& directory() { return m_directory; }
    const QList<DirectoryEntry>* directoryOf(QStringView domain) const;
    // Reverse names of addresses ("127.0.10.1" -> "srv01.lab.example").
    const QHash<QString, QString>& reverse() const { return m_reverse; }
    QHash<QString, QString>& reverse() { return m_reverse; }

    // Commands that stand-ins ran (sc), in order.
    const QList<CommandRecord>& commandLog() const { return m_commands; }
    void recordCommand(const CommandRecord& c) { m_commands.append(c); }

    const QJsonObject& raw() const { return m_raw; }
    void setRaw(const QJsonObject& raw) { m_raw = raw; }

private:
    Workstation m_workstation;
    QList<Domain> m_domains;
    std::vector<std::unique_ptr<Computer>> m_computers;
    QHash<QString, Computer*> m_byName; // lower-case name
    QHash<QString, Computer*> m_byAddress;
    QList<std::pair<QString, QList<DirectoryEntry>>> m_directory;
    QHash<QString, QString> m_reverse;
    QList<CommandRecord> m_commands;
    QJsonObject m_raw;
};

// The network of the program folder's network.json, loaded at first use. A missing or broken
// file gives an empty network (no computer answers) and networkLoadError() says why.
Network& network();
std::shared_ptr<Network> sharedNetwork();
// Reads network.json of the current program folder again (tests write theirs, then call it).
// Connections made before keep the network they were made on.
void reloadNetwork();
// Makes the network the one built from this text (tests, benchmarks); throws PlatformError.
void loadNetwork(const QByteArray& json);
QString networkLoadError();

} // namespace simnet
