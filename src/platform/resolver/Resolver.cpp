/*
 * Answers lookups from the simulated network first, then from a live NameBatch's held answers
 * (names only), and last from the current SystemLookup, run beside the caller's turns. Addresses
 * travel as 32-bit values with the first dotted part in the lowest byte; dotted and parseDotted
 * convert between that and text.
 */
#include "platform/resolver/Resolver.h"

#include "platform/resolver/NameBatch.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/resolver/TurnBeside.h"
#include "platform/simnet/Network.h"

#include <QtEndian>

#include <arpa/inet.h>

namespace resolver {

namespace {

QString dotted(quint32 value) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(value & 0xFF)
        .arg((value >> 8) & 0xFF)
        .arg((value >> 16) & 0xFF)
        .arg(value >> 24);
}

// Four plain decimal parts only; the file's addresses and callers' texts alike.
std::optional<quint32> parseDotted(const QString& text) {
    in_addr a{};
    if (text.size() > 15 || ::inet_pton(AF_INET, text.toLatin1().constData(), &a) != 1)
        return std::nullopt;
    // inet_pton stores the parts in memory order a, b, c, d, so reading them little-endian puts
    // the first part in the lowest byte, as dotted expects.
    return qFromLittleEndian<quint32>(&a.s_addr);
}

} // namespace

std::optional<QString> simulatedHostNameOf(quint32 address) {
    const simnet::Network& net = simnet::network();
    const QString text = dotted(address);
    const auto reverse = net.reverse().constFind(text);
    // An empty reverse entry does not name the address; the computers are then searched by their
    // address text, compared exactly against the dotted form.
    if (reverse != net.reverse().cend() && !reverse->isEmpty()) return *reverse;
    for (const auto& c : net.computers()) {
        if (c->info().address == text) return c->name();
    }
    return std::nullopt;
}

namespace {

std::optional<quint32> simulatedAddress(const QString& name) {
    const simnet::Network& net = simnet::network();
    for (const auto& c : net.computers()) {
        if (c->name().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (auto address = parseDotted(c->info().address)) return address;
    }
    for (auto it = net.reverse().cbegin(); it != net.reverse().cend(); ++it) {
        if (it.value().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (auto address = parseDotted(it.key())) return address;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> hostNameOf(quint32 address) {
    return hostNameOf(address, {});
}

std::optional<QString> hostNameOf(const QString& address) {
    const std::optional<quint32> value = parseDotted(address);
    if (!value) return std::nullopt;
    return hostNameOf(*value);
}

std::optional<quint32> hostAddressOf(const QString& name) {
    return hostAddressOf(name, {});
}

std::optional<QString> hostNameOf(quint32 address, const std::function<void()>& turn) {
    if (auto name = simulatedHostNameOf(address)) return name;
    // A held answer with no name, a temporary failure included, is returned as it is, without
    // asking the machine again.
    if (auto held = NameBatch::held(address)) return held->name;
    SystemLookup& lookup = systemLookup();
    std::optional<QString> name;
    // name is written on the other thread; besideTurning returns only once the call has ended, so
    // the captured reference stays valid.
    besideTurning([&] { name = lookup.nameOf(address); }, turn);
    return name;
}

std::optional<quint32> hostAddressOf(const QString& name, const std::function<void()>& turn) {
    // An empty name would otherwise match an empty reverse entry or computer name.
    if (name.isEmpty()) return std::nullopt;
    if (auto address = simulatedAddress(name)) return address;
    SystemLookup& lookup = systemLookup();
    std::optional<quint32> address;
    besideTurning([&] { address = lookup.addressOf(name); }, turn);
    return address;
}

} // namespace resolver
