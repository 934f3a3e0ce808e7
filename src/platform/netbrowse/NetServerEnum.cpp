/*
 * Answers server-browse requests from the simulated network. A private browse either lists every
 * domain or lists the computers of one domain, and reports failure through its status argument.
 * The two public calls copy that status out and return either names only or full level-101
 * records. A fault text set on the workstation or on the domain fails the browse before any record
 * is built.
 */
#include "platform/netbrowse/NetServerEnum.h"

#include "platform/simnet/BrowseTypes.h"
#include "platform/simnet/Network.h"

namespace NetServerEnum {

namespace {

// A fault text of "moreData", in any case, maps to ERROR_MORE_DATA; any other non-empty text maps
// to ERROR_NO_BROWSER_SERVERS_FOUND; an empty text means success.
quint32 faultStatus(const QString& fault) {
    if (fault.compare(QLatin1String("moreData"), Qt::CaseInsensitive) == 0) return ERROR_MORE_DATA;
    if (!fault.isEmpty()) return ERROR_NO_BROWSER_SERVERS_FOUND;
    return NERR_Success;
}

// The browse itself: the level-101 records, or the failure's status.
std::optional<QList<ServerInfo101>> browse(const QString& domain, qint32 serverType,
                                           quint32& status) {
    const simnet::Network& net = simnet::network();
    QList<ServerInfo101> found;
    // SV_TYPE_ALL holds the domain bit too, yet asks for every server.
    if (serverType != SV_TYPE_ALL && (quint32(serverType) & quint32(SV_TYPE_DOMAIN_ENUM))) {
        // Domain listing checks only the workstation's fault and lists every configured domain,
        // whether reachable or not.
        status = faultStatus(net.workstation().browseFault);
        if (status != NERR_Success) return std::nullopt;
        for (const simnet::Domain& d : net.domains()) {
            ServerInfo101 info;
            info.name = d.name;
            info.type = quint32(SV_TYPE_DOMAIN_ENUM) | quint32(SV_TYPE_NT);
            found.append(info);
        }
        return found;
    }
    const QString wanted = domain.isEmpty() ? net.workstation().domain : domain;
    const simnet::Domain* d = nullptr;
    for (const simnet::Domain& x : net.domains()) {
        // There is no break, so when names repeat without regard to case, the last matching domain
        // wins.
        if (x.name.compare(wanted, Qt::CaseInsensitive) == 0) d = &x;
    }
    if (!d || !d->reachable) {
        status = ERROR_NO_BROWSER_SERVERS_FOUND;
        return std::nullopt;
    }
    status = faultStatus(d->browseFault);
    if (status != NERR_Success) return std::nullopt;
    for (const auto& c : net.computers()) {
        const simnet::ComputerInfo& ci = c->info();
        if (!ci.browse.present || ci.domain.compare(d->name, Qt::CaseInsensitive) != 0) continue;
        // A computer is kept when its type mask shares any bit with the requested one, so
        // SV_TYPE_ALL (-1) keeps every record.
        if ((ci.browse.typeMask & quint32(serverType)) == 0) continue;
        ServerInfo101 info;
        info.platformId = ci.browse.platformId;
        info.name = ci.name;
        // A version of "5.2" gives major 5 and minor 2; a missing or non-numeric part yields 0.
        info.versionMajor = ci.browse.version.section(QLatin1Char('.'), 0, 0).toUInt();
        info.versionMinor = ci.browse.version.section(QLatin1Char('.'), 1, 1).toUInt();
        info.type = ci.browse.typeMask;
        info.comment = ci.browse.comment;
        found.append(info);
    }
    return found;
}

} // namespace

std::optional<qint32> EnumNetServers(const QString& domain, QStringList& names, qint32 serverType,
                                     quint32* status) {
    quint32 code = NERR_Success;
    const auto found = browse(domain, serverType, code);
    if (status) *status = code;
    if (!found) return std::nullopt;
    QStringList result;
    result.reserve(found->size());
    for (const ServerInfo101& s : *found)
        result.append(s.name);
    // Assigned only after success, so a failure leaves the caller's list as it was.
    names = result;
    return qint32(result.size());
}

std::optional<QList<ServerInfo101>> EnumNetServers101(const QString& domain, qint32 serverType,
                                                      quint32* status) {
    quint32 code = NERR_Success;
    auto found = browse(domain, serverType, code);
    if (status) *status = code;
    return found;
}

quint32 typeFlag(const QString& word) {
    return simnet::browseTypeFlag(word);
}

} // namespace NetServerEnum
