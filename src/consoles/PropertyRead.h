#pragma once

#include <QString>
#include <QVariant>

namespace wmi {
class Object;
}

// Reading one property of a WMI object inside a listing, where a value that cannot be read
// is skipped for this item only and never replaced by the previous item's value.
namespace PropertyRead {

// The value (an invalid QVariant for null); *readable false when the property is absent or its
// read failed, and the result is then invalid as well.
QVariant value(const wmi::Object& object, const QString& name, bool* readable = nullptr);

// The value as text; empty for null and for a value that cannot be read.
QString text(const wmi::Object& object, const QString& name);

} // namespace PropertyRead
