/*
 * Gives each of the eight scanner window classes its configuration row. Each constructor looks up
 * the row stored under its own class name through rowOf and passes it to the IPScanner base.
 */
#include "discovery/ScannerWindows.h"

namespace discovery {

namespace {

// Looks the name up with findScannerWindow. A missing row trips the debug assertion; without
// assertions it falls back to the first row of scannerWindows() rather than dereferencing null.
const ScannerWindowRow& rowOf(const char* window) {
    const ScannerWindowRow* row = findScannerWindow(QString::fromLatin1(window));
    Q_ASSERT(row);
    return row ? *row : scannerWindows().front();
}

} // namespace

FullInvDisk_IPbrowser::FullInvDisk_IPbrowser() : IPScanner(rowOf("FullInvDisk_IPbrowser")) {}
FullInvSoftReg_IPbrowser::FullInvSoftReg_IPbrowser()
    : IPScanner(rowOf("FullInvSoftReg_IPbrowser")) {}
FullInvRSOP_IPbrowser::FullInvRSOP_IPbrowser() : IPScanner(rowOf("FullInvRSOP_IPbrowser")) {}
FullInvUser_IPbrowser::FullInvUser_IPbrowser() : IPScanner(rowOf("FullInvUser_IPbrowser")) {}
FullInvSoft_IPBrowser::FullInvSoft_IPBrowser() : IPScanner(rowOf("FullInvSoft_IPBrowser")) {}
FullInvSchedJob_IPBrowser::FullInvSchedJob_IPBrowser()
    : IPScanner(rowOf("FullInvSchedJob_IPBrowser")) {}
FullInvOS_IPBrowser::FullInvOS_IPBrowser() : IPScanner(rowOf("FullInvOS_IPBrowser")) {}
FullInvHardware_IPBrowser::FullInvHardware_IPBrowser()
    : IPScanner(rowOf("FullInvHardware_IPBrowser")) {}

} // namespace discovery
