#include "platform/resolver/AddressText.h"

#include <QStringList>

#include <optional>

namespace resolver {

namespace {

// A part as a whole number: blanks around, an optional sign, decimal digits. Values past 256
// are all the same here, so the count stops there.
std::optional<int> partValue(QStringView part) {
    part = part.trimmed();
    bool negative = false;
    if (!part.isEmpty() && (part.front() == u'-' || part.front() == u'+')) {
        negative = part.front() == u'-';
        part = part.mid(1);
    }
    if (part.isEmpty()) return std::nullopt;
    int value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = qMin(value * 10 + (c.unicode() - u'0'), 256);
    }
    return negative ? -value : value;
}

bool inRange(const std::optional<int>& v) {
    return v && *v >= 0 && *v <= 255;
}

} // namespace

bool IsValidIPAddress(const QString& address) {
    const QStringList parts = address.split(QLatin1Char('.'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (!inRange(partValue(parts.at(i)))) return false;
    }
    const QString& last = parts.last();
    const std::optional<int> value = partValue(last);
    return inRange(value) && QString::number(*value).size() == last.size() &&
           address != QLatin1String("255.255.255.255") && parts.size() == 4;
}

qint32 IPAddressToNumber(const QString& address) {
    if (!IsValidIPAddress(address)) return 0;
    const QStringList parts = address.split(QLatin1Char('.'));
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(*partValue(parts.at(i))) << (8 * i);
    return qint32(value);
}

} // namespace resolver
