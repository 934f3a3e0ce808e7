#pragma once

#include <QtGlobal>

// Status codes of the performance-data stand-in, as the Performance Data Helper returns them.
namespace pdh {

inline constexpr quint32 ERROR_SUCCESS = 0;
inline constexpr quint32 PDH_CSTATUS_VALID_DATA = 0;
inline constexpr quint32 PDH_CSTATUS_NEW_DATA = 1;
inline constexpr quint32 PDH_CSTATUS_NO_MACHINE = 0x800007D0;
inline constexpr quint32 PDH_CSTATUS_NO_INSTANCE = 0x800007D1;
inline constexpr quint32 PDH_NO_DATA = 0x800007D5;
inline constexpr quint32 PDH_CSTATUS_NO_OBJECT = 0xC0000BB8;
inline constexpr quint32 PDH_CSTATUS_NO_COUNTER = 0xC0000BB9;
inline constexpr quint32 PDH_CSTATUS_INVALID_DATA = 0xC0000BBA;
inline constexpr quint32 PDH_MEMORY_ALLOCATION_FAILURE = 0xC0000BBB;
inline constexpr quint32 PDH_INVALID_HANDLE = 0xC0000BBC;
inline constexpr quint32 PDH_CSTATUS_BAD_COUNTERNAME = 0xC0000BC0;
inline constexpr quint32 PDH_INVALID_DATA = 0xC0000BC6;

// Valid or new data: the value may be shown.
constexpr bool isValid(quint32 status) {
    return status == PDH_CSTATUS_VALID_DATA || status == PDH_CSTATUS_NEW_DATA;
}

} // namespace pdh
