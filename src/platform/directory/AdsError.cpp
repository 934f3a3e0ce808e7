/*
 * Maps the directory's HRESULT numbers from AdsError.h to their message texts and wraps a number
 * and its text in a PlatformError.
 */
#include "platform/directory/AdsError.h"

#include <QHash>

namespace directory {

// The table is built once, at the first call; value gives an empty string for any number not in
// it, so error() of an unknown number carries no text.
QString errorText(qint64 number) {
    static const QHash<qint64, QString> texts = {
        {AccessDenied, QStringLiteral("Access is denied.")},
        {NoInterface, QStringLiteral("No such interface supported")},
        {BadNetPath, QStringLiteral("The network path was not found.")},
        {LogonFailure, QStringLiteral("Logon failure: unknown user name or bad password.")},
        {NoSuchDomain,
         QStringLiteral("The specified domain either does not exist or could not be contacted.")},
        {RpcServerUnavailable, QStringLiteral("The RPC server is unavailable.")},
        {BadPathname, QStringLiteral("An invalid directory pathname was passed")},
        {PropertyNotFound, QStringLiteral("The directory property cannot be found in the cache.")},
    };
    return texts.value(number);
}

PlatformError error(qint64 number) {
    return PlatformError(number, errorText(number));
}

} // namespace directory
