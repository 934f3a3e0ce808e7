/*
 * Reads WMI properties during a listing so that a failing read gives an invalid value and a false
 * flag instead of a PlatformError, which lets the caller skip that one field.
 */
#include "consoles/PropertyRead.h"

#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"

namespace PropertyRead {

QVariant value(const wmi::Object& object, const QString& name, bool* readable) {
    try {
        QVariant v = object.property(name);
        // readable is set to true even when the value read is null.
        if (readable)
            *readable = true;
        return v;
    } catch (const PlatformError&) {
        if (readable)
            *readable = false;
        return {};
    }
}

QString text(const wmi::Object& object, const QString& name) {
    const QVariant v = value(object, name);
    return v.isValid() ? v.toString() : QString();
}

} // namespace PropertyRead
