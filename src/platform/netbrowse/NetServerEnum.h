#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The server-browse service of the simulated network (network.json).
namespace NetServerEnum {

// Server-type flags (SV_TYPE_*).
inline constexpr qint32 SV_TYPE_WORKSTATION = 0x00000001;
inline constexpr qint32 SV_TYPE_SERVER = 0x00000002;
inline constexpr qint32 SV_TYPE_SQLSERVER = 0x00000004;
inline constexpr qint32 SV_TYPE_DOMAIN_CTRL = 0x00000008;
inline constexpr qint32 SV_TYPE_DOMAIN_BAKCTRL = 0x00000010;
inline constexpr qint32 SV_TYPE_TIME_SOURCE = 0x00000020;
inline constexpr qint32 SV_TYPE_DOMAIN_MEMBER = 0x00000100;
inline constexpr qint32 SV_TYPE_PRINTQ_SERVER = 0x00000200;
inline constexpr qint32 SV_TYPE_NT = 0x00001000;
inline constexpr qint32 SV_TYPE_SERVER_NT = 0x00008000;
inline constexpr qint32 SV_TYPE_MASTER_BROWSER = 0x00040000;
inline constexpr qint32 SV_TYPE_TERMINALSERVER = 0x02000000;
inline constexpr qint32 SV_TYPE_DOMAIN_ENUM = qint32(0x80000000);
inline constexpr qint32 SV_TYPE_ALL = qint32(0xFFFFFFFF);

// Status codes of a failed browse.
inline constexpr quint32 NERR_Success = 0;
inline constexpr quint32 ERROR_MORE_DATA = 234;
inline constexpr quint32 ERROR_NO_BROWSER_SERVERS_FOUND = 6118;

// Level 101 record of one server.
struct ServerInfo101 {
    quint32 platformId = 500;
    QString name;
    quint32 versionMajor = 0;
    quint32 versionMinor = 0;
    quint32 type = 0;
    QString comment;
};

// Names of the domains (a mask with SV_TYPE_DOMAIN_ENUM, other than -1) or of the servers of a
// domain whose browse types meet the mask (-1, SV_TYPE_ALL: every computer of the domain that
// has a browse record, whatever its types), in the file's order. An empty domain is the
// workstation's primary domain. On success the names are put into `names` (replacing what
// it held) and their count is returned, 0 included. On failure (unknown or unreachable
// domain, a "more data" answer) nullopt is returned, `names` is untouched and *status (when
// given) holds the code; on success *status is 0.
std::optional<qint32> EnumNetServers(const QString& domain, QStringList& names, qint32 serverType,
                                     quint32* status = nullptr);

// The same at level 101.
std::optional<QList<ServerInfo101>> EnumNetServers101(const QString& domain, qint32 serverType,
                                                      quint32* status = nullptr);

// The flag of a type word ("SERVER_NT" or "SV_TYPE_SERVER_NT", any case); 0 when unknown.
quint32 typeFlag(const QString& word);

} // namespace NetServerEnum
