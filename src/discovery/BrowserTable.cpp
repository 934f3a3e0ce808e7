/*
 * Holds the eight domain-browser rows in one static list built on first use, each filled from its
 * owner name by row(), and finds a row by its window name with a linear search.
 */
#include "discovery/BrowserTable.h"

namespace discovery {

namespace {

// The window name is the owner plus "_Browser" and the title is "Browse network - " plus what;
// every row that leaves dayList true shares the thirteen day counts from 1 to 120.
BrowserWindowRow row(const char* owner, const char* caption, const char* what, const char* folder,
                     bool dayList = true) {
    static const QStringList days = {
        QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
        QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("15"),
        QStringLiteral("21"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"),
        QStringLiteral("120")};
    BrowserWindowRow r;
    r.owner = QString::fromLatin1(owner);
    r.window = r.owner + QStringLiteral("_Browser");
    r.caption = QString::fromLatin1(caption);
    r.title = QStringLiteral("Browse network - ") + QString::fromLatin1(what);
    r.folder = QString::fromLatin1(folder);
    if (dayList) r.elapsedDays = days;
    return r;
}

} // namespace

const QList<BrowserWindowRow>& browserWindows() {
    // Only the RSOP row passes dayList false, so its elapsedDays stays empty; captions keep their
    // blanks and letter case as given.
    static const QList<BrowserWindowRow> rows = {
        row("FullInvUser", "Windows browser", "Users & groups", "LocalAccount"),
        row("FullInvDisk", " Windows Browser", "Disk", "DiskInfo"),
        row("FullInvHardware", " Windows Browser", "Hardware", "Hardware"),
        row("FullInvSoft", " Windows browser", "Softwares", "Software"),
        row("FullInvSchedJob", " Windows browser", "AT Scheduler", "SchedJob"),
        row("FullInvOS", " Windows Browser ", "Operating system", "OperatingSystem"),
        row("FullInvSoftReg", " Windows Browser", "Registry Softwares", "SoftwareReg"),
        row("FullInvRSOP", " Windows Browser", "RSOP", "RsopRights", false),
    };
    return rows;
}

const BrowserWindowRow* findBrowserWindow(const QString& window) {
    for (const BrowserWindowRow& r : browserWindows()) {
        // The pointer points into the function-local static list, so it stays valid for the rest
        // of the run.
        if (r.window == window) return &r;
    }
    return nullptr;
}

} // namespace discovery
