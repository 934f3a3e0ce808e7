#pragma once

#include <QString>
#include <QVariant>

// Win32_Share's Type is an unsigned 32-bit value that arrives signed: the hidden kinds
// (high bit set) come as negative numbers.
namespace ShareTypes {

// "Disk", "Printer Queue", "Device", "IPC" and their "Hidden " forms for the values as
// delivered; anything else (null included) is "Unknown".
QString word(const QVariant& deliveredType);

// The Type argument of Win32_Share.Create for the dialog's type text, compared exactly:
// "Disk" 0, "Printer" 1; any other text gives no value (an invalid QVariant).
QVariant createType(const QString& typeText);

} // namespace ShareTypes
