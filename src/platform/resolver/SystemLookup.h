#pragma once

#include <QString>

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
};

// getnameinfo (a name required) and getaddrinfo (IPv4 only).
class SocketsLookup final : public SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override;
    std::optional<quint32> addressOf(const QString& name) override;
};

// The lookup in use: the machine's unless a ScopedSystemLookup replaced it.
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
