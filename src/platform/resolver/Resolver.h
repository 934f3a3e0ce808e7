#pragma once

#include <QList>
#include <QString>

#include <optional>

// Host names and addresses: the simulated network's own first (network.json's `reverse` map,
// its computers' names and addresses), then the machine's resolver (SystemLookup). A lookup
// that finds nothing fails; it never answers with the address text.
namespace resolver {

// The host name of an address value (first part in the lowest byte), as the network gives it:
// the caller trims and shortens it.
std::optional<QString> hostNameOf(quint32 address);
// The same for a plain dotted address ("127.0.10.1"); any other text fails.
std::optional<QString> hostNameOf(const QString& address);

// Asks ahead, all at once, for the names of addresses hostNameOf is about to be asked for
// (those the simulated network names need no asking).
void prefetchHostNames(const QList<quint32>& addresses);

// The first IPv4 address of a host name, as an address value.
std::optional<quint32> hostAddressOf(const QString& name);

} // namespace resolver
