#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace resolver {

// A reverse lookup's outcome, with why a name is missing.
struct NameAnswer {
    std::optional<QString> name;
    // No name for now: the name server could not be reached or did not answer in time (a
    // timeout, EAI_AGAIN); asked again, it may give one. A missing name that is not temporary
    // is the server's definite "no such name".
    bool temporary = false;
};

// The machine's own resolver: the half of a lookup the simulated network does not answer.
// Tests put a stand-in in its place with ScopedSystemLookup. A batch of names asked ahead
// (NameBatch) asks it from several threads at once.
class SystemLookup {
public:
    virtual ~SystemLookup() = default;
    // The host name of an address value (first part in the lowest byte); nullopt when the
    // address has no name. Never the address text.
    virtual std::optional<QString> nameOf(quint32 address) = 0;
    // The same, saying whether a missing name is only for now; a lookup that cannot tell
    // gives a definite answer.
    virtual NameAnswer answerOf(quint32 address) { return {nameOf(address), false}; }
    // The first IPv4 address of a name, as an address value; nullopt when it has none.
    virtual std::optional<quint32> addressOf(const QString& name) = 0;
};

// getnameinfo (a name required) and getaddrinfo (IPv4 only).
class SocketsLookup final : public SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override;
    NameAnswer answerOf(quint32 address) override;
    std::optional<quint32> addressOf(const QString& name) override;
};

// Keeps the names another lookup gave, and its definite "no such name", for a while: a scan
// looks up every responder and the hand-over that follows asks again for each ticked one, and
// a failed lookup may wait on a name server for tens of milliseconds. A temporary failure is
// never kept: the next lookup of that address asks again. `inner` must answer from any thread.
class CachedLookup final : public SystemLookup {
public:
    static constexpr std::chrono::seconds kNameLife{600};
    static constexpr std::chrono::seconds kNoNameLife{120};

    explicit CachedLookup(SystemLookup& inner) : m_inner(inner) {}
    std::optional<QString> nameOf(quint32 address) override;
    NameAnswer answerOf(quint32 address) override;
    std::optional<quint32> addressOf(const QString& name) override;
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

// The lookup in use: the machine's (through a CachedLookup) unless a ScopedSystemLookup replaced
// it.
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
