#pragma once

#include "platform/files/PlatformError.h"

#include <QString>

namespace files {

// The run-time error numbers the windows show ("Error Number 61 Disk full", "System Error N° 13")
// and their texts, in one table so that one failure gets one number and one text everywhere.

// The numbers the program raises itself, by name.
constexpr int kInvalidProcedureCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kDivisionByZero = 11;
constexpr int kTypeMismatch = 13;
constexpr int kBadFileNameOrNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kFileAlreadyExists = 58;
constexpr int kInputPastEndOfFile = 62;
constexpr int kPathFileAccessError = 75;
constexpr int kObjectVariableNotSet = 91;
constexpr int kInvalidUseOfNull = 94;
constexpr int kInvalidPropertyValue = 380;
constexpr int kObjectRequired = 424;
constexpr int kCannotCreateObject = 429;
constexpr int kInvalidPicture = 481;
constexpr int kPrinterError = 482;
constexpr int kNoCurrentRecord = 3021; // the data objects' record cursor
constexpr int kItemNotFound = 3265;

// The text of a run-time error number ("Type mismatch" for 13); empty for a number it has none for.
QString errorDescription(qint64 number);

// The error of that number, with the table's text.
PlatformError runtimeError(qint64 number);

// The number a failed file statement gives for a system error (errno): 76 "Path not found" for a
// missing folder, 61 "Disk full" for a full disk or quota, 75 "Path/File access error" for a
// denied or read-only file or a path that cannot name one (a folder or another file that is not
// a regular file, a loop of links, too long), 67 "Too many files" when no file can be opened,
// 57 "Device I/O error" otherwise.
int fileErrorNumber(int systemError);

// Given where an errno is, though no errno says it: a file that is to be written as a text file
// is a fifo, a device or a socket. 75 "Path/File access error", as for a folder in its place;
// files::systemErrorText says "Not a regular file".
constexpr int kNotRegularFile = 0x10000;

} // namespace files
