/*
 * Lists the names of Win32 services in a given state on a server through the service control
 * manager. A first call with no buffer probes for the byte count needed, which sizes the second,
 * real call. Every failure returns false after closing the manager handle, leaving names
 * unchanged. The probe and enumeration failures show their error code in a message box.
 */
#include "consoles/EnumServices.h"

#include "platform/scm/ServiceControlManager.h"
#include "ui/Interaction.h"

#include <cmath>

namespace EnumServices {

namespace {
constexpr int kEntryBytes = 36;
constexpr int kNameBuffer = 250; // a longer name is cut to the buffer less its NUL
} // namespace

bool EnumServiceNames(quint32 state, const QString& server, QStringList& names) {
    const scm::SC_HANDLE manager = scm::OpenSCManager(server, scm::SC_MANAGER_ENUMERATE_SERVICE);
    if (!manager) return false;
    quint32 needed = 0;
    quint32 returned = 0;
    quint32 resume = 0;
    scm::EnumServicesStatus(manager, scm::SERVICE_WIN32, state, nullptr, 0, &needed, &returned,
                            &resume);
    const quint32 sizeError = scm::GetLastError();
    // The probe is expected to fail with ERROR_MORE_DATA; any other code ends the listing with a
    // message box.
    if (sizeError != scm::ERROR_MORE_DATA) {
        ui::msgBox(QStringLiteral("LastDLLError = ") + QString::number(sizeError));
        scm::CloseServiceHandle(manager);
        return false;
    }
    // Entries = bytes / 36 + 1, rounded half to even; a byte count past 32 bits fails.
    const double entries = std::nearbyint(double(needed) / kEntryBytes + 1);
    const double bytes = entries * kEntryBytes;
    // This failure shows no message.
    if (bytes > double(0xFFFFFFFFu)) {
        scm::CloseServiceHandle(manager);
        return false;
    }
    QList<scm::EnumServiceStatus> list;
    // resume is reset so the real call starts from the first entry.
    resume = 0;
    if (!scm::EnumServicesStatus(manager, scm::SERVICE_WIN32, state, &list, quint32(bytes), &needed,
                                 &returned, &resume)) {
        const quint32 error = scm::GetLastError();
        ui::msgBox(QStringLiteral("Enumerate Services failed. LastDllError = ") +
                   QString::number(error));
        scm::CloseServiceHandle(manager);
        return false;
    }
    QStringList out;
    // Bounded by both the reported count and the list actually filled.
    for (quint32 i = 0; i < returned && i < quint32(list.size()); ++i)
        out << list[int(i)].serviceName.left(kNameBuffer - 1);
    // names is replaced only here, on success.
    names = out;
    scm::CloseServiceHandle(manager);
    return true;
}

} // namespace EnumServices
