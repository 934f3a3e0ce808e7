/*
 * Turns raw Win32_Process values into the text the process console lists and logs. toUnsigned
 * reads each number as trimmed text, so a number and its decimal string give the same result;
 * cpuTime and memory rely on it, and twoDigits pads the clock fields.
 */
#include "consoles/ProcessFormat.h"

#include "lists/WinMod.h"

namespace ProcessFormat {

namespace {

// Returns false for an invalid or null value and for text that is not a whole number, such as
// "1.5"; out is then not to be used.
bool toUnsigned(const QVariant& v, quint64& out) {
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    out = v.toString().trimmed().toULongLong(&ok);
    return ok;
}

QString twoDigits(quint64 n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

} // namespace

QString cpuTime(const QVariant& kernelTime, const QVariant& userTime) {
    quint64 kernel = 0;
    quint64 user = 0;
    if (!toUnsigned(kernelTime, kernel) || !toUnsigned(userTime, user))
        return {};
    constexpr quint64 ticksPerSecond = 10000000;
    // Whole seconds of the exact sum, without overflowing the 64-bit tick counts.
    const quint64 total = kernel / ticksPerSecond + user / ticksPerSecond +
                          (kernel % ticksPerSecond + user % ticksPerSecond) / ticksPerSecond;
    // For 3725 seconds: 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 - 120 - 3600 = 5 seconds,
    // so "01:02:05".
    const quint64 hours = total / 3600;
    const quint64 minutes = (total - 3600 * hours) / 60;
    const quint64 seconds = total - 60 * minutes - 3600 * hours;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(seconds);
}

QString memory(const QVariant& workingSetBytes) {
    quint64 bytes = 0;
    if (!toUnsigned(workingSetBytes, bytes))
        return {};
    // Whole kilobytes: a fraction would be grouped as if it were digits.
    return WinMod::FormatThousands(QVariant(bytes / 1024)) + QStringLiteral(" kb");
}

QString memoryLogField(const QString& listed) {
    QString field = listed;
    field.replace(QLatin1Char(' '), QLatin1Char('_'));
    field.replace(QLatin1Char(','), QLatin1Char('.'));
    return field;
}

QString owner(const QVariant& domain, const QVariant& user) {
    return domain.toString() + QLatin1Char('\\') + user.toString();
}

QString processId(const QVariant& id) {
    if (!id.isValid() || id.isNull())
        return {};
    bool ok = false;
    qint64 n = id.toLongLong(&ok);
    // Text that is not a number is returned as it stands.
    if (!ok)
        return id.toString();
    if (n < 0)
        n += 4294967296LL;
    return QString::number(n);
}

} // namespace ProcessFormat
