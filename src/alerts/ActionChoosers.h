#pragma once

#include "alerts/ActionChooser.h"

// The five action choosers, each a row of the chooser table under its own window name, so
// that the pickers find them by that name.
namespace alerts {

// Actions for a service, opened by the service picker and the service console.
class SelectServicesAlerts final : public ActionChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectServicesAlerts)
public:
    SelectServicesAlerts();
};

// Actions for a performance counter, opened by the counter picker.
class SelectPerfmonsAlerts final : public ActionChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectPerfmonsAlerts)
public:
    SelectPerfmonsAlerts();
};

// Actions for a printer, opened by the printer picker.
class SelectPrintersAlerts final : public ActionChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectPrintersAlerts)
public:
    SelectPrintersAlerts();
};

// Actions for a process, opened by the process picker.
class SelectProcessesAlerts final : public ActionChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectProcessesAlerts)
public:
    SelectProcessesAlerts();
};

// Actions for a share, opened by the share picker.
class SelectSharesAlerts final : public ActionChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectSharesAlerts)
public:
    SelectSharesAlerts();
};

} // namespace alerts
