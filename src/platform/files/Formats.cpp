/*
 * Writes dates, times and numbers in fixed patterns that ignore the machine's locale, and reads
 * the short and general date patterns back. generalDate joins shortDate and time, and
 * parseGeneralDate takes its date through parseShortDate. Clock keeps one function-local
 * QDateTime: while it is invalid now() reads the real clock, and setNow replaces it for every
 * later caller.
 */
#include "platform/files/Formats.h"

#include <QLocale>
#include <QStringList>

namespace Formats {

// Month and day carry no padding; only the year is padded to four digits, so year 987 comes out as
// 0987.
QString shortDate(const QDate& d) {
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString time(const QTime& t) {
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString generalDate(const QDateTime& dt) {
    return shortDate(dt.date()) + QLatin1Char(' ') + time(dt.time());
}

// Every field is padded, so month 3 and day 7 start the stamp with 0307, and a year from 1000 to
// 9999 gives eight characters.
QString fileStamp(const QDate& d) {
    return QStringLiteral("%1%2%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString dayName(int dayOfWeek) {
    static const char* names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                  "Friday", "Saturday", "Sunday"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromLatin1(names[dayOfWeek - 1]);
}

QString monthName(int month) {
    static const char* names[] = {"January", "February", "March",     "April",
                                  "May",     "June",     "July",      "August",
                                  "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

QString groupedInteger(qint64 value) {
    const bool negative = value < 0;
    // The negation is done in unsigned arithmetic, so the smallest qint64 gives
    // 9223372036854775808 instead of overflowing.
    QString digits = QString::number(negative ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    // Commas go in from the right, three digits apart: for 1234567 the loop inserts at 4 and then
    // at 1, giving 1,234,567. A number of three digits or fewer gets none.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString general(double value) { return QLocale::c().toString(value, 'g', 15); }

namespace {
QString cutBlanks(const QString& text, bool left, bool right) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (left && b < e && text[b] == QLatin1Char(' '))
        ++b;
    // The e > b bound leaves an all-blank text empty instead of cutting past the start; only
    // U+0020 counts as a blank.
    while (right && e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}
} // namespace

QString trimBlanks(const QString& text) {
    return cutBlanks(text, true, true);
}

QString leftTrimBlanks(const QString& text) {
    return cutBlanks(text, true, false);
}

QString rightTrimBlanks(const QString& text) {
    return cutBlanks(text, false, true);
}

QDate parseShortDate(const QString& text) {
    const QStringList p = text.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3)
        return {};
    bool okM = false, okD = false, okY = false;
    const int m = p[0].toInt(&okM), d = p[1].toInt(&okD), y = p[2].toInt(&okY);
    if (!okM || !okD || !okY)
        return {};
    return QDate(y, m, d);
}

QDateTime parseGeneralDate(const QString& text) {
    const QStringList p = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.isEmpty())
        return {};
    const QDate d = parseShortDate(p[0]);
    if (!d.isValid())
        return {};
    QTime t(0, 0, 0);
    if (p.size() > 1) {
        // A one-digit hour is accepted. A missing time gives midnight, and tokens after the time
        // are not looked at.
        t = QTime::fromString(p[1], QStringLiteral("H:mm:ss"));
        if (!t.isValid())
            return {};
    }
    return QDateTime(d, t);
}

} // namespace Formats

namespace Clock {
namespace {
QDateTime& fixedNow() {
    static QDateTime value;
    return value;
}
} // namespace

QDateTime now() {
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

void setNow(const QDateTime& fixed) { fixedNow() = fixed; }
} // namespace Clock
