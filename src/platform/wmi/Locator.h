#pragma once

#include "platform/wmi/Services.h"

#include <QString>

namespace wmi {

// The scripting locator (SWbemLocator) over the simulated network (simnet::network()).
class Locator {
public:
    // Connects to a computer of the network:
    // - server: the computer's name (any case), its address or a reverse name; "", ".",
    //   "localhost", "127.0.0.1" and the workstation's name are the workstation's own entry.
    //   Unknown, not answering, or refused by a connect fault: 0x800706BA "The RPC server is
    //   unavailable." (a connect fault may name another error).
    // - nameSpace: "" is root\cimv2; missing: 0x8004100E "Invalid namespace".
    // - user "" (with password ""): the current logon, accepted when the computer's
    //   currentLogon is true. Otherwise "DOMAIN\user" (or "\user", "user": the computer's
    //   domain, then its local accounts) checked against the SHA-256 of the password.
    //   Refused: 0x80070005 "Access is denied.". A user given for the local computer:
    //   0x80041064, as Windows refuses credentials on local connections.
    Services ConnectServer(const QString& server = {}, const QString& nameSpace = {},
                           const QString& user = {}, const QString& password = {},
                           const QString& locale = {}, const QString& authority = {},
                           int securityFlags = 0) const;
};

} // namespace wmi
