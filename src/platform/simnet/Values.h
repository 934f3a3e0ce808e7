#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

// How the model holds and compares property values: null is an invalid QVariant, numbers
// are int (32-bit), qlonglong or double, 64-bit integers and datetimes are strings, as WMI
// scripting delivers them.
namespace simnet::Values {

// Levels of arrays and objects a value of the file may nest.
inline constexpr int maxJsonDepth = 32;
// The file's value as the model holds it; nullopt when it nests deeper than maxJsonDepth.
std::optional<QVariant> fromJson(const QJsonValue& v);
QJsonValue toJson(const QVariant& v);

bool isNumber(const QVariant& v);
// The value as a number when it is one or a text that reads as one.
std::optional<double> toNumber(const QVariant& v);

// Compares as WQL does: numbers by value (a numeric text against a number too), texts
// without regard to case, booleans as booleans (TRUE, "true", 1). Nullopt when the two
// cannot be compared (null, arrays, text against a non-numeric...).
std::optional<int> compare(const QVariant& a, const QVariant& b);

// A text that equal key values share: strings lower-cased, numbers in decimal, so that the
// number 1234 of a path finds the text key "1234".
QString keyText(const QVariant& v);

} // namespace simnet::Values
