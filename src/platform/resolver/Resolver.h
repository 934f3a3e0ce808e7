#pragma once

#include <QString>

#include <functional>
#include <optional>

// Host names and addresses: the simulated network's own first (network.json's `reverse` map,
// its computers' names and addresses), then the machine's resolver (SystemLookup). A lookup
// that finds nothing fails; it never answers with the address text. Names asked ahead by a
// live NameBatch come from it.
namespace resolver {

// The host name of an address value (first part in the lowest byte), as the network gives it:
// the caller trims and shortens it.
std::optional<QString> hostNameOf(quint32 address);
// The same for a plain dotted address ("127.0.10.1"); any other text fails.
std::optional<QString> hostNameOf(const QString& address);

// The name the simulated network gives an address, without asking the machine.
std::optional<QString> simulatedHostNameOf(quint32 address);

// The first IPv4 address of a host name, as an address value.
std::optional<quint32> hostAddressOf(const QString& name);

// The same two for a window's thread, which must not stand still while a name server takes
// its time: the machine's resolver is asked on a thread of its own while `turn` runs here
// about every kTurnEvery (TurnBeside.h), until the answer is in. A lookup under way cannot be
// called back: a caller that learns of a close during a turn acts on it once the call
// returns. What the simulated network or a live NameBatch answers comes at once, unturned.
std::optional<QString> hostNameOf(quint32 address, const std::function<void()>& turn);
std::optional<quint32> hostAddressOf(const QString& name, const std::function<void()>& turn);

} // namespace resolver
