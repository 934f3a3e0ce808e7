#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and numbers as the system shows and stores them, independent of the machine's locale.
namespace Formats {

QString shortDate(const QDate& d);        // "M/d/yyyy"
QString time(const QTime& t);             // "HH:mm:ss"
QString generalDate(const QDateTime& dt); // "M/d/yyyy HH:mm:ss"
QString fileStamp(const QDate& d);        // "MMddyyyy"

QString dayName(int dayOfWeek);   // 1 = Monday ... 7 = Sunday, English
QString monthName(int month);     // 1 = January ... 12, English

// Whole number grouped by thousands with ",": 4000 -> "4,000".
QString groupedInteger(qint64 value);
// Fixed decimals with "." as the separator and no grouping.
QString fixed(double value, int decimals);
// A double as VB's Str/CStr would show it: shortest form, "." as separator.
QString general(double value);

// VB's Trim, LTrim and RTrim: blanks only, a tab or a line break stays.
QString trimBlanks(const QString& text);
QString leftTrimBlanks(const QString& text);
QString rightTrimBlanks(const QString& text);

// Parses "M/d/yyyy" (and "M/d/yyyy HH:mm:ss"); invalid results when the text does not match.
QDate parseShortDate(const QString& text);
QDateTime parseGeneralDate(const QString& text);

} // namespace Formats

// The clock the system reads; tests set it.
namespace Clock {
QDateTime now();
void setNow(const QDateTime& fixed); // an invalid value returns to the real clock
} // namespace Clock
