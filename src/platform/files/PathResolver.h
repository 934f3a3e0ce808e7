#pragma once

#include <QString>

namespace files {

// Joins base and a Windows-style relative path ("\Inventory\Software\x.log"), turning
// backslashes into separators and matching each existing component without regard to case,
// as Windows does. Components that do not exist are kept as written.
QString resolvePath(const QString& base, const QString& windowsPath);

// True when a name from outside may be used as one file-name component: not empty, no
// separator or control character (NUL, line breaks, TAB and the rest), and not "." or "..".
bool isSafeComponent(const QString& name);

} // namespace files
