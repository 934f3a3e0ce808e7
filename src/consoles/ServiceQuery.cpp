/*
 * Opens the service control manager and one service on a server, reads the service's status and
 * display name, and maps state codes 1 to 7 to text and lamps. Handles closes both handles when a
 * call returns, and each failed step goes through report to the caller's callback with the system
 * error code.
 */
#include "consoles/ServiceQuery.h"

#include "platform/scm/ScCommand.h"
#include "platform/scm/ServiceControlManager.h"
#include "ui/Lamp.h"

#include <QLabel>

namespace ServiceQuery {

namespace {

struct Handles {
    scm::SC_HANDLE manager = 0;
    scm::SC_HANDLE service = 0;
    // The service handle is closed before the manager handle, and zero handles are skipped.
    ~Handles() {
        if (service) scm::CloseServiceHandle(service);
        if (manager) scm::CloseServiceHandle(manager);
    }
};

void report(const Report& r, Step step) {
    // The error code is read before the callback runs, so nothing the callback does can change it;
    // an empty callback is skipped.
    const quint32 code = scm::GetLastError();
    if (r) r(step, code);
}

// Opens manager and service; the service open runs even without a manager handle, and fails.
bool open(Handles& h, const QString& server, const QString& service, const Report& r) {
    h.manager = scm::OpenSCManager(server, scm::SC_MANAGER_CONNECT);
    if (!h.manager) report(r, Step::ManagerOpen);
    // The service name is trimmed, and the manager handle may be 0 at this point.
    h.service = scm::OpenService(h.manager, service.trimmed(), scm::GENERIC_READ);
    if (!h.service) {
        report(r, Step::ServiceOpen);
        return false;
    }
    return true;
}

// The configuration asked twice: once for its size, then with a buffer of that size.
std::optional<QString> displayName(scm::SC_HANDLE service, const Report& r, bool checkFirst,
                                   int buffer) {
    quint32 needed = 0;
    // The size query is expected to fail with an insufficient-buffer error; only a different error
    // is reported, and only when checkFirst is set.
    if (!scm::QueryServiceConfig(service, nullptr, 0, &needed) && checkFirst &&
        scm::GetLastError() != scm::ERROR_INSUFFICIENT_BUFFER)
        report(r, Step::ConfigSize);
    scm::ServiceConfig config;
    quint32 again = 0;
    if (!scm::QueryServiceConfig(service, &config, needed, &again)) {
        report(r, Step::Config);
        return std::nullopt;
    }
    // The name is cut to buffer - 1 characters: a buffer of 255 keeps at most 254 and one of 300
    // at most 299.
    return config.displayName.left(buffer - 1);
}

} // namespace

Status verify(const QString& server, const QString& service, const Report& r) {
    Status out;
    Handles h;
    if (!open(h, server, service, r)) return out;
    scm::ServiceStatus status;
    if (!scm::QueryServiceStatus(h.service, &status)) {
        report(r, Step::StatusQuery);
        return out;
    }
    // The state is kept even if reading the display name fails afterwards.
    out.state = status.currentState;
    out.displayName = displayName(h.service, r, true, 255);
    return out;
}

std::optional<QString> queryDisplayName(const QString& server, const QString& service,
                                        const Report& r) {
    Handles h;
    if (!open(h, server, service, r)) return std::nullopt;
    scm::ServiceStatus status;
    if (!scm::QueryServiceStatus(h.service, &status)) {
        report(r, Step::StatusQuery);
        return std::nullopt;
    }
    return displayName(h.service, r, true, 300);
}

QString stateText(quint32 state) {
    switch (state) {
    case 1:
        return QStringLiteral("The Service is Stopped");
    case 2:
        return QStringLiteral("The Service Being Started");
    case 3:
        return QStringLiteral("The Service is in the process of being stopped");
    case 4:
        return QStringLiteral("The Service is Running");
    case 5:
        return QStringLiteral("The Service is in the process of being Continued");
    case 6:
        return QStringLiteral("The Service is in the process of being Paused");
    case 7:
        return QStringLiteral("The Service is Paused");
    default:
        return {};
    }
}

void showState(quint32 state, QLabel* label, ui::Lamp* green, ui::Lamp* red) {
    label->setText(stateText(state));
    // Only states 1 and 4 touch the lamps; other states change the text alone.
    if (state == 1) {
        green->hide();
        red->show();
    } else if (state == 4) {
        green->show();
        red->hide();
    }
}

int runServiceCommand(const QString& server, const QString& verb, const QString& service) {
    return scm::runSc(server, verb, service);
}

} // namespace ServiceQuery
