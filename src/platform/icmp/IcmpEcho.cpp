/*
 * Sends one ICMP echo and reports it the way the Windows ICMP calls do. IcmpSendEcho first checks
 * the request size, the reply buffer and the destination, all before any socket is opened. It then
 * opens an IcmpSocket, sends a request keyed by this process's identifier and a fresh sequence,
 * and waits on a single deadline for the matching answer. The same 32-bit address layout, with the
 * first dotted part in the lowest byte, is used to parse address text and to print it back.
 */
#include "platform/icmp/IcmpEcho.h"

#include "platform/icmp/IcmpSocket.h"

#include <QStringList>

#include <atomic>
#include <cerrno>
#include <limits>

#include <unistd.h>

namespace icmp {

namespace {

// Echoes of this process share the identifier and differ by sequence.
quint16 processId() {
    // The pid is cut to its low 16 bits, so two processes whose pids differ by a multiple of 65536
    // share an identifier and are told apart only by sequence.
    return quint16(::getpid());
}

quint16 nextSequence() {
    static std::atomic<quint16> sequence{0};
    // The counter is atomic, so concurrent echoes from several threads get distinct values. The
    // first call returns 1, and after 65535 the value wraps to 0.
    return ++sequence;
}

// Nothing leaves for 0.0.0.0, the broadcast address, or a multicast group (answers of a group
// come from other addresses than the one asked).
bool refused(quint32 destination) {
    const quint32 first = destination & 0xFF;
    return destination == 0 || destination == 0xFFFFFFFFu || (first >= 224 && first <= 239);
}

EchoResult noReply(quint32 status) {
    EchoResult r;
    r.reply.status = status;
    return r;
}

} // namespace

std::optional<qint32> addressPart(QStringView part) {
    part = part.trimmed();
    bool negative = false;
    if (!part.isEmpty() && (part.front() == u'-' || part.front() == u'+')) {
        negative = part.front() == u'-';
        part = part.mid(1);
    }
    if (part.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The loop stops as soon as the value passes 2^31, so qint64 never overflows on a long run
        // of digits. 2^31 itself is let through so that "-2147483648" still fits; "+2147483648" is
        // then rejected by the range check below.
        if (value > qint64(1) << 31) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(value);
}

EchoResult IcmpSendEcho(quint32 destination, const QByteArray& requestData,
                        const IpOptionInformation& options, quint32 replySize, int timeoutMs,
                        SocketKind kind) {
    // The checks run in this order, so an oversized request to a refused address reports
    // IP_GENERAL_FAILURE, not IP_BAD_DESTINATION.
    if (requestData.size() > maxRequestSize) return noReply(IP_GENERAL_FAILURE);
    // Example: 32 bytes of data need 28 + 32 + 8 = 68, so a replySize of 67 gives
    // IP_BUF_TOO_SMALL. The size is at most 65500 here, so the sum cannot overflow.
    if (replySize < echoReplyRecordSize + quint32(requestData.size()) + 8)
        return noReply(IP_BUF_TOO_SMALL);
    if (refused(destination)) return noReply(IP_BAD_DESTINATION);

    IcmpSocket socket(kind);
    if (!socket.isOpen()) return noReply(IP_GENERAL_FAILURE);
    EchoKey key{destination, processId(), nextSequence()};
    const auto start = IcmpSocket::Clock::now();
    // A negative timeout counts as 0: the deadline is then start itself, and waitForAnswer returns
    // at its first check, giving IP_REQ_TIMED_OUT.
    const auto deadline = start + std::chrono::milliseconds(qMax(timeoutMs, 0));
    // send may rewrite key.id (a datagram socket's kernel-chosen identifier), so the same key must
    // go on to waitForAnswer only after send.
    if (const int error = socket.send(key, requestData, options); error != 0)
        // The kernel refuses a broadcast it was not told to allow.
        return noReply(error == EACCES ? IP_BAD_DESTINATION : IP_GENERAL_FAILURE);

    std::optional<IcmpEchoReply> answer = socket.waitForAnswer(key, deadline);
    if (!answer) return noReply(IP_REQ_TIMED_OUT);
    // Timing starts before the send, so the send itself is included. duration_cast rounds down.
    answer->roundTripTime = quint32(
        std::chrono::duration_cast<std::chrono::milliseconds>(IcmpSocket::Clock::now() - start)
            .count());
    // The buffer check above keeps this subtraction from underflowing. Data shorter than the limit
    // is left as it is.
    answer->data.truncate(qsizetype(replySize - echoReplyRecordSize));
    EchoResult result;
    result.replies = 1;
    result.reply = *answer;
    return result;
}

EchoResult SendEcho(const QString& address, const QByteArray& requestData,
                    const IpOptionInformation& options, quint32 replySize, int timeoutMs,
                    SocketKind kind) {
    const std::optional<qint32> destination = ConvertIPAddressToLong(address);
    // Only text rejected by ConvertIPAddressToLong ends here. Text with fewer than four parts
    // converts to 0, and IcmpSendEcho then refuses it as 0.0.0.0.
    if (!destination) return noReply(IP_BAD_DESTINATION);
    return IcmpSendEcho(quint32(*destination), requestData, options, replySize, timeoutMs, kind);
}

std::optional<qint32> ConvertIPAddressToLong(const QString& address) {
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() > 4) return std::nullopt;
    // The parts are not looked at here, so "abc" or "1.2.3" yields 0 rather than nullopt.
    if (parts.size() < 4) return 0;
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const std::optional<qint32> n = addressPart(parts.at(i));
        if (!n) return std::nullopt;
        // Each part is cut to its low byte: "300" gives 300 & 0xFF = 44, "-1" gives 0xFF.
        value |= (quint32(*n) & 0xFF) << (8 * i);
    }
    return qint32(value);
}

// This undoes ConvertIPAddressToLong's layout: the lowest byte is printed first.
QString dottedAddress(quint32 value) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(value & 0xFF)
        .arg((value >> 8) & 0xFF)
        .arg((value >> 16) & 0xFF)
        .arg(value >> 24);
}

} // namespace icmp
