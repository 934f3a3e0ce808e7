/*
 * Builds, once, the fixed table of scanner windows and the two echo profiles they point at, and
 * finds a row by window name. A full row derives its title and caption from one word and takes its
 * Label2 caption and login text as given. A copy row takes caption and title verbatim, its own
 * client size and caption-less credential labels, with a fixed login text. Rows hold profiles by
 * pointer, which stays valid because both profiles are function-local statics.
 */
#include "discovery/ScannerTable.h"

#include <QStringList>

namespace discovery {

const ScannerProfile& fullProfile() {
    // Field order follows ScannerProfile: echo data, a 128 ms timeout, then logging every echo,
    // hiding the main side menu and showing the address-to-name label.
    static const ScannerProfile p{QByteArrayLiteral("ping"), 128, true, true, true};
    return p;
}

const ScannerProfile& copyProfile() {
    static const ScannerProfile p{QByteArrayLiteral("Echo this string of data"), 200, false, false,
                                  false};
    return p;
}

namespace {

ScannerWindowRow full(const char* window, const char* owner, const char* what, const char* folder,
                      const char* label2, const char* login) {
    ScannerWindowRow r;
    r.window = QString::fromLatin1(window);
    r.owner = QString::fromLatin1(owner);
    r.title = QStringLiteral("IP Browser - ") + QString::fromLatin1(what);
    // The caption is the title behind one blank, e.g. "Disk" gives " IP Browser - Disk".
    r.caption = QLatin1Char(' ') + r.title;
    r.folder = QString::fromLatin1(folder);
    r.profile = &fullProfile();
    // Full rows list Label2 alone; its caption is kept as passed, leading blank included.
    r.credentialLabels = {{QStringLiteral("Label2"), QString::fromLatin1(label2)}};
    r.loginText = QString::fromLatin1(login);
    return r;
}

ScannerWindowRow copy(const char* window, const char* owner, const char* caption, const char* title,
                      const char* folder, int width, int height, QStringList captionless) {
    ScannerWindowRow r;
    r.window = QString::fromLatin1(window);
    r.owner = QString::fromLatin1(owner);
    r.caption = QString::fromLatin1(caption);
    r.title = QString::fromLatin1(title);
    r.folder = QString::fromLatin1(folder);
    r.profile = &copyProfile();
    r.widthTwips = width;
    r.heightTwips = height;
    // Each named label gets an empty caption.
    for (const QString& name : captionless)
        r.credentialLabels.append({name, QString()});
    r.loginText = QStringLiteral("SQL Login");
    return r;
}

QList<ScannerWindowRow> build() {
    QList<ScannerWindowRow> rows;
    rows << full("FullInvDisk_IPbrowser", "FullInvDisk", "Disk", "DiskInfo", " SQL Login",
                 " SQL Login");
    rows << full("FullInvSoftReg_IPbrowser", "FullInvSoftReg", "Registry Softwares", "SoftwareReg",
                 "", "SQL Login");
    rows << full("FullInvRSOP_IPbrowser", "FullInvRSOP", "RSOP", "RsopRights", " SQL Login",
                 " SQL Login");

    // The only row that shows Image1 in place of the default image.
    ScannerWindowRow user =
        copy("FullInvUser_IPbrowser", "FullInvUser", " IP Browser", "IP Browser - Users & groups",
             "LocalAccount", 12960, 9900, {QStringLiteral("Label2")});
    user.image = QStringLiteral("Image1");
    rows << user;
    ScannerWindowRow soft = copy("FullInvSoft_IPBrowser", "FullInvSoft", "IP Browser",
                                 "IP Browser - Softwares", "Software", 11625, 10320, {});
    // Only this row overrides the panel names and restyles them.
    soft.headerPanel = QStringLiteral("xpPanelH");
    soft.bottomPanel = QStringLiteral("xpPanelB");
    soft.restylesPanels = true;
    rows << soft;
    rows << copy("FullInvSchedJob_IPBrowser", "FullInvSchedJob", "IP Browser ",
                 "IP Browser - AT Scheduler", "Schedjob", 11520, 10080,
                 {QStringLiteral("Label2"), QStringLiteral("Label9")});
    rows << copy("FullInvOS_IPBrowser", "FullInvOS", "IP Browser", "IP Browser - Operating system",
                 "OperatingSystem", 13095, 10455, {});
    rows << copy("FullInvHardware_IPBrowser", "FullInvHardware", " IP Browser",
                 "IP Browser - Hardware", "Hardware", 13020, 10170, {QStringLiteral("Label2")});
    return rows;
}

} // namespace

const QList<ScannerWindowRow>& scannerWindows() {
    // Built on the first call; the rows then keep their addresses, so findScannerWindow can hand
    // out pointers into them.
    static const QList<ScannerWindowRow> rows = build();
    return rows;
}

const ScannerWindowRow* findScannerWindow(const QString& window) {
    for (const ScannerWindowRow& r : scannerWindows()) {
        // Case-sensitive exact compare: the names mix "IPbrowser" and "IPBrowser", so a caller
        // must spell the name as the table does.
        if (r.window == window) return &r;
    }
    return nullptr;
}

} // namespace discovery
