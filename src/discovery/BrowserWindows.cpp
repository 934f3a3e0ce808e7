/*
 * Gives each of the eight browser classes its BrowserTable row, looked up by the class's own
 * window name when the class is built.
 */
#include "discovery/BrowserWindows.h"

namespace discovery {

namespace {

// A name missing from the table trips the assertion in debug builds and otherwise falls back to
// the table's first row, the user accounts one.
const BrowserWindowRow& rowOf(const char* window) {
    const BrowserWindowRow* row = findBrowserWindow(QString::fromLatin1(window));
    Q_ASSERT(row);
    return row ? *row : browserWindows().front();
}

} // namespace

FullInvUser_Browser::FullInvUser_Browser() : DomainBrowser(rowOf("FullInvUser_Browser")) {}
FullInvDisk_Browser::FullInvDisk_Browser() : DomainBrowser(rowOf("FullInvDisk_Browser")) {}
FullInvHardware_Browser::FullInvHardware_Browser()
    : DomainBrowser(rowOf("FullInvHardware_Browser")) {}
FullInvSoft_Browser::FullInvSoft_Browser() : DomainBrowser(rowOf("FullInvSoft_Browser")) {}
FullInvSchedJob_Browser::FullInvSchedJob_Browser()
    : DomainBrowser(rowOf("FullInvSchedJob_Browser")) {}
FullInvOS_Browser::FullInvOS_Browser() : DomainBrowser(rowOf("FullInvOS_Browser")) {}
FullInvSoftReg_Browser::FullInvSoftReg_Browser() : DomainBrowser(rowOf("FullInvSoftReg_Browser")) {}
FullInvRSOP_Browser::FullInvRSOP_Browser() : DomainBrowser(rowOf("FullInvRSOP_Browser")) {}

} // namespace discovery
