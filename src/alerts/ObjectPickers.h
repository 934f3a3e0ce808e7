#pragma once

#include "alerts/ObjectPicker.h"

// The four object pickers, each a row of the picker table under its own window name.
namespace alerts {

// A service of a server, read through WMI; hands over to SelectServicesAlerts.
class WMISelectService final : public ObjectPicker {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WMISelectService)
public:
    WMISelectService();
};

// A process of a server; hands over to SelectProcessesAlerts.
class WMISelectProcess final : public ObjectPicker {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WMISelectProcess)
public:
    WMISelectProcess();
};

// A printer of a server; hands over to SelectPrintersAlerts.
class WMISelectPrinter final : public ObjectPicker {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WMISelectPrinter)
public:
    WMISelectPrinter();
};

// A share of a server; hands over to SelectSharesAlerts.
class WMISelectShare final : public ObjectPicker {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WMISelectShare)
public:
    WMISelectShare();
};

} // namespace alerts
