#include "platform/resolver/SystemLookup.h"

#include <QtEndian>

#include <atomic>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace resolver {

namespace {

// The longest name DNS carries; a longer text is no host name.
constexpr qsizetype maxNameLength = 255;

SocketsLookup& socketsLookup() {
    static SocketsLookup lookup;
    return lookup;
}

std::atomic<SystemLookup*>& current() {
    static std::atomic<SystemLookup*> lookup{&socketsLookup()};
    return lookup;
}

} // namespace

std::optional<QString> SocketsLookup::nameOf(quint32 address) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    qToLittleEndian<quint32>(address, &a.sin_addr.s_addr);
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD: without a name the lookup fails instead of giving the address as text.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&a), sizeof a, host, sizeof host, nullptr,
                      0, NI_NAMEREQD) != 0)
        return std::nullopt;
    return QString::fromUtf8(host);
}

std::optional<quint32> SocketsLookup::addressOf(const QString& name) {
    if (name.isEmpty() || name.size() > maxNameLength || name.contains(QChar(0)))
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::optional<quint32> address;
    for (const addrinfo* ai = found; ai && !address; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || ai->ai_addrlen < sizeof(sockaddr_in)) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        address = qFromLittleEndian<quint32>(&in->sin_addr.s_addr);
    }
    ::freeaddrinfo(found);
    return address;
}

SystemLookup& systemLookup() {
    return *current().load();
}

ScopedSystemLookup::ScopedSystemLookup(SystemLookup& replacement)
    : m_previous(current().exchange(&replacement)) {}

ScopedSystemLookup::~ScopedSystemLookup() {
    current().store(m_previous);
}

} // namespace resolver
