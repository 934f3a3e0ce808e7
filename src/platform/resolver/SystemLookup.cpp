/*
 * Implements the machine-side lookups. SocketsLookup asks getnameinfo and getaddrinfo,
 * CachedLookup wraps it and keeps reverse answers until they expire, and an atomic pointer selects
 * the lookup that systemLookup hands out, which ScopedSystemLookup swaps for its lifetime. The
 * three function-local statics are built on first use, so the first systemLookup call constructs
 * the sockets lookup, its cache and the pointer in that order.
 */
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

CachedLookup& machineLookup() {
    static CachedLookup lookup(socketsLookup());
    return lookup;
}

std::atomic<SystemLookup*>& current() {
    static std::atomic<SystemLookup*> lookup{&machineLookup()};
    return lookup;
}

} // namespace

std::optional<QString> SocketsLookup::nameOf(quint32 address) {
    return answerOf(address).name;
}

NameAnswer SocketsLookup::answerOf(quint32 address) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Example: the value 0x0100007F is written as the bytes 127, 0, 0, 1, the network order of
    // 127.0.0.1.
    qToLittleEndian<quint32>(address, &a.sin_addr.s_addr);
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD: without a name the lookup fails instead of giving the address as text.
    const int rc = ::getnameinfo(reinterpret_cast<const sockaddr*>(&a), sizeof a, host, sizeof host,
                                 nullptr, 0, NI_NAMEREQD);
    if (rc == 0) return {QString::fromUtf8(host), false};
    // Only "no such name" is an answer; a timeout, an unreachable server or a lack of
    // memory says nothing about the address.
    return {std::nullopt, rc != EAI_NONAME};
}

std::optional<quint32> SocketsLookup::addressOf(const QString& name) {
    // An embedded NUL would cut the UTF-8 text short and ask for a different name.
    if (name.isEmpty() || name.size() > maxNameLength || name.contains(QChar(0)))
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // SOCK_STREAM keeps getaddrinfo from listing each address once per socket type.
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

bool CachedLookup::cached(quint32 address, std::optional<QString>* name) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_names.constFind(address);
    // An expired entry stays in the table until keep overwrites it or forget clears it; an expiry
    // of exactly now counts as expired.
    if (it == m_names.cend() || it->expires <= Clock::now()) return false;
    *name = it->name;
    return true;
}

void CachedLookup::keep(quint32 address, const std::optional<QString>& name) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // insert replaces any earlier entry for the address; a name lives 600 s, a definite "no such
    // name" 120 s.
    m_names.insert(address, {name, Clock::now() + (name ? kNameLife : kNoNameLife)});
}

std::optional<QString> CachedLookup::nameOf(quint32 address) {
    return answerOf(address).name;
}

NameAnswer CachedLookup::answerOf(quint32 address) {
    std::optional<QString> name;
    if (cached(address, &name)) return {name, false};
    // m_mutex is not held while the inner lookup runs, so other threads keep reading and filling
    // the cache meanwhile.
    NameAnswer answer = m_inner.answerOf(address);
    if (!answer.temporary) keep(address, answer.name);
    return answer;
}

std::optional<quint32> CachedLookup::addressOf(const QString& name) {
    return m_inner.addressOf(name);
}

void CachedLookup::forget() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_names.clear();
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
