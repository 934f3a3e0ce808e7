#pragma once

#include <QString>

// The Windows version a scanner shows for a computer it found: "CurrentVersion" of the NT
// version key in the computer's remote registry, under the administrator's own logon.
namespace discovery::RemoteVersion {

struct Reading {
    bool connected = false;  // ConnectStatus
    bool keyPresent = false; // KeyPresent
    int keyResult = 0;       // retour: the result of opening the version key
    // resKey: the value read; "" when it is missing, unreadable or not a string; "No Access"
    // when the registry was not asked or not reached; "No Information" without the key.
    QString version;
};

// The version step of one computer, connecting by `machine` as the row writes it (an address
// or a computer name) when `readRegistry` (CheckReadReg ticked). The connection is closed
// again before it returns.
Reading read(const QString& machine, bool readRegistry);

// The operating-system name of a version text; "No Information" for any text not in the table.
QString systemName(const QString& version);

} // namespace discovery::RemoteVersion
