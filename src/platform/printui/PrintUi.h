#pragma once

#include "platform/printui/PrintUiOutcome.h"

#include <QStringList>

// The printer user interface (rundll32 printui.dll,PrintUIEntry) over the simulated network.
// It takes the arguments as a list, never a command string, and records each run in
// simnet::network().commandLog() under the program "rundll32".
//
// arguments[0] is "printui.dll,PrintUIEntry"; then one of
//   /p  /n <printer>                 the printer's properties
//   /Xg /n <printer>                 the printer's settings
//   /Xs /n <printer> status <verb>   verb Pause or Resume, in any case
//   /s  /t<n> /n <\\server>          the print server's properties
// A printer is "\\server\name"; a name without the leading "\\" is a printer of this
// workstation. Status changes reach every connection to the same queue.
namespace printui {

inline constexpr int ErrorInvalidParameter = 87;
inline constexpr int ErrorAccessDenied = 5;
inline constexpr int ErrorRpcUnavailable = 1722;
inline constexpr int ErrorInvalidPrinterName = 1801;

PrintUiOutcome run(const QStringList& arguments);

// Windows' text for the codes above.
QString errorText(int code);

} // namespace printui
