#pragma once

#include "platform/icmp/IcmpEcho.h"
#include "platform/icmp/IcmpPacket.h"

#include <chrono>
#include <optional>

namespace icmp {

// One ICMP socket for one echo, closed with the object: the stand-in for an echo handle.
class IcmpSocket {
public:
    using Clock = std::chrono::steady_clock;

    explicit IcmpSocket(SocketKind kind);
    ~IcmpSocket();
    IcmpSocket(const IcmpSocket&) = delete;
    IcmpSocket& operator=(const IcmpSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool isRaw() const { return m_raw; }

    // Sends the request; 0 or the errno of the failure. A datagram socket's kernel chooses the
    // identifier: `key` then carries the one it chose.
    int send(EchoKey& key, const QByteArray& data, const IpOptionInformation& options);

    // This echo's answer, or nullopt when none came before the deadline.
    std::optional<IcmpEchoReply> waitForAnswer(const EchoKey& key, Clock::time_point deadline);

private:
    std::optional<IcmpEchoReply> readRaw(const EchoKey& key);
    std::optional<IcmpEchoReply> readDatagram(const EchoKey& key);
    std::optional<IcmpEchoReply> readDatagramError(const EchoKey& key);

    int m_fd = -1;
    bool m_raw = false;
};

} // namespace icmp
