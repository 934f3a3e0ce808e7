#pragma once

#include "discovery/IPScanner.h"

// The eight scanner windows, each a row of ScannerTable under its own window name, so that
// its inventory window finds it by that name.
namespace discovery {

// The disk inventory's scanner.
class FullInvDisk_IPbrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvDisk_IPbrowser)
public:
    FullInvDisk_IPbrowser();
};

// The registry software inventory's scanner.
class FullInvSoftReg_IPbrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoftReg_IPbrowser)
public:
    FullInvSoftReg_IPbrowser();
};

// The policy inventory's scanner.
class FullInvRSOP_IPbrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvRSOP_IPbrowser)
public:
    FullInvRSOP_IPbrowser();
};

// The local accounts and groups inventory's scanner.
class FullInvUser_IPbrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvUser_IPbrowser)
public:
    FullInvUser_IPbrowser();
};

// The software inventory's scanner.
class FullInvSoft_IPBrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoft_IPBrowser)
public:
    FullInvSoft_IPBrowser();
};

// The scheduled job inventory's scanner.
class FullInvSchedJob_IPBrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSchedJob_IPBrowser)
public:
    FullInvSchedJob_IPBrowser();
};

// The operating-system inventory's scanner.
class FullInvOS_IPBrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvOS_IPBrowser)
public:
    FullInvOS_IPBrowser();
};

// The hardware inventory's scanner.
class FullInvHardware_IPBrowser final : public IPScanner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvHardware_IPBrowser)
public:
    FullInvHardware_IPBrowser();
};

} // namespace discovery
