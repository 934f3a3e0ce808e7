#include "discovery/ScannerEcho.h"

namespace discovery::ScannerEcho {

namespace {

// One ICMP_ECHO_REPLY record and 250 bytes of room for the echoed data.
constexpr quint32 kReplySize = 278;

Sender& current() {
    static Sender s;
    return s;
}

} // namespace

icmp::EchoResult send(const QString& address, const QByteArray& data, int timeoutMs) {
    if (current()) return current()(address, data, timeoutMs);
    return icmp::SendEcho(address, data, icmp::IpOptionInformation{}, kReplySize, timeoutMs);
}

Scoped::Scoped(Sender replacement) : m_previous(std::move(current())) {
    current() = std::move(replacement);
}

Scoped::~Scoped() {
    current() = std::move(m_previous);
}

} // namespace discovery::ScannerEcho
