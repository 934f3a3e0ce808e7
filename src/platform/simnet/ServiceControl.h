#pragma once

#include "platform/simnet/WmiClass.h"

#include <QString>

// Starting and stopping a simulated service: the one logic behind WMI's Win32_Service
// methods, the service control manager and the sc stand-in. AcceptStop and AcceptPause follow
// the state: false once stopped, what the service takes when running once started.
namespace simnet::ServiceControl {

enum class Outcome {
    Done,
    AlreadyRunning, // start of a service that is not stopped
    NotActive,      // stop of a stopped service
    Disabled,       // start of a disabled service
    CannotAccept,   // stop of a service that does not accept it (AcceptStop false)
};

// Index of the service by name without regard to case; -1 when none.
int find(const WmiClass& services, const QString& name);
Outcome start(WmiClass& services, int index);
Outcome stop(WmiClass& services, int index);

// SERVICE_STATUS and QUERY_SERVICE_CONFIG codes of the WMI words.
quint32 stateCode(const QString& state);             // "Running" -> 4 (SERVICE_RUNNING)
quint32 startTypeCode(const QString& startMode);     // "Auto" -> 2 (SERVICE_AUTO_START)
quint32 serviceTypeCode(const QString& serviceType); // "Own Process" -> 0x10
quint32 controlsAccepted(const Instance& service);   // from AcceptStop / AcceptPause

} // namespace simnet::ServiceControl
