#pragma once

#include <QString>

// This machine's own facts, as the splash shows them.
namespace autres_fcts {

// The host name up to its first dot.
QString GetComputerNameText();
// Linux has no Windows folders; the nearest places are used: the system folder (system32's
// programs and libraries) is /usr/bin, the Windows folder (the system's own tree) is /usr.
QString GetSystemFolder();
QString GetWindowsFolder();

} // namespace autres_fcts
