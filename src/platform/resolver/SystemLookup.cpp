#include "platform/resolver/SystemLookup.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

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

bool CachedLookup::cached(quint32 address, std::optional<QString>* name) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_names.constFind(address);
    if (it == m_names.cend() || it->expires <= Clock::now()) return false;
    *name = it->name;
    return true;
}

void CachedLookup::keep(quint32 address, const std::optional<QString>& name) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_names.insert(address, {name, Clock::now() + (name ? kNameLife : kFailureLife)});
}

std::optional<QString> CachedLookup::nameOf(quint32 address) {
    std::optional<QString> name;
    if (cached(address, &name)) return name;
    name = m_inner.nameOf(address);
    keep(address, name);
    return name;
}

std::optional<quint32> CachedLookup::addressOf(const QString& name) {
    return m_inner.addressOf(name);
}

void CachedLookup::prefetchNames(const QList<quint32>& addresses) {
    std::vector<quint32> missing;
    for (quint32 address : addresses) {
        std::optional<QString> name;
        if (!cached(address, &name)) missing.push_back(address);
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (missing.empty()) return;
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < missing.size(); i = next++)
            keep(missing[i], m_inner.nameOf(missing[i]));
    };
    std::vector<std::thread> threads;
    const size_t count = std::min<size_t>(missing.size(), kParallel);
    try {
        for (size_t t = 1; t < count; ++t)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: those started and this one share the work.
    }
    work();
    for (std::thread& t : threads)
        t.join();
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
