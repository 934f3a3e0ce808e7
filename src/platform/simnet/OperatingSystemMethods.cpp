// Win32_OperatingSystem methods: the request is recorded, nothing shuts down.
#include "platform/simnet/BuiltinClasses.h"
#include "platform/simnet/ClassCatalog.h"

#include "platform/files/PlatformError.h"

namespace simnet {

namespace {

qint64 win32ShutDown(MethodContext& m) {
    if (!m.hasArg(QStringLiteral("Flags")))
        throw PlatformError(qint32(0x80041008u), QStringLiteral("Invalid parameter"));
    return 0;
}

} // namespace

void registerOperatingSystemMethods(ClassCatalog& c) {
    const QString cls = QStringLiteral("Win32_OperatingSystem");
    c.registerMethod(
        cls, {QStringLiteral("Win32ShutDown"), {QStringLiteral("Flags")}, false, win32ShutDown});
    c.registerMethod(cls, {QStringLiteral("Win32ShutdownTracker"),
                           {QStringLiteral("Timeout"), QStringLiteral("Comment"),
                            QStringLiteral("ReasonCode"), QStringLiteral("Flags")},
                           false,
                           win32ShutDown});
}

} // namespace simnet
