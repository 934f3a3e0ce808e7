/*
 * Turns WMI error numbers into PlatformError values. A fixed table gives each known number its
 * text. checkAnswering raises an error for a connection whose computer does not answer, and
 * faultError builds one from a simnet::Fault.
 */
#include "platform/wmi/WmiError.h"

#include "platform/wmi/Connection.h"

#include <QHash>

namespace wmi {

QString errorText(qint64 number) {
    // Built once, on the first call; a number missing from the table gets an empty text from
    // value().
    static const QHash<qint64, QString> texts = {
        {AccessDenied, QStringLiteral("Access is denied.")},
        {RpcServerUnavailable, QStringLiteral("The RPC server is unavailable.")},
        {GenericFailure, QStringLiteral("Generic failure")},
        {NotFound, QStringLiteral("Not found")},
        {InvalidParameter, QStringLiteral("Invalid parameter")},
        {InvalidNamespace, QStringLiteral("Invalid namespace")},
        {InvalidClass, QStringLiteral("Invalid class")},
        {InvalidQuery, QStringLiteral("Invalid query")},
        {hresult(0x80041018), QStringLiteral("Invalid query type")},
        {hresult(0x80041003), QStringLiteral("Access denied")},
        {InvalidMethod, QStringLiteral("Invalid method")},
        {InvalidMethodParameters, QStringLiteral("Invalid method Parameter(s)")},
        {InvalidObjectPath, QStringLiteral("Invalid object path")},
        {LocalCredentials, QStringLiteral("User credentials cannot be used for local connections")},
    };
    return texts.value(number);
}

PlatformError error(qint64 number) {
    return PlatformError(number, errorText(number));
}

void checkAnswering(const Connection& c) {
    if (!c.computer->info().answers) throw error(RpcServerUnavailable);
}

PlatformError faultError(const simnet::Fault& fault, qint64 usual) {
    // A fault without a number of its own falls back to the caller's usual one: error 0 with usual
    // NotFound reports NotFound, and an empty description then takes the table's "Not found".
    const qint64 number = fault.error != 0 ? fault.error : usual;
    return PlatformError(number,
                         fault.description.isEmpty() ? errorText(number) : fault.description);
}

} // namespace wmi
