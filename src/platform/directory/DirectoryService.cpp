#include "platform/directory/DirectoryService.h"

#include "platform/directory/AdsError.h"
#include "platform/simnet/Network.h"

namespace directory {

namespace {

const QLatin1String provider("WinNT://");

// The domain a path names, checked for being one the workstation can reach.
const simnet::Domain& reachableDomain(const simnet::Network& net, const QString& path) {
    // The provider's name is matched exactly, as ADSI does.
    if (!path.startsWith(provider)) throw error(BadPathname);
    const QString rest = path.mid(provider.size());
    if (rest.isEmpty()) throw error(NoInterface); // the namespace itself, not a domain
    // Section 0 is the text before the first slash, for example "CORP" from "CORP/alice".
    const QString name = rest.section(QLatin1Char('/'), 0, 0);
    const simnet::Domain* domain = net.findDomain(name);
    if (!domain) throw error(BadNetPath);
    if (!domain->reachable) throw error(NoSuchDomain);
    if (name.size() != rest.size()) throw error(NoInterface); // an object below the domain
    return *domain;
}

bool listsUser(const QList<simnet::Account>& accounts, const QString& user) {
    for (const simnet::Account& a : accounts) {
        // User names match without regard to case.
        if (a.user.compare(user, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Whether the own logon may open the domain; it brings no password of its own.
bool acceptsOwnLogon(const simnet::Network& net, const simnet::Domain& domain) {
    return !domain.accounts || listsUser(*domain.accounts, net.workstation().logon);
}

bool acceptsUser(const simnet::Domain& domain, const QString& user, const QString& password) {
    if (!domain.accounts) return true;
    // A bare name is qualified with the domain, so "bob" in CORP becomes "CORP\bob"; a name that
    // already holds a backslash is passed as typed, even one naming another domain.
    const QString qualified =
        user.contains(QLatin1Char('\\')) ? user : domain.name + QLatin1Char('\\') + user;
    return simnet::accountAccepts(*domain.accounts, {qualified}, password);
}

} // namespace

DomainObject OpenDSObject(const QString& path, const QString& user, const QString& password,
                          qint32 /*flags*/) {
    const simnet::Network& net = simnet::network();
    const simnet::Domain& domain = reachableDomain(net, path);
    if (user.isEmpty()) {
        // An empty user is checked by name alone, with no password; a refusal here gives
        // AccessDenied, not LogonFailure.
        if (!acceptsOwnLogon(net, domain)) throw error(AccessDenied);
        return DomainObject(domain.name, net.workstation().logon);
    }
    if (!acceptsUser(domain, user, password)) throw error(LogonFailure);
    return DomainObject(domain.name, user);
}

DirectoryContainer GetObject(const QString& path) {
    const simnet::Network& net = simnet::network();
    const simnet::Domain& domain = reachableDomain(net, path);
    if (!acceptsOwnLogon(net, domain)) throw error(AccessDenied);
    std::optional<simnet::Fault> walkFault;
    // Only the domain's first Walk fault is used; any later one is ignored.
    for (const simnet::Fault& f : domain.faults) {
        if (f.at == simnet::Fault::At::Walk) {
            walkFault = f;
            break;
        }
    }
    // A domain with no directory list gives an empty container, not an error.
    const QList<simnet::DirectoryEntry>* entries = net.directoryOf(domain.name);
    return DirectoryContainer(domain.name, entries ? *entries : QList<simnet::DirectoryEntry>(),
                              walkFault);
}

} // namespace directory
