// Win32_OperatingSystem methods: the request is recorded, and a computer asked to shut down
// or power off stops answering for the rest of the run.
#include "platform/simnet/BuiltinClasses.h"
#include "platform/simnet/ClassCatalog.h"

#include "platform/files/PlatformError.h"

namespace simnet {

namespace {

qint64 win32ShutDown(MethodContext& m) {
    if (!m.hasArg(QStringLiteral("Flags")))
        throw PlatformError(qint32(0x80041008u), QStringLiteral("Invalid parameter"));
    // Flags: 0 log off, 1 shut down, 2 restart, 4 forced, 8 power off. A restart comes back,
    // so it keeps the computer answering even beside a shut-down flag.
    const qint64 flags = m.arg(QStringLiteral("Flags")).toLongLong();
    if ((flags & (1 | 8)) != 0 && (flags & 2) == 0) m.computer().info().answers = false;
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
