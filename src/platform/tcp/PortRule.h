#pragma once

#include <QString>

#include <optional>

// The port box's text as the socket windows read it.
namespace tcp {

// The text as a number: blanks around it, an optional sign, digits with an optional "."
// fraction. Anything else (an empty text, letters, an exponent) is no number.
std::optional<double> portValue(const QString& text);

// The text as a 32-bit whole number, a fraction rounded half to even (80.5 is 80, 81.5 is 82).
// Throws PlatformError 13 "Type mismatch" for a text that is no number and 6 "Overflow" for a
// value beyond 32 bits.
qint32 portNumber(const QString& text);

} // namespace tcp
