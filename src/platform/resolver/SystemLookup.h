#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace resolver {

// The machine's own resolver: the half of a lookup the simulated network does not answer.
// Tests put a stand-in in its place with ScopedSystemLookup.
class SystemLookup {
public:
    virtual ~SystemLookup() = default;
    // The host name of an address value (first part in the lowest byte); nullopt when the
    // address has no name. Never the address text.
    virtual std::optional<QString> nameOf(quint32 address) = 0;
    // The first IPv4 address of a name, as an address value; nullopt when it has none.
    virtual std::optional<quint32> addressOf(const QString& name) = 0;
    // Asks ahead for the names of many addresses that nameOf is about to be asked for, so
    // that those calls answer at once. Does nothing unless the lookup keeps answers.
    virtual void prefetchNames(const QList<quint32>& addresses) { Q_UNUSED(addresses); }
};

// getnameinfo (a name required) and getaddrinfo (IPv4 only).
class SocketsLookup final : public SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override;
    std::optional<quint32> addressOf(const QString& name) override;
};

// Keeps the names another lookup gave, found or not, for a while: a scan looks up every
// responder and the hand-over that follows asks again for each ticked one, and a failed lookup
// may wait on a name server for tens of milliseconds. Names asked ahead are resolved on several
// threads at once: `inner` must answer from any thread.
class CachedLookup final : public SystemLookup {
public:
    static constexpr std::chrono::seconds kNameLife{600};
    static constexpr std::chrono::seconds kFailureLife{120};
    static constexpr int kParallel = 64;

    explicit CachedLookup(SystemLookup& inner) : m_inner(inner) {}
    std::optional<QString> nameOf(quint32 address) override;
    std::optional<quint32> addressOf(const QString& name) override;
    void prefetchNames(const QList<quint32>& addresses) override;
    void forget();

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::optional<QString> name;
        Clock::time_point expires;
    };
    bool cached(quint32 address, std::optional<QString>* name);
    void keep(quint32 address, const std::optional<QString>& name);

    SystemLookup& m_inner;
    std::mutex m_mutex;
    QHash<quint32, Entry> m_names;
};

// The lookup in use: the machine's (through a CachedLookup) unless a ScopedSystemLookup replaced it.
SystemLookup& systemLookup();

// Puts a stand-in in place of the machine's resolver for the object's life.
class ScopedSystemLookup {
public:
    explicit ScopedSystemLookup(SystemLookup& replacement);
    ~ScopedSystemLookup();
    ScopedSystemLookup(const ScopedSystemLookup&) = delete;
    ScopedSystemLookup& operator=(const ScopedSystemLookup&) = delete;

private:
    SystemLookup* m_previous;
};

} // namespace resolver
