/*
 * Simulates the service control manager calls over the simulated network's computers.
 * OpenSCManager and OpenService give integer handles that key entries in a process-wide table,
 * each entry holding a shared reference to the network, its computer and, for a service, the
 * service's name. The query calls look the service up afresh by that name, and CloseServiceHandle
 * removes the entry. Every call sets the last error, which is kept per thread and read with
 * GetLastError.
 */
#include "platform/scm/ServiceControlManager.h"

#include "platform/simnet/Network.h"
#include "platform/simnet/ServiceControl.h"

#include <QHash>

#include <memory>

namespace scm {

namespace {

namespace ServiceControl = simnet::ServiceControl;

struct HandleEntry {
    // Manager and service handles share the table; entry() rejects a handle of the other kind,
    // which the callers report as ERROR_INVALID_HANDLE.
    bool isService = false;
    std::shared_ptr<simnet::Network> network; // kept alive while the handle is open
    simnet::Computer* computer = nullptr;
    QString serviceName;
    quint32 access = 0;
};

thread_local quint32 lastError = ERROR_SUCCESS;

QHash<SC_HANDLE, HandleEntry>& handles() {
    static QHash<SC_HANDLE, HandleEntry> table;
    return table;
}

SC_HANDLE newHandle(HandleEntry entry) {
    static SC_HANDLE next = 0x1000;
    // The counter moves before use, so handles run 0x1004, 0x1008 and so on; none is ever 0, the
    // failure value, and none is reused after a close.
    next += 4;
    handles().insert(next, std::move(entry));
    return next;
}

bool fail(quint32 code) {
    lastError = code;
    return false;
}

const HandleEntry* entry(SC_HANDLE h, bool service) {
    const auto it = handles().constFind(h);
    if (it == handles().constEnd() || it->isService != service) return nullptr;
    // The pointer points into the QHash and stays valid only until the table is next changed.
    return &*it;
}

QString text(const simnet::Instance& s, QStringView property) {
    const QVariant* v = s.find(property);
    return v && v->isValid() ? v->toString() : QString();
}

// Bytes an ANSI string takes in a buffer, with its NUL.
quint32 ansiSize(const QString& s) {
    // The string is encoded in the local 8-bit codec; an empty string takes 1 byte.
    return quint32(s.toLocal8Bit().size()) + 1;
}

bool wanted(const simnet::Instance& s, quint32 serviceType, quint32 serviceState) {
    // The type filter works by bits: SERVICE_WIN32 (0x30) lets an own-process service (0x10)
    // through.
    if ((ServiceControl::serviceTypeCode(text(s, u"ServiceType")) & serviceType) == 0) return false;
    const bool stopped = ServiceControl::stateCode(text(s, u"State")) == SERVICE_STOPPED;
    if (serviceState == SERVICE_ACTIVE) return !stopped;
    if (serviceState == SERVICE_INACTIVE) return stopped;
    // SERVICE_STATE_ALL and any other value keep every state.
    return true;
}

ServiceStatus statusOf(const simnet::Instance& s) {
    ServiceStatus st;
    st.serviceType = ServiceControl::serviceTypeCode(text(s, u"ServiceType"));
    st.currentState = ServiceControl::stateCode(text(s, u"State"));
    st.controlsAccepted = ServiceControl::controlsAccepted(s);
    const QVariant* exit = s.find(u"ExitCode");
    st.win32ExitCode = exit ? exit->toUInt() : 0;
    return st;
}

quint32 errorControl(const QString& word) {
    static const char* const words[] = {"Ignore", "Normal", "Severe", "Critical"};
    for (quint32 i = 0; i < 4; ++i) {
        // Gives the word's index, compared case-insensitively: "severe" gives 2, and an empty or
        // unknown word falls through to 1.
        if (word.compare(QLatin1String(words[i]), Qt::CaseInsensitive) == 0) return i;
    }
    return 1;
}

// The service of an open service handle, as the computer holds it now.
const simnet::Instance* serviceOf(const HandleEntry& e) {
    // e.computer is the computer OpenSCManager resolved, which it checked is not null.
    const simnet::WmiClass* services = e.computer->services();
    if (!services) return nullptr;
    const int i = ServiceControl::find(*services, e.serviceName);
    return i < 0 ? nullptr : &services->at(i);
}

} // namespace

SC_HANDLE OpenSCManager(const QString& machineName, quint32 desiredAccess) {
    auto net = simnet::sharedNetwork();
    simnet::Computer* c = net->resolveServer(machineName);
    if (!c || !c->info().answers) {
        lastError = RPC_S_SERVER_UNAVAILABLE;
        return 0;
    }
    if (!c->info().currentLogon) {
        lastError = ERROR_ACCESS_DENIED;
        return 0;
    }
    lastError = ERROR_SUCCESS;
    // desiredAccess is stored as given; only EnumServicesStatus tests it.
    return newHandle(HandleEntry{false, net, c, {}, desiredAccess});
}

bool EnumServicesStatus(SC_HANDLE manager, quint32 serviceType, quint32 serviceState,
                        QList<EnumServiceStatus>* services, quint32 bufSize, quint32* bytesNeeded,
                        quint32* servicesReturned, quint32* resumeHandle) {
    const HandleEntry* e = entry(manager, false);
    // The counts are cleared before the handle is checked, so a failing call leaves them at 0.
    if (bytesNeeded) *bytesNeeded = 0;
    if (servicesReturned) *servicesReturned = 0;
    if (!e) return fail(ERROR_INVALID_HANDLE);
    if (!(e->access & SC_MANAGER_ENUMERATE_SERVICE)) return fail(ERROR_ACCESS_DENIED);
    QList<EnumServiceStatus> found;
    quint64 bytes = 0;
    if (const simnet::WmiClass* all = e->computer->services()) {
        for (const simnet::InstancePtr& s : all->instances()) {
            if (!wanted(*s, serviceType, serviceState)) continue;
            EnumServiceStatus entry{text(*s, u"Name"), text(*s, u"DisplayName"), statusOf(*s)};
            // Example: "Spooler" with the display name "Print Spooler" takes 36 + 8 + 14 = 58
            // bytes. The sum is 64-bit and is clamped to 32 bits only when reported.
            bytes += 36 + ansiSize(entry.serviceName) + ansiSize(entry.displayName);
            found.append(entry);
        }
    }
    if (resumeHandle) *resumeHandle = 0;
    // All or nothing: a short or missing buffer returns no service at all, while an empty result
    // succeeds whatever the buffer.
    if (!found.isEmpty() && (!services || bufSize < bytes)) {
        if (bytesNeeded) *bytesNeeded = quint32(qMin<quint64>(bytes, 0xFFFFFFFFu));
        return fail(ERROR_MORE_DATA);
    }
    if (services) *services = found;
    if (servicesReturned) *servicesReturned = quint32(found.size());
    lastError = ERROR_SUCCESS;
    return true;
}

SC_HANDLE OpenService(SC_HANDLE manager, const QString& serviceName, quint32 desiredAccess) {
    const HandleEntry* e = entry(manager, false);
    if (!e) {
        lastError = ERROR_INVALID_HANDLE;
        return 0;
    }
    if (serviceName.isEmpty()) {
        lastError = ERROR_INVALID_NAME;
        return 0;
    }
    const simnet::WmiClass* services = e->computer->services();
    const int i = services ? ServiceControl::find(*services, serviceName) : -1;
    if (i < 0) {
        lastError = ERROR_SERVICE_DOES_NOT_EXIST;
        return 0;
    }
    lastError = ERROR_SUCCESS;
    return newHandle(
        HandleEntry{true, e->network, e->computer, text(services->at(i), u"Name"), desiredAccess});
}

bool QueryServiceStatus(SC_HANDLE service, ServiceStatus* status) {
    const HandleEntry* e = entry(service, true);
    if (!e) return fail(ERROR_INVALID_HANDLE);
    const simnet::Instance* s = serviceOf(*e);
    // A service removed from the computer since OpenService gives 1060.
    if (!s) return fail(ERROR_SERVICE_DOES_NOT_EXIST);
    // A null status still succeeds, writing nothing.
    if (status) *status = statusOf(*s);
    lastError = ERROR_SUCCESS;
    return true;
}

bool QueryServiceConfig(SC_HANDLE service, ServiceConfig* config, quint32 bufSize,
                        quint32* bytesNeeded) {
    const HandleEntry* e = entry(service, true);
    if (bytesNeeded) *bytesNeeded = 0;
    if (!e) return fail(ERROR_INVALID_HANDLE);
    const simnet::Instance* s = serviceOf(*e);
    if (!s) return fail(ERROR_SERVICE_DOES_NOT_EXIST);
    ServiceConfig c;
    c.serviceType = ServiceControl::serviceTypeCode(text(*s, u"ServiceType"));
    c.startType = ServiceControl::startTypeCode(text(*s, u"StartMode"));
    c.errorControl = errorControl(text(*s, u"ErrorControl"));
    c.binaryPathName = text(*s, u"PathName");
    const QVariant* tag = s->find(u"TagId");
    c.tagId = tag ? tag->toUInt() : 0;
    c.serviceStartName = text(*s, u"StartName");
    c.displayName = text(*s, u"DisplayName");
    // Dependencies are a double-NUL-ended list: one NUL more than an empty string.
    const quint32 bytes = 36 + ansiSize(c.binaryPathName) + ansiSize(c.loadOrderGroup) +
                          ansiSize(c.dependencies) + 1 + ansiSize(c.serviceStartName) +
                          ansiSize(c.displayName);
    // With every string empty the size is 36 + 1 + 1 + 2 + 1 + 1 = 42; a null config is refused
    // like a short buffer and reports that size.
    if (!config || bufSize < bytes) {
        if (bytesNeeded) *bytesNeeded = bytes;
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    *config = c;
    lastError = ERROR_SUCCESS;
    return true;
}

bool CloseServiceHandle(SC_HANDLE handle) {
    // Closing a manager handle leaves its service handles open, since each holds its own network
    // reference and computer.
    if (!handles().remove(handle)) return fail(ERROR_INVALID_HANDLE);
    lastError = ERROR_SUCCESS;
    return true;
}

// The code set by the last call on the calling thread.
quint32 GetLastError() {
    return lastError;
}

} // namespace scm
