#pragma once

#include <QString>

// The sc command stand-in: "sc \\server start|stop service" with each part a separate
// argument, never a command string, so a name with blanks, quotes or ";" is one name.
namespace scm {

// Starts or stops the service on the simulated computer (server "" or with a leading "\\"
// allowed) and returns what sc's exit code would be: 0 done, 1060 no such service, 1056
// already running, 1062 not active, 1058 disabled, 1061 cannot accept the control, 5 access
// denied, 1722 computer not reachable, 1639 unknown verb. The run is recorded in the
// network's commandLog() as program "sc.exe" with its arguments.
int runSc(const QString& server, const QString& verb, const QString& service);

} // namespace scm
