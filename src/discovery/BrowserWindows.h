#pragma once

#include "discovery/DomainBrowser.h"

// The eight domain browsers, each a row of BrowserTable under its own window name, so that its
// inventory window finds it by that name.
namespace discovery {

// The local accounts and groups inventory's domain browser.
class FullInvUser_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvUser_Browser)
public:
    FullInvUser_Browser();
};

// The disk inventory's domain browser.
class FullInvDisk_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvDisk_Browser)
public:
    FullInvDisk_Browser();
};

// The hardware inventory's domain browser.
class FullInvHardware_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvHardware_Browser)
public:
    FullInvHardware_Browser();
};

// The software inventory's domain browser.
class FullInvSoft_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoft_Browser)
public:
    FullInvSoft_Browser();
};

// The scheduled job inventory's domain browser.
class FullInvSchedJob_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSchedJob_Browser)
public:
    FullInvSchedJob_Browser();
};

// The operating-system inventory's domain browser.
class FullInvOS_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvOS_Browser)
public:
    FullInvOS_Browser();
};

// The registry software inventory's domain browser.
class FullInvSoftReg_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoftReg_Browser)
public:
    FullInvSoftReg_Browser();
};

// The policy inventory's domain browser.
class FullInvRSOP_Browser final : public DomainBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvRSOP_Browser)
public:
    FullInvRSOP_Browser();
};

} // namespace discovery
