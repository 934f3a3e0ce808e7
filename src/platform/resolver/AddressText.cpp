/*
 * Checks dotted IPv4 text and packs it into a 32-bit number, reading each part with
 * icmp::addressPart so that both functions agree on what a part may be.
 */
#include "platform/resolver/AddressText.h"

#include "platform/icmp/IcmpEcho.h"

#include <QStringList>

#include <optional>

namespace resolver {

namespace {

// Parts are read as the echo reads them (icmp::addressPart); any value outside 0-255 (or
// none) is refused here.
bool inRange(const std::optional<qint32>& v) {
    return v && *v >= 0 && *v <= 255;
}

} // namespace

bool IsValidIPAddress(const QString& address) {
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (!inRange(icmp::addressPart(parts.at(i)))) return false;
    }
    const QString& last = parts.last();
    const std::optional<qint32> value = icmp::addressPart(last);
    return inRange(value) && QString::number(*value).size() == last.size() &&
           address != QLatin1String("255.255.255.255");
}

qint32 IPAddressToNumber(const QString& address) {
    if (!IsValidIPAddress(address)) return 0;
    const QStringList parts = address.split(QLatin1Char('.'));
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(*icmp::addressPart(parts.at(i))) << (8 * i);
    return qint32(value);
}

} // namespace resolver
