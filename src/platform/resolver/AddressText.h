#pragma once

#include <QString>

// Dotted IPv4 address text as the scanner's lookups take it.
namespace resolver {

// True for "a.b.c.d" with exactly three dots, each part a whole number from 0 to 255; the
// first three may carry blanks around, a sign or leading zeros, the last is written plainly
// ("010.0.0.1" is valid, "10.0.0.01" is not). The exact text "255.255.255.255" is not.
bool IsValidIPAddress(const QString& address);

// The 32-bit address value of a text IsValidIPAddress accepted: a + b*256 + c*65536 + d*16777216
// read as signed (a last part of 128 or more gives a negative value); 0 for any other text.
qint32 IPAddressToNumber(const QString& address);

} // namespace resolver
