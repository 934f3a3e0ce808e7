#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace discovery {

// What the two kinds of scanner window do differently.
struct ScannerProfile {
    QByteArray echoData; // the request data of every echo
    int echoTimeoutMs = 0;
    bool logsEveryEcho = false;      // ListLog gets answers too, not only the silent addresses
    bool hidesMainSideMenu = false;  // the main window's side menu is hidden while verifying
    bool showsAddressToName = false; // LabelAddressToName is on view
};

// The disk, registry-software and policy scanners.
const ScannerProfile& fullProfile();
// The scanners of the other five inventory windows.
const ScannerProfile& copyProfile();

// One scanner window as a row of differences.
struct ScannerWindowRow {
    struct Label {
        QString name;    // "Label2"
        QString caption; // "" for the caption-less ones
    };

    QString window;  // "FullInvDisk_IPbrowser"
    QString owner;   // "FullInvDisk"
    QString caption; // window caption, blanks kept
    QString title;   // Label3, as shown
    // Folder under "\Inventory\" of the directory listing's SelectedServer.txt, as written.
    QString folder;
    const ScannerProfile* profile = nullptr;
    int widthTwips = 12960; // client area
    int heightTwips = 10515;
    QString headerPanel = QStringLiteral("xpPanel1");
    QString bottomPanel = QStringLiteral("xpPanelBottom");
    QString image = QStringLiteral("Image2");
    // Labels shown and hidden with the SQL login fields, besides Label7.
    QList<Label> credentialLabels;
    QString loginText;           // txtUsername's stored text
    bool restylesPanels = false; // the software scanner's grey panels
};

const QList<ScannerWindowRow>& scannerWindows();
// The row of a window name; null for a name that is none.
const ScannerWindowRow* findScannerWindow(const QString& window);

} // namespace discovery
