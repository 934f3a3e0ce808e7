#pragma once

#include <QString>
#include <QVariant>

// Formatters of raw WMI property values. A null value is an invalid QVariant (or one holding
// nullptr), as wmi::Object::property returns it.
namespace WinMod {

// "," between groups of three characters; empty text for null. 1234567 -> "1,234,567".
QString FormatThousands(const QVariant& value);
// "Not Available" for null, else the value's text form.
QString NullToNotAvailable(const QVariant& value);
// A CIM_DATETIME as "Wednesday Jan 31, 2024 at 12:34:56"; "Not Available" for null;
// " at " for a text without ".". No time-zone conversion.
QString FormatWmiDateTime(const QVariant& value);

} // namespace WinMod
