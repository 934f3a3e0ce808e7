#pragma once

#include "discovery/DiscoveryChoice.h"

// The eight discovery-mode dialogs, each a row of ChoiceTable under its own window name, so that
// its inventory window finds it by that name.
namespace discovery {

// Registers the eight with ui::Dialogs under their window names.
void registerChoiceDialogs();

// The local accounts and groups inventory's discovery-mode dialog.
class FullInvUser_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvUser_Choice)
public:
    explicit FullInvUser_Choice(QWidget* parent = nullptr);
};

// The disk inventory's discovery-mode dialog.
class FullInvDisk_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvDisk_Choice)
public:
    explicit FullInvDisk_Choice(QWidget* parent = nullptr);
};

// The hardware inventory's discovery-mode dialog.
class FullInvHardware_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvHardware_Choice)
public:
    explicit FullInvHardware_Choice(QWidget* parent = nullptr);
};

// The software inventory's discovery-mode dialog.
class FullInvSoft_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoft_Choice)
public:
    explicit FullInvSoft_Choice(QWidget* parent = nullptr);
};

// The scheduled job inventory's discovery-mode dialog.
class FullInvSchedJob_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSchedJob_Choice)
public:
    explicit FullInvSchedJob_Choice(QWidget* parent = nullptr);
};

// The operating-system inventory's discovery-mode dialog.
class FullInvOS_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvOS_Choice)
public:
    explicit FullInvOS_Choice(QWidget* parent = nullptr);
};

// The registry software inventory's discovery-mode dialog.
class FullInvSoftReg_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoftReg_Choice)
public:
    explicit FullInvSoftReg_Choice(QWidget* parent = nullptr);
};

// The policy inventory's discovery-mode dialog.
class FullInvRSOP_Choice final : public DiscoveryChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvRSOP_Choice)
public:
    explicit FullInvRSOP_Choice(QWidget* parent = nullptr);
};

} // namespace discovery
