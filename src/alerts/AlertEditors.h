#pragma once

#include "alerts/AlertEditor.h"

// The 24 alert editors, each a row of the editor table under its own window name, so that its
// chooser finds it by that name.
namespace alerts {

// The e-mail alert editor for a service.
class CreateServicesSMTPalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateServicesSMTPalert)
public:
    CreateServicesSMTPalert();
};

// The e-mail alert editor for a performance counter.
class CreatePerfmonSMTPalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePerfmonSMTPalert)
public:
    CreatePerfmonSMTPalert();
};

// The e-mail alert editor for a socket.
class CreateSocketSMTPAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateSocketSMTPAlert)
public:
    CreateSocketSMTPAlert();
};

// The e-mail alert editor for a share.
class CreateShareSMTPAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateShareSMTPAlert)
public:
    CreateShareSMTPAlert();
};

// The e-mail alert editor for a printer.
class CreatePrinterSMTPAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePrinterSMTPAlert)
public:
    CreatePrinterSMTPAlert();
};

// The e-mail alert editor for a process.
class CreateProcessSMTPAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateProcessSMTPAlert)
public:
    CreateProcessSMTPAlert();
};

// The network-message alert editor for a service.
class CreateServicesNETSENDalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateServicesNETSENDalert)
public:
    CreateServicesNETSENDalert();
};

// The network-message alert editor for a performance counter.
class CreatePerfmonNETSENDalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePerfmonNETSENDalert)
public:
    CreatePerfmonNETSENDalert();
};

// The network-message alert editor for a socket.
class CreateSocketNETSENDAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateSocketNETSENDAlert)
public:
    CreateSocketNETSENDAlert();
};

// The network-message alert editor for a share.
class CreateShareNETSENDAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateShareNETSENDAlert)
public:
    CreateShareNETSENDAlert();
};

// The network-message alert editor for a printer.
class CreatePrinterNETSENDAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePrinterNETSENDAlert)
public:
    CreatePrinterNETSENDAlert();
};

// The network-message alert editor for a process.
class CreateProcessNETSENDAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateProcessNETSENDAlert)
public:
    CreateProcessNETSENDAlert();
};

// The script alert editor for a service.
class CreateServicesSCRIPTalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateServicesSCRIPTalert)
public:
    CreateServicesSCRIPTalert();
};

// The script alert editor for a performance counter.
class CreatePerfmonSCRIPTalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePerfmonSCRIPTalert)
public:
    CreatePerfmonSCRIPTalert();
};

// The script alert editor for a socket.
class CreateSocketSCRIPTAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateSocketSCRIPTAlert)
public:
    CreateSocketSCRIPTAlert();
};

// The script alert editor for a share.
class CreateShareSCRIPTAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateShareSCRIPTAlert)
public:
    CreateShareSCRIPTAlert();
};

// The script alert editor for a printer.
class CreatePrinterSCRIPTAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePrinterSCRIPTAlert)
public:
    CreatePrinterSCRIPTAlert();
};

// The script alert editor for a process.
class CreateProcessSCRIPTAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateProcessSCRIPTAlert)
public:
    CreateProcessSCRIPTAlert();
};

// The log alert editor for a service.
class CreateServicesLOGalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateServicesLOGalert)
public:
    CreateServicesLOGalert();
};

// The log alert editor for a performance counter.
class CreatePerfmonLOGalert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePerfmonLOGalert)
public:
    CreatePerfmonLOGalert();
};

// The log alert editor for a socket.
class CreateSocketLogAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateSocketLogAlert)
public:
    CreateSocketLogAlert();
};

// The log alert editor for a share.
class CreateShareLogAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateShareLogAlert)
public:
    CreateShareLogAlert();
};

// The log alert editor for a printer.
class CreatePrinterLogAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatePrinterLogAlert)
public:
    CreatePrinterLogAlert();
};

// The log alert editor for a process.
class CreateProcessLogAlert final : public AlertEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateProcessLogAlert)
public:
    CreateProcessLogAlert();
};

} // namespace alerts
