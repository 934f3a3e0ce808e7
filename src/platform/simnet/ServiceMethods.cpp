// Win32_Service methods, with the ReturnValues Windows documents for them.
#include "platform/simnet/BuiltinClasses.h"
#include "platform/simnet/ClassCatalog.h"
#include "platform/simnet/ServiceControl.h"

namespace simnet {

namespace {

enum ReturnValue : qint64 {
    Success = 0,
    CannotAcceptControl = 5, // also what Windows answers for stopping a stopped service
    NotActive = 6,
    AlreadyRunning = 10,
    ServiceDisabled = 14,
    InvalidParameter = 21,
    AlreadyPaused = 24,
};

QString state(const Instance& s) {
    const QVariant* v = s.find(u"State");
    return v ? v->toString() : QString();
}

// Maps the shared start logic to Win32_Service codes; any refusal other than Disabled, in practice
// AlreadyRunning, gives 10.
qint64 startService(MethodContext& m) {
    switch (ServiceControl::start(m.wmiClass(), m.index())) {
    case ServiceControl::Outcome::Done:
        return Success;
    case ServiceControl::Outcome::Disabled:
        return ServiceDisabled;
    default:
        return AlreadyRunning;
    }
}

// Both NotActive and CannotAccept from ServiceControl::stop come back as 5.
qint64 stopService(MethodContext& m) {
    return ServiceControl::stop(m.wmiClass(), m.index()) == ServiceControl::Outcome::Done
               ? Success
               : CannotAcceptControl;
}

// Reads the state from m.instance() and writes through m.target(); only a Running service with
// AcceptPause true may pause. Pausing changes State alone and leaves AcceptStop, AcceptPause and
// ProcessId as they were.
qint64 pauseService(MethodContext& m) {
    const QString s = state(m.instance());
    if (s.compare(QLatin1String("Paused"), Qt::CaseInsensitive) == 0) return AlreadyPaused;
    if (s.compare(QLatin1String("Running"), Qt::CaseInsensitive) != 0) return NotActive;
    const QVariant* accept = m.instance().find(u"AcceptPause");
    if (!accept || !accept->toBool()) return CannotAcceptControl;
    m.target().set(QStringLiteral("State"), QStringLiteral("Paused"));
    return Success;
}

// Only a Paused service resumes; from any other state, Running included, the answer is 6.
qint64 resumeService(MethodContext& m) {
    if (state(m.instance()).compare(QLatin1String("Paused"), Qt::CaseInsensitive) != 0)
        return NotActive;
    m.target().set(QStringLiteral("State"), QStringLiteral("Running"));
    return Success;
}

qint64 changeStartMode(MethodContext& m) {
    const QString wanted = m.arg(QStringLiteral("StartMode")).toString().trimmed();
    // Accepted words are matched without case, and "Automatic" is stored as "Auto". The words are
    // distinct, so at most one matches.
    static const QList<std::pair<QString, QString>> modes = {
        {QStringLiteral("Automatic"), QStringLiteral("Auto")},
        {QStringLiteral("Auto"), QStringLiteral("Auto")},
        {QStringLiteral("Manual"), QStringLiteral("Manual")},
        {QStringLiteral("Disabled"), QStringLiteral("Disabled")},
        {QStringLiteral("Boot"), QStringLiteral("Boot")},
        {QStringLiteral("System"), QStringLiteral("System")}};
    QString stored;
    for (const auto& mode : modes) {
        if (mode.first.compare(wanted, Qt::CaseInsensitive) == 0) stored = mode.second;
    }
    // A missing, empty or unlisted mode is refused before anything changes.
    if (stored.isEmpty()) return InvalidParameter;
    // Boot and System start modes belong to drivers.
    const QVariant* type = m.instance().find(u"ServiceType");
    const quint32 code = ServiceControl::serviceTypeCode(type ? type->toString() : QString());
    // Codes of 0x10 and above are process services, and a missing or unknown ServiceType also
    // counts as 0x10; so only the driver types (0x01 to 0x08) may take Boot or System.
    if ((stored == QLatin1String("Boot") || stored == QLatin1String("System")) && code >= 0x10)
        return InvalidParameter;
    m.target().set(QStringLiteral("StartMode"), stored);
    return Success;
}

} // namespace

void registerServiceMethods(ClassCatalog& c) {
    const QString cls = QStringLiteral("Win32_Service");
    c.registerMethod(cls, {QStringLiteral("StartService"), {}, false, startService});
    c.registerMethod(cls, {QStringLiteral("StopService"), {}, false, stopService});
    c.registerMethod(cls, {QStringLiteral("PauseService"), {}, false, pauseService});
    c.registerMethod(cls, {QStringLiteral("ResumeService"), {}, false, resumeService});
    c.registerMethod(
        cls,
        {QStringLiteral("ChangeStartMode"), {QStringLiteral("StartMode")}, false, changeStartMode});
}

} // namespace simnet
