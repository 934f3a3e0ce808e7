#pragma once

#include "platform/files/PlatformError.h"

#include <QString>

// Errors of the WMI stand-in. PlatformError::number() is the HRESULT as a signed 32-bit value,
// as the scripting interface reports it (0x800706BA arrives as -2147023174).
namespace wmi {

constexpr qint32 hresult(quint32 code) {
    return qint32(code);
}

inline constexpr qint32 AccessDenied = hresult(0x80070005); // "Access is denied."
inline constexpr qint32 RpcServerUnavailable =
    hresult(0x800706BA);                                        // "The RPC server is unavailable."
inline constexpr qint32 GenericFailure = hresult(0x80041001);   // "Generic failure"
inline constexpr qint32 NotFound = hresult(0x80041002);         // "Not found"
inline constexpr qint32 InvalidParameter = hresult(0x80041008); // "Invalid parameter"
inline constexpr qint32 InvalidNamespace = hresult(0x8004100E); // "Invalid namespace"
inline constexpr qint32 InvalidClass = hresult(0x80041010);     // "Invalid class"
inline constexpr qint32 InvalidQuery = hresult(0x80041017);     // "Invalid query"
inline constexpr qint32 InvalidMethod = hresult(0x8004102E);    // "Invalid method"
inline constexpr qint32 InvalidMethodParameters =
    hresult(0x8004102F);                                         // "Invalid method Parameter(s)"
inline constexpr qint32 InvalidObjectPath = hresult(0x8004103A); // "Invalid object path"
inline constexpr qint32 LocalCredentials =
    hresult(0x80041064); // "User credentials cannot be used for local connections"

// The text Windows gives for the number ("" for numbers it does not know).
QString errorText(qint64 number);
// A PlatformError with the number and its text.
PlatformError error(qint64 number);

} // namespace wmi
