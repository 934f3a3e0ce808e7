#pragma once

#include "platform/files/PlatformError.h"

#include <QString>

// Errors of the directory stand-in. PlatformError::number() is the HRESULT as a signed 32-bit
// value, as the scripting interface reports it.
namespace directory {

constexpr qint32 hresult(quint32 code) {
    return qint32(code);
}

inline constexpr qint32 AccessDenied = hresult(0x80070005); // "Access is denied."
inline constexpr qint32 NoInterface = hresult(0x80004002);  // "No such interface supported"
inline constexpr qint32 BadNetPath = hresult(0x80070035);   // "The network path was not found."
inline constexpr qint32 LogonFailure =
    hresult(0x8007052E); // "Logon failure: unknown user name or bad password."
inline constexpr qint32 NoSuchDomain =
    hresult(0x8007054B); // "The specified domain either does not exist or could not be contacted."
inline constexpr qint32 RpcServerUnavailable =
    hresult(0x800706BA);                                   // "The RPC server is unavailable."
inline constexpr qint32 BadPathname = hresult(0x80005000); // "An invalid directory pathname..."
inline constexpr qint32 PropertyNotFound =
    hresult(0x8000500D); // "The directory property cannot be found in the cache."

// The text Windows gives for the number ("" for numbers it does not know).
QString errorText(qint64 number);
// A PlatformError with the number and its text.
PlatformError error(qint64 number);

} // namespace directory
