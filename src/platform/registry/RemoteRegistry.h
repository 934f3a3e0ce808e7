#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// The remote registry API over the simulated network. Every call runs under the workstation's
// own logon (a remote registry call never takes typed credentials) and returns a Windows error
// code: 0 success, 2 not found, 5 access denied, 53 the network path was not found (the
// computer does not answer or is unknown).
namespace registry {

using HKEY = std::int32_t; // an open key; 0 is none

inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY(0x80000000);
inline constexpr HKEY HKEY_CURRENT_USER = HKEY(0x80000001);
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY(0x80000002);
inline constexpr HKEY HKEY_USERS = HKEY(0x80000003);

inline constexpr int REG_NONE = 0;
inline constexpr int REG_SZ = 1;
inline constexpr int REG_EXPAND_SZ = 2;
inline constexpr int REG_BINARY = 3;
inline constexpr int REG_DWORD = 4;
inline constexpr int REG_MULTI_SZ = 7;
inline constexpr int REG_QWORD = 11;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_BAD_NETPATH = 53;
inline constexpr long ERROR_NO_SYSTEM_RESOURCES = 1450; // the table of open keys is full

// Open keys are bounded: a caller that never closes its keys is refused, not fed memory.
inline constexpr int maxOpenKeys = 4096;
qsizetype openKeyCount();

// Connects to a predefined hive of a computer ("" or "\\\\name" or a name or address).
// A "connect" fault of the computer with "class": "registry" refuses the connection after
// its "after" successful ones, with its "error" (53 when none).
long RegConnectRegistry(const QString& machine, HKEY hive, HKEY& result);
// Opens a subkey below an open key (backslash-separated path, case-free).
long RegOpenKey(HKEY key, const QString& subKey, HKEY& result);
// A value's type and data (text for REG_SZ / REG_EXPAND_SZ, a number for REG_DWORD...).
// 2 when the value does not exist.
// Data: REG_SZ and REG_EXPAND_SZ a QString (unexpanded, NULs kept), REG_DWORD a quint32,
// REG_QWORD a quint64, REG_MULTI_SZ a QStringList, anything else a QByteArray. Names and
// texts pass through the ANSI code page: a character it lacks arrives as "?".
long RegQueryValueEx(HKEY key, const QString& valueName, int& type, QVariant& data);
long RegCloseKey(HKEY key);

// ReadRegistryString: opens `subKey` below `key`, reads `valueName`; `value` holds the text up
// to its first NUL when it is a REG_SZ read with success, and is invalid (unset) otherwise;
// `status` is 0 when the last query succeeded, 1 otherwise. The subkey is closed again.
struct RegistryString {
    QVariant value;
    int status = 1;
};
RegistryString ReadRegistryString(HKEY key, const QString& subKey, const QString& valueName);

} // namespace registry
