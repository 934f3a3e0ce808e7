/*
 * Runs a start or stop on a simulated computer's service and maps the outcome to sc.exe exit
 * codes. runSc strips the leading backslashes, calls control and records every run, failures
 * included, in the network's command log.
 */
#include "platform/scm/ScCommand.h"

#include "platform/scm/ScmTypes.h"
#include "platform/simnet/Network.h"
#include "platform/simnet/ServiceControl.h"

namespace scm {

namespace {

int control(const QString& server, const QString& verb, const QString& service) {
    namespace ServiceControl = simnet::ServiceControl;
    const bool start = verb.compare(QLatin1String("start"), Qt::CaseInsensitive) == 0;
    const bool stop = verb.compare(QLatin1String("stop"), Qt::CaseInsensitive) == 0;
    // The verb is checked first, so an unknown verb gives 1639 even for an unreachable server.
    if (!start && !stop) return int(ERROR_INVALID_COMMAND_LINE);
    simnet::Computer* c = simnet::network().resolveServer(server);
    if (!c || !c->info().answers) return int(RPC_S_SERVER_UNAVAILABLE);
    if (!c->info().currentLogon) return int(ERROR_ACCESS_DENIED);
    simnet::WmiClass* services = c->services();
    // A computer without a services class counts as having no such service.
    const int i = services ? ServiceControl::find(*services, service) : -1;
    if (i < 0) return int(ERROR_SERVICE_DOES_NOT_EXIST);
    const ServiceControl::Outcome outcome =
        start ? ServiceControl::start(*services, i) : ServiceControl::stop(*services, i);
    switch (outcome) {
    case ServiceControl::Outcome::Done:
        return 0;
    case ServiceControl::Outcome::AlreadyRunning:
        return int(ERROR_SERVICE_ALREADY_RUNNING);
    case ServiceControl::Outcome::Disabled:
        return int(ERROR_SERVICE_DISABLED);
    case ServiceControl::Outcome::NotActive:
        return int(ERROR_SERVICE_NOT_ACTIVE);
    case ServiceControl::Outcome::CannotAccept:
        return int(ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
    }
    // Reached only for a value outside the listed outcomes.
    return 0;
}

} // namespace

int runSc(const QString& server, const QString& verb, const QString& service) {
    QString target = server;
    // Only one leading pair of backslashes is removed, and the log always adds one pair back, so
    // an empty server is logged as the two backslashes alone.
    if (target.startsWith(QLatin1String("\\\\"))) target = target.mid(2);
    const int exitCode = control(target, verb, service);
    simnet::network().recordCommand(
        {QStringLiteral("sc.exe"), {QStringLiteral("\\\\") + target, verb, service}, exitCode});
    return exitCode;
}

} // namespace scm
