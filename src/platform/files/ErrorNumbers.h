#pragma once

#include <QString>

namespace files {

// The run-time error numbers the windows show ("Error Number 61 Disk full", "System Error N° 13")
// and their texts, in one table so that one failure gets one number and one text everywhere.

// The text of a run-time error number ("Type mismatch" for 13); empty for a number it has none for.
QString errorDescription(qint64 number);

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
