/*
 * Declares the handle type, constants and structs that the simulated service control manager calls
 * use and the exit codes sc returns; a handle is a plain integer and 0 means none.
 */
#pragma once

#include <QString>

namespace scm {

using SC_HANDLE = quintptr; // 0: no handle

// Access rights and filters passed as the service control manager takes them.
inline constexpr quint32 SC_MANAGER_CONNECT = 0x0001;
// EnumServicesStatus fails with access denied unless this bit was in the access given to
// OpenSCManager.
inline constexpr quint32 SC_MANAGER_ENUMERATE_SERVICE = 0x0004;
inline constexpr quint32 GENERIC_READ = 0x80000000;
inline constexpr quint32 SERVICE_QUERY_CONFIG = 0x0001;
inline constexpr quint32 SERVICE_QUERY_STATUS = 0x0004;
inline constexpr quint32 SERVICE_KERNEL_DRIVER = 0x01;
inline constexpr quint32 SERVICE_FILE_SYSTEM_DRIVER = 0x02;
inline constexpr quint32 SERVICE_WIN32_OWN_PROCESS = 0x10;
inline constexpr quint32 SERVICE_WIN32_SHARE_PROCESS = 0x20;
// The OR of the two process types (0x10 | 0x20), so it matches services of either kind.
inline constexpr quint32 SERVICE_WIN32 = 0x30;
inline constexpr quint32 SERVICE_ACTIVE = 1;
inline constexpr quint32 SERVICE_INACTIVE = 2;
// The OR of SERVICE_ACTIVE and SERVICE_INACTIVE; the enumeration's filter lets every state through
// for any value other than 1 or 2.
inline constexpr quint32 SERVICE_STATE_ALL = 3;

// Current states.
inline constexpr quint32 SERVICE_STOPPED = 1;
// Only SERVICE_STOPPED counts as inactive when enumerating; every pending or paused state counts
// as active.
inline constexpr quint32 SERVICE_START_PENDING = 2;
inline constexpr quint32 SERVICE_STOP_PENDING = 3;
inline constexpr quint32 SERVICE_RUNNING = 4;
inline constexpr quint32 SERVICE_CONTINUE_PENDING = 5;
inline constexpr quint32 SERVICE_PAUSE_PENDING = 6;
inline constexpr quint32 SERVICE_PAUSED = 7;

// Last-error codes the calls set.
inline constexpr quint32 ERROR_SUCCESS = 0;
inline constexpr quint32 ERROR_ACCESS_DENIED = 5;
inline constexpr quint32 ERROR_INVALID_HANDLE = 6;
inline constexpr quint32 ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr quint32 ERROR_INVALID_NAME = 123;
inline constexpr quint32 ERROR_MORE_DATA = 234;
inline constexpr quint32 ERROR_DEPENDENT_SERVICES_RUNNING = 1051;
inline constexpr quint32 ERROR_SERVICE_REQUEST_TIMEOUT = 1053;
inline constexpr quint32 ERROR_SERVICE_ALREADY_RUNNING = 1056;
inline constexpr quint32 ERROR_SERVICE_DISABLED = 1058;
inline constexpr quint32 ERROR_SERVICE_DOES_NOT_EXIST = 1060;
inline constexpr quint32 ERROR_SERVICE_CANNOT_ACCEPT_CTRL = 1061;
inline constexpr quint32 ERROR_SERVICE_NOT_ACTIVE = 1062;
inline constexpr quint32 ERROR_INVALID_COMMAND_LINE = 1639;
inline constexpr quint32 RPC_S_SERVER_UNAVAILABLE = 1722;

// SERVICE_STATUS.
struct ServiceStatus {
    // statusOf fills only the type, current state, controls accepted and Win32 exit code; the
    // other fields stay 0.
    quint32 serviceType = 0;
    quint32 currentState = 0;
    quint32 controlsAccepted = 0;
    quint32 win32ExitCode = 0;
    quint32 serviceSpecificExitCode = 0;
    quint32 checkPoint = 0;
    quint32 waitHint = 0;
};

// ENUM_SERVICE_STATUS: 36 bytes in the buffer plus its two names (ANSI, NUL-ended).
struct EnumServiceStatus {
    QString serviceName;
    QString displayName;
    ServiceStatus status;
};

// QUERY_SERVICE_CONFIG: 36 bytes plus its strings.
struct ServiceConfig {
    quint32 serviceType = 0;
    quint32 startType = 0;
    // 1 is the index of "Normal" among Ignore, Normal, Severe and Critical, and also the value
    // errorControl gives any unknown word.
    quint32 errorControl = 1;
    QString binaryPathName;
    // QueryServiceConfig never fills loadOrderGroup or dependencies, so they stay empty.
    QString loadOrderGroup;
    quint32 tagId = 0;
    QString dependencies;
    QString serviceStartName;
    QString displayName;
};

} // namespace scm
