#pragma once

#include "platform/icmp/IcmpEcho.h"

#include <QByteArray>

#include <optional>

// ICMP packets of one echo: building the request and telling whether a received packet is the
// answer to it. Every raw ICMP socket of the machine sees every ICMP packet (its own loopback
// requests and other programs' echoes too), so nothing counts as the answer unless it names
// this echo: a reply by identifier, sequence and source; an error by the request it quotes.
namespace icmp {

inline constexpr quint8 icmpTypeEchoReply = 0;
inline constexpr quint8 icmpTypeDestUnreachable = 3;
inline constexpr quint8 icmpTypeSourceQuench = 4;
inline constexpr quint8 icmpTypeEcho = 8;
inline constexpr quint8 icmpTypeTimeExceeded = 11;
inline constexpr quint8 icmpTypeParameterProblem = 12;

// The echo in flight.
struct EchoKey {
    quint32 destination = 0; // address value
    quint16 id = 0;
    quint16 sequence = 0;
};

// The Internet checksum of the bytes.
quint16 checksum(const QByteArray& bytes);

// An echo request: type 8, the key's identifier and sequence, the data, its checksum.
QByteArray echoRequest(const EchoKey& key, const QByteArray& data);

// The status of an ICMP error type and code; nullopt for a type that answers no echo.
std::optional<quint32> errorStatus(quint8 type, quint8 code);

// A packet read from a raw socket (IP header, then ICMP): the reply it carries for this echo,
// or nullopt when it is not this echo's answer. roundTripTime is left to the caller.
std::optional<IcmpEchoReply> matchRawPacket(const QByteArray& packet, const EchoKey& key);

// An ICMP message read from a datagram socket (no IP header) from `source`; the kernel has
// put its own identifier into the request, which the key carries. ttl and tos come from the
// socket's control messages.
std::optional<IcmpEchoReply> matchDatagramPacket(const QByteArray& message, quint32 source,
                                                 const EchoKey& key, quint8 ttl, quint8 tos);

// An error from a datagram socket's error queue: the ICMP type and code, the node that sent it,
// the destination of the request it quotes and that request from its ICMP header on.
std::optional<IcmpEchoReply> matchDatagramError(quint8 type, quint8 code, quint32 offender,
                                                quint32 quotedDestination,
                                                const QByteArray& quotedRequest,
                                                const EchoKey& key);

} // namespace icmp
