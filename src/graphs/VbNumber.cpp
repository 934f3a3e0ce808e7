#include "graphs/VbNumber.h"

#include "platform/files/ErrorNumbers.h"

#include <cmath>
#include <limits>

namespace graphs {

// The message comes from errorDescription for the number, and the number is kept alongside it.
GraphError::GraphError(int number)
    : std::runtime_error(files::errorDescription(number).toStdString()), m_number(number) {}

namespace vb {

namespace {
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// Returns -1 for a non-digit or a digit too big for the radix; for example, '9' in octal gives -1.
int digitOf(QChar c, int radix) {
    int d = -1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        d = c.unicode() - '0';
    else if (radix == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
        d = 10 + (c.toLower().unicode() - 'a');
    return d < radix ? d : -1;
}

// Reads &H / &O digits from i; the value wraps to 32 bits as the original's does.
double radixValue(const QString& t, qsizetype i, int radix) {
    // Blanks between digits are skipped and the first non-digit stops the read. Results above
    // 0x7FFFFFFF read as negative, so &HFFFFFFFF gives -1.
    quint64 v = 0;
    bool any = false;
    for (; i < t.size(); ++i) {
        if (isBlank(t[i])) continue;
        const int d = digitOf(t[i], radix);
        if (d < 0) break;
        any = true;
        v = (v * quint64(radix) + quint64(d)) & 0xFFFFFFFFull;
    }
    if (!any) return 0;
    return v > 0x7FFFFFFFull ? double(qint64(v) - 0x100000000ll) : double(v);
}
} // namespace

double val(const QString& text) {
    const QString& t = text;
    qsizetype i = 0;
    while (i < t.size() && isBlank(t[i]))
        ++i;
    // Only &H or &O switches radix. A lone "&" or any other letter breaks the decimal scan at once
    // and gives 0.
    if (i + 1 < t.size() && t[i] == QLatin1Char('&')) {
        const QChar r = t[i + 1].toUpper();
        if (r == QLatin1Char('H')) return radixValue(t, i + 2, 16);
        if (r == QLatin1Char('O')) return radixValue(t, i + 2, 8);
    }
    // Collect the number's characters, skipping blanks as the rule does.
    QString digits;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isBlank(c)) continue;
        // A sign is accepted only first or straight after an exponent marker, so "1-2" reads as 1.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
            (digits.isEmpty() || digits.endsWith(QLatin1Char('e')))) {
            digits += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint && !seenExponent) {
            digits += c;
            seenPoint = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') ||
                    c == QLatin1Char('D')) &&
                   seenDigit && !seenExponent) {
            digits += QLatin1Char('e');
            seenExponent = true;
        } else {
            // The first other character ends the number, so "12abc" gives 12.
            break;
        }
    }
    // Drop an exponent without digits ("12e", "12e+").
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != QLatin1Char('.'))
        digits.chop(1);
    // Text without a digit, such as "." or "-", gives 0. A finite result that does not fit, such
    // as "1e999", throws overflow.
    if (!seenDigit) return 0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw GraphError(files::kOverflow);
    return v;
}

// Exact halves go to the nearest even value: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Everything
// else rounds as std::round does.
double roundEven(double value) {
    const double r = std::round(value);
    if (std::abs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

qint32 toInt(double value) {
    const double r = roundEven(value);
    if (!std::isfinite(r) || r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        throw GraphError(files::kOverflow);
    return qint32(r);
}

// Unlike val, the whole trimmed text must parse, so "12abc" throws a type mismatch. The & forms go
// through val, and toInt throws overflow outside 32 bits.
qint32 toLong(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) throw GraphError(files::kTypeMismatch);
    if (t.startsWith(QLatin1Char('&'))) return toInt(val(t));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw GraphError(files::kTypeMismatch);
    return toInt(v);
}

} // namespace vb

Amount toAmount(double value) {
    // Scales with half-even rounding and refuses magnitudes at or near the qint64 limit.
    const double scaled = vb::roundEven(value * double(kAmountScale));
    if (!std::isfinite(scaled) || std::abs(scaled) >= 9.2e18) throw GraphError(files::kOverflow);
    return Amount(scaled);
}

Amount addAmounts(Amount a, Amount b) {
    Amount r = 0;
    // The GCC/Clang builtin reports signed overflow instead of wrapping.
    if (__builtin_add_overflow(a, b, &r)) throw GraphError(files::kOverflow);
    return r;
}

// The quotient is truncated toward zero, then moved one step away from zero when the remainder
// passes half, or is exactly half with an odd quotient. 7/2 gives 4, 5/2 stays 2, and -7/2 gives
// -4.
Amount divideAmount(Amount a, qint64 n) {
    if (n == 0) throw GraphError(files::kDivisionByZero);
    Amount q = a / n;
    const Amount rem = a % n;
    // Halves to even, on the magnitude of the remainder.
    const qint64 twice = 2 * (rem < 0 ? -rem : rem);
    const qint64 absN = n < 0 ? -n : n;
    const bool negative = (a < 0) != (n < 0);
    if (twice > absN || (twice == absN && (q % 2 != 0))) q += negative ? -1 : 1;
    return q;
}

int formatDecimals(const QString& format) {
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    // Counts the characters after the first dot, so "#0.00" gives 2 and "#0" gives 0.
    return dot < 0 ? 0 : int(format.size() - dot - 1);
}

QString decimalsFormat(int decimals) {
    return decimals <= 0 ? QStringLiteral("#0")
                         : QStringLiteral("#0.") + QString(decimals, QLatin1Char('0'));
}

namespace {
// |value| / 10^4 shown with `decimals` digits, rounded half away from zero.
QString fixedText(bool negative, quint64 magnitude, int decimals) {
    // magnitude counts ten-thousandths.
    quint64 scaled = magnitude;
    int have = 4;
    while (have > decimals) {
        const quint64 rest = scaled % 10;
        scaled /= 10;
        if (rest >= 5) ++scaled;
        --have;
    }
    QString digits = QString::number(scaled);
    while (have < decimals) {
        digits += QLatin1Char('0');
        ++have;
    }
    // Pads with zeros so at least one digit precedes the point: scaled 5 with 2 decimals gives
    // "005", then "0.05".
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
    QString out = decimals > 0 ? digits.left(digits.size() - decimals) + QLatin1Char('.') +
                                     digits.right(decimals)
                               : digits;
    // A value that rounds to zero is never shown with a minus sign.
    const bool zero = scaled == 0;
    return negative && !zero ? QLatin1Char('-') + out : out;
}
} // namespace

QString formatAmount(Amount value, const QString& format) {
    // Rounding by digits: 1.2345 to two decimals looks at 1.234|5 first, then 1.23|5 -> 1.24,
    // which is what rounding the exact value gives for every format the graphs use.
    const bool negative = value < 0;
    // Negating value+1 and adding 1 back keeps the smallest qint64 from overflowing.
    const quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    const int decimals = formatDecimals(format);
    if (decimals >= 4) return fixedText(negative, magnitude, decimals);
    // Round once at the wanted digit, not digit by digit.
    quint64 unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // unit is 10^(4-decimals). Example: 2 decimals and magnitude 12350 give unit 100, then
    // (12350+50)/100*100=12400, shown as "1.24".
    const quint64 rounded = (magnitude + unit / 2) / unit * unit;
    return fixedText(negative, rounded, decimals);
}

QString formatNumber(double value, const QString& format) {
    // toAmount can throw overflow before any formatting.
    return formatAmount(toAmount(value), format);
}

QString amountText(Amount value) {
    // Formats to four decimals, then strips trailing zeros and a bare point: 1.5000 gives "1.5"
    // and 2.0000 gives "2".
    QString text = formatAmount(value, QStringLiteral("#0.0000"));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

} // namespace graphs
