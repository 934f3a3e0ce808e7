#pragma once

#include "platform/scm/ScmTypes.h"

#include <QList>
#include <QString>

// The service control manager calls over the simulated network's services (the same list as
// WMI's Win32_Service), always under the workstation's own logon. Calls return false or a
// null handle on failure and set the last error (GetLastError()), as the Windows calls do:
// unknown or silent computer 1722, logon refused by the computer (currentLogon false) 5,
// unknown service 1060, bad handle 6, buffer too small 234 (listing) or 122 (configuration).
namespace scm {

// An empty machine name is the local computer (the workstation's own entry of the network).
SC_HANDLE OpenSCManager(const QString& machineName, quint32 desiredAccess);

// Lists services of the type (SERVICE_WIN32...) in the state filter (SERVICE_ACTIVE: not
// stopped; SERVICE_STATE_ALL), in the file's order. Sizes are counted as the ANSI buffer
// would hold them: 36 bytes per entry plus both names with their NULs. services null or
// bufSize smaller than needed: false, error 234, *bytesNeeded set, nothing returned. No
// service in the filter: true with none returned (error 0), whatever the buffer.
bool EnumServicesStatus(SC_HANDLE manager, quint32 serviceType, quint32 serviceState,
                        QList<EnumServiceStatus>* services, quint32 bufSize, quint32* bytesNeeded,
                        quint32* servicesReturned, quint32* resumeHandle);

// The service by its name (any case, not trimmed: "" is 123, " Spooler" is 1060).
SC_HANDLE OpenService(SC_HANDLE manager, const QString& serviceName, quint32 desiredAccess);
bool QueryServiceStatus(SC_HANDLE service, ServiceStatus* status);
// config null or bufSize smaller than needed: false, error 122, *bytesNeeded set.
bool QueryServiceConfig(SC_HANDLE service, ServiceConfig* config, quint32 bufSize,
                        quint32* bytesNeeded);
bool CloseServiceHandle(SC_HANDLE handle);

quint32 GetLastError();

} // namespace scm
