#include "platform/tcp/PortRule.h"

#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"

#include <cmath>
#include <limits>

namespace tcp {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<double> portValue(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces and tabs are trimmed, so any other whitespace makes the text no number.
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    qsizetype i = begin;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (i < end && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    // A single point may follow, and digits after it count toward the digit total.
    if (i < end && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // At least one digit is needed anywhere, so "5.", ".5" and "+7" pass while "", "." and "-" do
    // not. Stopping before the end, as at the e of "1e3", also fails.
    if (i != end || digits == 0) return std::nullopt;
    bool ok = false;
    const double value = text.mid(begin, end - begin).toDouble(&ok);
    // Only the trimmed span is converted, and an infinite result counts as no number.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

qint32 portNumber(const QString& text) {
    const std::optional<double> value = portValue(text);
    if (!value) throw files::runtimeError(files::kTypeMismatch);
    // The default rounding mode rounds a half to the even neighbour.
    const double whole = std::nearbyint(*value);
    // The range is checked on the double before the cast, because converting an out-of-range
    // double to qint32 is undefined. For example, "2147483647.5" rounds to 2147483648 and throws
    // Overflow.
    if (whole < double(std::numeric_limits<qint32>::min()) ||
        whole > double(std::numeric_limits<qint32>::max()))
        throw files::runtimeError(files::kOverflow);
    return qint32(whole);
}

} // namespace tcp
