#pragma once

#include "discovery/DiscoveryChoice.h"

// The eight discovery-mode dialogs, each a row of ChoiceTable under its own window name, so that
// its inventory window finds it by that name.
namespace discovery {

// The local accounts and groups inventory's discovery-mode dialog.
class FullInvUser_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvUser_Choice)
public:
    FullInvUser_Choice();
};

// The disk inventory's discovery-mode dialog.
class FullInvDisk_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvDisk_Choice)
public:
    FullInvDisk_Choice();
};

// The hardware inventory's discovery-mode dialog.
class FullInvHardware_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvHardware_Choice)
public:
    FullInvHardware_Choice();
};

// The software inventory's discovery-mode dialog.
class FullInvSoft_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoft_Choice)
public:
    FullInvSoft_Choice();
};

// The scheduled job inventory's discovery-mode dialog.
class FullInvSchedJob_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSchedJob_Choice)
public:
    FullInvSchedJob_Choice();
};

// The operating-system inventory's discovery-mode dialog.
class FullInvOS_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvOS_Choice)
public:
    FullInvOS_Choice();
};

// The registry software inventory's discovery-mode dialog.
class FullInvSoftReg_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoftReg_Choice)
public:
    FullInvSoftReg_Choice();
};

// The policy inventory's discovery-mode dialog.
class FullInvRSOP_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvRSOP_Choice)
public:
    FullInvRSOP_Choice();
};

} // namespace discovery
