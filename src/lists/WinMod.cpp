/*
 * Turns raw WMI property values into display text: grouped digits, "Not Available" for null, and a
 * CIM_DATETIME read as a date and a time. Each public formatter first checks for null with isNull,
 * then gets the value's text through textForm. FormatWmiDateTime then splits that text into a date
 * part and a time part and formats each one separately.
 */
#include "lists/WinMod.h"

#include "platform/files/Formats.h"

#include <QDate>
#include <QTime>

namespace WinMod {

namespace {

bool isNull(const QVariant& value) {
    // A value counts as null when it is invalid, when it holds a null of its type, or when it
    // holds a nullptr.
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

// The value as VB's CStr shows it: whole numbers plainly, fractions with ".".
QString textForm(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Formats::general(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Position is 1-based: the text is inserted before character position. For example, ("20240131",
// "-", 5) gives "2024-0131".
QString InsertAtPosition(const QString& text, const QString& inserted, int position) {
    return text.left(position - 1) + inserted + text.mid(position - 1);
}

// Both parts are cleared first, so text without "." gives two empty parts. For example,
// "20240131123456.000000+000" gives "20240131" and then "2024-01-31", and "123456" and then
// "12:34:56". The second insertion counts the first "-" or ":", so its position is 8 or 6.
void SplitWmiDateTime(const QString& value, QString& datePart, QString& timePart) {
    datePart.clear();
    timePart.clear();
    const int dot = value.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    datePart = value.left(8);
    timePart = value.mid(8, dot - 8);
    datePart = InsertAtPosition(datePart, QStringLiteral("-"), 5);
    datePart = InsertAtPosition(datePart, QStringLiteral("-"), 8);
    timePart = InsertAtPosition(timePart, QStringLiteral(":"), 3);
    timePart = InsertAtPosition(timePart, QStringLiteral(":"), 6);
}

// "dddd mmm d, yyyy"; a part that is no date is shown as it stands.
QString formatDatePart(const QString& part) {
    if (part.isEmpty())
        return {};
    const QDate d = QDate::fromString(part, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return part;
    // The month name is cut to its first three characters. The year is zero-padded to four digits,
    // so year 800 shows as "0800".
    return Formats::dayName(d.dayOfWeek()) + QLatin1Char(' ') + Formats::monthName(d.month()).left(3) +
           QLatin1Char(' ') + QString::number(d.day()) + QStringLiteral(", ") +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString formatTimePart(const QString& part) {
    if (part.isEmpty())
        return {};
    const QTime t = QTime::fromString(part, QStringLiteral("HH:mm:ss"));
    // A part that is not a valid HH:mm:ss time, such as "12:3" from a short text, is returned
    // unchanged.
    return t.isValid() ? Formats::time(t) : part;
}

} // namespace

QString FormatThousands(const QVariant& value) {
    if (isNull(value))
        return {};
    const QString text = textForm(value);
    QString result;
    // Reserves room for one comma per three characters.
    result.reserve(text.size() + text.size() / 3);
    int counted = 0;
    // Walks from the last character backwards, adding a comma before every third character. For
    // example, "1234567" gives "567", then ",567", and ends as ",1,234,567" before the check
    // below.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        result.prepend(text[i]);
        if (++counted == 3) {
            result.prepend(QLatin1Char(','));
            counted = 0;
        }
    }
    // A text whose length is a multiple of three ends with a leading comma, which is dropped here.
    if (result.startsWith(QLatin1Char(',')))
        result.remove(0, 1);
    return result;
}

QString NullToNotAvailable(const QVariant& value) {
    return isNull(value) ? QStringLiteral("Not Available") : textForm(value);
}

QString FormatWmiDateTime(const QVariant& value) {
    if (isNull(value))
        return QStringLiteral("Not Available");
    QString datePart, timePart;
    SplitWmiDateTime(textForm(value), datePart, timePart);
    return formatDatePart(datePart) + QStringLiteral(" at ") + formatTimePart(timePart);
}

} // namespace WinMod
