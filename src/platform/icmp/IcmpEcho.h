#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One ICMP echo, as the Windows ICMP library answers it: real packets over a raw socket when
// this process may open one, else over an unprivileged ICMP datagram socket.
namespace icmp {

// IP_STATUS codes of Windows.
inline constexpr quint32 IP_SUCCESS = 0;
inline constexpr quint32 IP_BUF_TOO_SMALL = 11001;
inline constexpr quint32 IP_DEST_NET_UNREACHABLE = 11002;
inline constexpr quint32 IP_DEST_HOST_UNREACHABLE = 11003;
inline constexpr quint32 IP_DEST_PROT_UNREACHABLE = 11004;
inline constexpr quint32 IP_DEST_PORT_UNREACHABLE = 11005;
inline constexpr quint32 IP_REQ_TIMED_OUT = 11010;
inline constexpr quint32 IP_BAD_REQ = 11011;
inline constexpr quint32 IP_TTL_EXPIRED_TRANSIT = 11013;
inline constexpr quint32 IP_TTL_EXPIRED_REASSEM = 11014;
inline constexpr quint32 IP_PARAM_PROBLEM = 11015;
inline constexpr quint32 IP_SOURCE_QUENCH = 11016;
inline constexpr quint32 IP_BAD_DESTINATION = 11018;
inline constexpr quint32 IP_GENERAL_FAILURE = 11050;

inline constexpr quint8 IP_FLAG_DF = 0x2; // don't fragment

// Size of one ICMP_ECHO_REPLY record in the caller's reply buffer; the echoed data follows it.
inline constexpr quint32 echoReplyRecordSize = 28;
// The largest request data Windows sends.
inline constexpr int maxRequestSize = 65500;

// IP_OPTION_INFORMATION: what the request is sent with, and what the reply came with.
struct IpOptionInformation {
    quint8 ttl = 128;
    quint8 tos = 0;
    quint8 flags = 0;       // IP_FLAG_DF
    quint8 optionsSize = 0; // bytes of IP options (the request sends none)
};

// ICMP_ECHO_REPLY.
struct IcmpEchoReply {
    // The answering node (the destination, or the router that sent an error), as the 32-bit
    // address value: the first part of a.b.c.d in the lowest byte.
    quint32 address = 0;
    quint32 status = 0;
    quint32 roundTripTime = 0; // milliseconds, rounded down
    QByteArray data;           // the echoed data, at most what the reply buffer holds
    IpOptionInformation options;
};

// What IcmpSendEcho leaves: the number of replies (0 or 1) and the first reply record. With no
// reply, reply.status still says why, as Windows leaves it in the buffer: IP_REQ_TIMED_OUT,
// IP_BAD_DESTINATION (refused unsent), IP_GENERAL_FAILURE (no socket, sending failed),
// IP_BUF_TOO_SMALL.
struct EchoResult {
    quint32 replies = 0;
    IcmpEchoReply reply;
};

enum class SocketKind {
    Automatic, // raw when this process may open one, else datagram
    Raw,
    Datagram,
};

// One echo request to `destination` (the 32-bit address value) carrying `requestData`, sent
// with `options`, waiting at most `timeoutMs` in all for the reply. `replySize` is the size
// of the caller's reply buffer: a record, the echoed data and 8 bytes must fit. 0.0.0.0, the
// broadcast address and multicast addresses are refused unsent (IP_BAD_DESTINATION).
EchoResult IcmpSendEcho(quint32 destination, const QByteArray& requestData,
                        const IpOptionInformation& options, quint32 replySize, int timeoutMs,
                        SocketKind kind = SocketKind::Automatic);

// The same for an address text converted by ConvertIPAddressToLong; a text that does not
// convert is a fault: no reply, IP_BAD_DESTINATION, nothing sent.
EchoResult SendEcho(const QString& address, const QByteArray& requestData,
                    const IpOptionInformation& options, quint32 replySize, int timeoutMs,
                    SocketKind kind = SocketKind::Automatic);

// "a.b.c.d" into the 32-bit address value a + b*256 + c*65536 + d*16777216, read as signed;
// each part is taken modulo 256 ("300" counts as 44, "-1" as 255). Fewer than four parts give
// 0. More than four parts, an empty part, a part that is not a whole number or one beyond the
// signed 32-bit range fail: nullopt.
std::optional<qint32> ConvertIPAddressToLong(const QString& address);

// One part of an address text as a whole number: blanks around, an optional sign, decimal
// digits. nullopt for an empty part, any other character, or a value beyond the signed 32-bit
// range.
std::optional<qint32> addressPart(QStringView part);

// The dotted text of a 32-bit address value.
QString dottedAddress(quint32 value);

} // namespace icmp
