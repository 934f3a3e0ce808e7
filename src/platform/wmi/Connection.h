#pragma once

#include "platform/files/PlatformError.h"
#include "platform/simnet/Network.h"

#include <QString>

#include <memory>

namespace wmi {

// What a Services object and the objects it hands out share: the network it was made on
// (kept alive across a reload) and the computer, namespace and user of the connection.
struct Connection {
    std::shared_ptr<simnet::Network> network;
    simnet::Computer* computer = nullptr;
    QString server;
    QString nameSpace;
    QString user;
    int impersonationLevel = 0;
    int authenticationLevel = 0;
};

// Throws RPC server unavailable once the computer has stopped answering (shut down after the
// connection was made).
void checkAnswering(const Connection& c);

// The error of an injected fault: its own number and text, or the step's usual error.
PlatformError faultError(const simnet::Fault& fault, qint64 usual);

} // namespace wmi
