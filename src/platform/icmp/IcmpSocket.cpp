/*
 * Wraps one IPv4 ICMP socket for a single echo. The constructor tries a raw socket unless a
 * datagram socket was asked for; Automatic falls back to an unprivileged ICMP datagram socket,
 * while Raw does not. A raw socket receives whole IP packets, filtered down to replies and error
 * types, and matchRawPacket judges them. A datagram socket gets its identifier from the kernel,
 * its errors from the error queue, and its TTL and TOS from control messages. send must come
 * before waitForAnswer, because on a datagram socket send stores the kernel's identifier into the
 * key that waitForAnswer matches against.
 */
#include "platform/icmp/IcmpSocket.h"

#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace icmp {

namespace {

constexpr int receiveBufferSize = 65536;
constexpr int icmpFilterOption = 1; // ICMP_FILTER of SOL_RAW: a bit set drops that type

sockaddr_in socketAddress(quint32 value) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Stored little-endian, an address value with its first part in the lowest byte comes out in
    // network byte order.
    qToLittleEndian<quint32>(value, &a.sin_addr.s_addr);
    return a;
}

quint32 addressValue(const sockaddr_in& a) {
    return qFromLittleEndian<quint32>(&a.sin_addr.s_addr);
}

void setIntOption(int fd, int level, int name, int value) {
    ::setsockopt(fd, level, name, &value, sizeof value);
}

// One message without waiting: its bytes, the peer's address, and the ancillary data that
// `msg` keeps pointing at for the CMSG walk. Holds the buffers for the life of the walk.
template <std::size_t ControlSize> struct Received {
    QByteArray bytes{receiveBufferSize, Qt::Uninitialized};
    sockaddr_in peer{};
    std::array<char, ControlSize> control{};
    iovec io{};
    msghdr msg{};
    Q_DISABLE_COPY_MOVE(Received)
    Received() = default;

    ssize_t receive(int fd, int flags) {
        // The pointers are set here rather than at construction because they point into this
        // object; copying and moving are disabled so they stay valid during the walk.
        io = iovec{bytes.data(), size_t(bytes.size())};
        msg.msg_name = &peer;
        msg.msg_namelen = sizeof peer;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control.data();
        // The kernel lowers msg_controllen to what it filled, which bounds the CMSG walk.
        msg.msg_controllen = control.size();
        const ssize_t n = ::recvmsg(fd, &msg, flags | MSG_DONTWAIT);
        // On failure (for example, nothing waiting under MSG_DONTWAIT) the buffer keeps its full
        // size, so callers must test the result first.
        if (n >= 0) bytes.truncate(n);
        return n;
    }
};

} // namespace

IcmpSocket::IcmpSocket(SocketKind kind) {
    if (kind != SocketKind::Datagram) {
        // Opening a raw ICMP socket needs privilege. If it fails, m_fd stays negative and the next
        // step decides whether to fall back.
        m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (m_fd >= 0) {
            m_raw = true;
            // Only replies and errors: our own loopback requests and the rest need not be read.
            const quint32 wanted = (1u << icmpTypeEchoReply) | (1u << icmpTypeDestUnreachable) |
                                   (1u << icmpTypeSourceQuench) | (1u << icmpTypeTimeExceeded) |
                                   (1u << icmpTypeParameterProblem);
            // A set bit drops a type, so inverting the wanted set drops echo requests (type 8) and
            // every other type. A failed setsockopt is ignored; matching still rejects stray
            // packets.
            const quint32 filter = ~wanted;
            ::setsockopt(m_fd, SOL_RAW, icmpFilterOption, &filter, sizeof filter);
            return;
        }
        if (kind == SocketKind::Raw) return;
    }
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (m_fd < 0) return;
    // Errors come through the error queue, the reply's TTL and TOS as control messages.
    setIntOption(m_fd, IPPROTO_IP, IP_RECVERR, 1);
    setIntOption(m_fd, IPPROTO_IP, IP_RECVTTL, 1);
    setIntOption(m_fd, IPPROTO_IP, IP_RECVTOS, 1);
}

IcmpSocket::~IcmpSocket() {
    if (m_fd >= 0) ::close(m_fd);
}

int IcmpSocket::send(EchoKey& key, const QByteArray& data, const IpOptionInformation& options) {
    // Options are set on the socket before every send, and their failures are ignored.
    setIntOption(m_fd, IPPROTO_IP, IP_TTL, options.ttl);
    setIntOption(m_fd, IPPROTO_IP, IP_TOS, options.tos);
    // With DF requested, path MTU discovery sets the don't-fragment bit; otherwise it is cleared.
    setIntOption(m_fd, IPPROTO_IP, IP_MTU_DISCOVER,
                 (options.flags & IP_FLAG_DF) ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT);
    const QByteArray packet = echoRequest(key, data);
    const sockaddr_in to = socketAddress(key.destination);
    ssize_t sent = -1;
    do {
        sent = ::sendto(m_fd, packet.constData(), size_t(packet.size()), 0,
                        reinterpret_cast<const sockaddr*>(&to), sizeof to);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) return errno;
    if (!m_raw) {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return errno;
        // On an ICMP datagram socket the kernel writes the socket's local port into the request as
        // its identifier, so the key takes it after the send, when the socket is bound.
        key.id = qFromBigEndian<quint16>(&local.sin_port);
    }
    return 0;
}

std::optional<IcmpEchoReply> IcmpSocket::waitForAnswer(const EchoKey& key,
                                                       Clock::time_point deadline) {
    // One deadline for the whole echo: every wait is for what is left of it, so a stream of
    // other programs' ICMP never stretches it.
    for (;;) {
        // Rounding up means a remainder of 0.3 ms still waits 1 ms rather than polling with 0 in a
        // tight loop.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left.count()));
        if (ready < 0 && errno != EINTR) return std::nullopt;
        // An interrupt or a timeout goes round again. The next pass recomputes what is left and
        // returns once it reaches 0.
        if (ready <= 0) continue;
        // Queued errors are read before ordinary data. Only a datagram socket reads them, since a
        // raw socket receives errors as ordinary ICMP packets.
        if (p.revents & POLLERR) {
            if (!m_raw) {
                if (auto answer = readDatagramError(key)) return answer;
            }
            // A pending socket error would keep poll from waiting.
            int pending = 0;
            socklen_t length = sizeof pending;
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &pending, &length);
        }
        if (p.revents & POLLIN) {
            // One message is read per wakeup; a packet that is not this echo's answer yields
            // nullopt and the wait resumes.
            if (auto answer = m_raw ? readRaw(key) : readDatagram(key)) return answer;
        }
        if (p.revents & (POLLHUP | POLLNVAL)) return std::nullopt;
    }
}

std::optional<IcmpEchoReply> IcmpSocket::readRaw(const EchoKey& key) {
    QByteArray packet(receiveBufferSize, Qt::Uninitialized);
    const ssize_t n = ::recv(m_fd, packet.data(), size_t(packet.size()), MSG_DONTWAIT);
    // An empty or failed read is no answer, and the caller keeps waiting.
    if (n <= 0) return std::nullopt;
    packet.truncate(n);
    return matchRawPacket(packet, key);
}

std::optional<IcmpEchoReply> IcmpSocket::readDatagram(const EchoKey& key) {
    Received<256> in;
    if (in.receive(m_fd, 0) <= 0) return std::nullopt;
    msghdr& msg = in.msg;
    quint8 ttl = 0;
    quint8 tos = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != IPPROTO_IP) continue;
        // IP_TTL arrives as an int, while IP_TOS is read as a single byte. A missing message
        // leaves the value at 0.
        if (c->cmsg_type == IP_TTL && c->cmsg_len >= CMSG_LEN(sizeof(int))) {
            int v = 0;
            memcpy(&v, CMSG_DATA(c), sizeof v);
            ttl = quint8(v);
        } else if (c->cmsg_type == IP_TOS && c->cmsg_len >= CMSG_LEN(1)) {
            tos = *reinterpret_cast<const quint8*>(CMSG_DATA(c));
        }
    }
    return matchDatagramPacket(in.bytes, addressValue(in.peer), key, ttl, tos);
}

std::optional<IcmpEchoReply> IcmpSocket::readDatagramError(const EchoKey& key) {
    Received<512> in;
    // Unlike readDatagram, an empty queued message is still walked, since the error itself lives
    // in the control data.
    if (in.receive(m_fd, MSG_ERRQUEUE) < 0) return std::nullopt;
    msghdr& msg = in.msg;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
        sock_extended_err err{};
        memcpy(&err, CMSG_DATA(c), sizeof err);
        if (err.ee_origin != SO_EE_ORIGIN_ICMP) continue;
        sockaddr_in offender{};
        // The offender's address follows the extended error record and is copied out.
        const auto* cause = SO_EE_OFFENDER(reinterpret_cast<sock_extended_err*>(CMSG_DATA(c)));
        memcpy(&offender, cause, sizeof offender);
        // For an error-queue message, the peer is the destination of the original request and the
        // bytes are that request from its ICMP header on. The first ICMP-origin error decides the
        // result, whether or not it matches.
        return matchDatagramError(err.ee_type, err.ee_code, addressValue(offender),
                                  addressValue(in.peer), in.bytes, key);
    }
    return std::nullopt;
}

} // namespace icmp
