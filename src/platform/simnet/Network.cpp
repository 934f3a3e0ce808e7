/*
 * Indexes computers by lower-case name and by address, and turns server names, including local
 * aliases, into computers. It also holds the process-wide network, loaded lazily from network.json
 * in the program folder. When loading fails, the network is left empty and networkLoadError
 * reports the error text.
 */
#include "platform/simnet/Network.h"

#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFile>

namespace simnet {

const Domain* Network::findDomain(QStringView name) const {
    for (const Domain& d : m_domains) {
        if (QStringView(d.name).compare(name, Qt::CaseInsensitive) == 0) return &d;
    }
    return nullptr;
}

Domain* Network::findDomain(QStringView name) {
    return const_cast<Domain*>(std::as_const(*this).findDomain(name));
}

Computer& Network::addComputer(ComputerInfo info) {
    m_computers.push_back(std::make_unique<Computer>(std::move(info)));
    Computer* c = m_computers.back().get();
    const QString key = c->name().toLower();
    // For a duplicate name or address, the computer added first keeps the index entry; a later one
    // is left out of that index.
    if (!m_byName.contains(key)) m_byName.insert(key, c);
    if (!c->info().address.isEmpty() && !m_byAddress.contains(c->info().address))
        m_byAddress.insert(c->info().address, c);
    return *c;
}

Computer* Network::findComputer(QStringView nameOrAddress) const {
    const QString text = nameOrAddress.trimmed().toString();
    if (text.isEmpty()) return nullptr;
    // The name lookup ignores case, but the address must match exactly. Last, m_reverse links an
    // address to a name, so a name found only there resolves to the computer at that address.
    if (Computer* c = m_byName.value(text.toLower(), nullptr)) return c;
    if (Computer* c = m_byAddress.value(text, nullptr)) return c;
    for (auto it = m_reverse.cbegin(); it != m_reverse.cend(); ++it) {
        if (it.value().compare(text, Qt::CaseInsensitive) == 0)
            return m_byAddress.value(it.key(), nullptr);
    }
    return nullptr;
}

bool Network::isLocalName(const QString& server, const QString& workstationName) {
    const QString s = server.trimmed();
    return s.isEmpty() || s == QLatin1String(".") ||
           s.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           s == QLatin1String("127.0.0.1") || s == QLatin1String("::1") ||
           (!workstationName.isEmpty() && s.compare(workstationName, Qt::CaseInsensitive) == 0);
}

Computer* Network::localComputer() const {
    return m_byName.value(m_workstation.name.toLower(), nullptr);
}

Computer* Network::resolveServer(const QString& server) const {
    QString s = server.trimmed();
    // Strips a UNC prefix, so "\\SRV1" becomes "SRV1". Empty, ".", localhost, loopback addresses
    // and the workstation's own name go to localComputer, which is null when the workstation has
    // no entry.
    if (s.startsWith(QLatin1String("\\\\"))) s = s.mid(2);
    if (isLocalName(s, m_workstation.name)) return localComputer();
    return findComputer(s);
}

const QList<DirectoryEntry>* Network::directoryOf(QStringView domain) const {
    for (const auto& d : m_directory) {
        if (QStringView(d.first).compare(domain, Qt::CaseInsensitive) == 0) return &d.second;
    }
    return nullptr;
}

namespace {
struct Store {
    std::shared_ptr<Network> current;
    QString error;
};

Store& store() {
    static Store s;
    return s;
}

void loadFromProgramFolder() {
    Store& s = store();
    s.error.clear();
    QFile f;
    int error = 0;
    if (!files::openForReading(f, files::programPath(QStringLiteral("network.json")), &error)) {
        s.error = QStringLiteral("network.json cannot be read: ") + files::systemErrorText(error);
        // An empty network replaces the current one, so callers of network() always get an object
        // to use.
        s.current = std::make_shared<Network>();
        return;
    }
    try {
        s.current = Network::fromJson(f.readAll());
    } catch (const PlatformError& e) {
        s.error = e.description();
        s.current = std::make_shared<Network>();
    }
}
} // namespace

std::shared_ptr<Network> sharedNetwork() {
    // Loads only when nothing is loaded. The empty network left by a failure counts as loaded, so
    // there is no new attempt until reloadNetwork.
    if (!store().current) loadFromProgramFolder();
    return store().current;
}

Network& network() {
    return *sharedNetwork();
}

void reloadNetwork() {
    loadFromProgramFolder();
}

void loadNetwork(const QByteArray& json) {
    // If fromJson throws, it does so before the store changes, so the previous network and error
    // stay in place.
    auto net = Network::fromJson(json);
    store().error.clear();
    store().current = std::move(net);
}

QString networkLoadError() {
    // Forces the first load, so the text returned describes an attempt that has actually run.
    sharedNetwork();
    return store().error;
}

} // namespace simnet
