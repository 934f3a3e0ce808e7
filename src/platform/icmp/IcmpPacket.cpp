/*
 * Builds echo request bytes and decides whether a received packet answers a given echo. A raw
 * packet is parsed from its IPv4 header, and an echo reply must match identifier, sequence and
 * source and pass its checksum. An ICMP error is accepted only when the request it quotes carries
 * the same destination, identifier and sequence. Datagram replies and queued errors arrive already
 * split by the kernel and are matched on the same fields. errorStatus maps ICMP error types and
 * codes onto the Windows status numbers used by every match.
 */
#include "platform/icmp/IcmpPacket.h"

#include <QtEndian>

namespace icmp {

namespace {

constexpr int icmpHeaderSize = 8;
constexpr int minIpHeaderSize = 20;
constexpr quint8 protocolIcmp = 1;

quint8 byteAt(const QByteArray& b, qsizetype i) {
    return quint8(b.at(i));
}

quint16 word(const QByteArray& b, qsizetype i) {
    return qFromBigEndian<quint16>(b.constData() + i);
}

// The address value stored at an offset (network order in memory).
quint32 addressAt(const QByteArray& b, qsizetype i) {
    // Read little-endian, the first address byte on the wire becomes the lowest byte, matching the
    // address value layout of IcmpEcho.
    return qFromLittleEndian<quint32>(b.constData() + i);
}

// The IP header length of a packet starting at `at`, or 0 when it is no IPv4 header that fits.
qsizetype ipHeaderLength(const QByteArray& b, qsizetype at) {
    if (b.size() < at + minIpHeaderSize) return 0;
    const quint8 first = byteAt(b, at);
    // The low nibble counts 32-bit words: 5 gives 20 bytes, 15 gives 60.
    const qsizetype length = qsizetype(first & 0x0F) * 4;
    // A header that is not version 4, claims fewer than 20 bytes, or runs past the buffer gives 0,
    // which every caller treats as no match.
    if ((first >> 4) != 4 || length < minIpHeaderSize || b.size() < at + length) return 0;
    return length;
}

// Whether an ICMP header at `at` is this echo's request.
bool isOurRequest(const QByteArray& b, qsizetype at, const EchoKey& key) {
    // Bytes 4–5 hold the identifier and bytes 6–7 the sequence. The quoted request's checksum is
    // not checked.
    return b.size() >= at + icmpHeaderSize && byteAt(b, at) == icmpTypeEcho &&
           word(b, at + 4) == key.id && word(b, at + 6) == key.sequence;
}

} // namespace

quint16 checksum(const QByteArray& bytes) {
    quint32 sum = 0;
    const qsizetype n = bytes.size();
    // Bytes are summed as big-endian 16-bit words. An odd trailing byte is added as the high byte
    // of a zero-padded word.
    for (qsizetype i = 0; i + 1 < n; i += 2)
        sum += word(bytes, i);
    if (n % 2) sum += quint32(byteAt(bytes, n - 1)) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    // When the message's checksum field is correct, the folded sum is 0xFFFF, so this returns 0.
    // matchRawPacket relies on that.
    return quint16(~sum);
}

QByteArray echoRequest(const EchoKey& key, const QByteArray& data) {
    // The code and checksum fields start at zero, and the checksum must be computed with its own
    // field zeroed.
    QByteArray packet(icmpHeaderSize, '\0');
    packet[0] = char(icmpTypeEcho);
    qToBigEndian<quint16>(key.id, packet.data() + 4);
    qToBigEndian<quint16>(key.sequence, packet.data() + 6);
    packet += data;
    // The checksum is computed only after the data is appended, since it covers the whole ICMP
    // message.
    qToBigEndian<quint16>(checksum(packet), packet.data() + 2);
    return packet;
}

std::optional<quint32> errorStatus(quint8 type, quint8 code) {
    switch (type) {
    case icmpTypeDestUnreachable:
        // Codes 0 to 3 map onto the consecutive statuses 11002 to 11005 (for example, code 3 gives
        // port unreachable). Any other code counts as host unreachable.
        return code <= 3 ? IP_DEST_NET_UNREACHABLE + code : IP_DEST_HOST_UNREACHABLE;
    case icmpTypeTimeExceeded:
        return code == 1 ? IP_TTL_EXPIRED_REASSEM : IP_TTL_EXPIRED_TRANSIT;
    case icmpTypeParameterProblem:
        return IP_PARAM_PROBLEM;
    case icmpTypeSourceQuench:
        return IP_SOURCE_QUENCH;
    default:
        return std::nullopt;
    }
}

std::optional<IcmpEchoReply> matchRawPacket(const QByteArray& packet, const EchoKey& key) {
    const qsizetype ipLength = ipHeaderLength(packet, 0);
    // Byte 9 of the IPv4 header is the protocol field.
    if (ipLength == 0 || byteAt(packet, 9) != protocolIcmp) return std::nullopt;
    if (packet.size() < ipLength + icmpHeaderSize) return std::nullopt;

    IcmpEchoReply reply;
    reply.address = addressAt(packet, 12);
    reply.options.tos = byteAt(packet, 1);
    // The flags are the top three bits of bytes 6–7, so the don't-fragment bit lands on 0x2, the
    // value of IP_FLAG_DF.
    reply.options.flags = quint8(word(packet, 6) >> 13);
    reply.options.ttl = byteAt(packet, 8);
    // This counts the bytes of IP options: a 24-byte header gives 4.
    reply.options.optionsSize = quint8(ipLength - minIpHeaderSize);

    const qsizetype at = ipLength;
    const quint8 type = byteAt(packet, at);
    if (type == icmpTypeEchoReply) {
        // A reply counts only when it comes from the address the request was sent to.
        if (word(packet, at + 4) != key.id || word(packet, at + 6) != key.sequence ||
            reply.address != key.destination)
            return std::nullopt;
        // A damaged reply is no reply; the wait goes on.
        if (checksum(packet.mid(at)) != 0) return std::nullopt;
        reply.status = IP_SUCCESS;
        reply.data = packet.mid(at + icmpHeaderSize);
        return reply;
    }
    const std::optional<quint32> status = errorStatus(type, byteAt(packet, at + 1));
    if (!status) return std::nullopt;
    // The error quotes the IP header of our request and at least 8 bytes of its ICMP.
    const qsizetype quoted = at + icmpHeaderSize;
    const qsizetype quotedLength = ipHeaderLength(packet, quoted);
    // Unlike a reply, an error may come from any node; only the quoted request ties it to this
    // echo.
    if (quotedLength == 0 || byteAt(packet, quoted + 9) != protocolIcmp ||
        addressAt(packet, quoted + 16) != key.destination ||
        !isOurRequest(packet, quoted + quotedLength, key))
        return std::nullopt;
    reply.status = *status;
    return reply;
}

std::optional<IcmpEchoReply> matchDatagramPacket(const QByteArray& message, quint32 source,
                                                 const EchoKey& key, quint8 ttl, quint8 tos) {
    // A datagram socket delivers the ICMP message without an IP header, so the type is at offset
    // 0.
    if (message.size() < icmpHeaderSize || byteAt(message, 0) != icmpTypeEchoReply)
        return std::nullopt;
    if (word(message, 4) != key.id || word(message, 6) != key.sequence || source != key.destination)
        return std::nullopt;
    IcmpEchoReply reply;
    reply.address = source;
    reply.status = IP_SUCCESS;
    // flags and optionsSize stay 0, because a datagram socket supplies only TTL and TOS.
    reply.data = message.mid(icmpHeaderSize);
    reply.options.ttl = ttl;
    reply.options.tos = tos;
    return reply;
}

std::optional<IcmpEchoReply> matchDatagramError(quint8 type, quint8 code, quint32 offender,
                                                quint32 quotedDestination,
                                                const QByteArray& quotedRequest,
                                                const EchoKey& key) {
    // quotedRequest starts at its ICMP header, so it is checked at offset 0.
    const std::optional<quint32> status = errorStatus(type, code);
    if (!status || quotedDestination != key.destination || !isOurRequest(quotedRequest, 0, key))
        return std::nullopt;
    IcmpEchoReply reply;
    // The answering node is the offender, such as a router. The data stays empty.
    reply.address = offender;
    reply.status = *status;
    return reply;
}

} // namespace icmp
