/*
 * Lists the shares of the connected computer through a WMI Win32_Share query, creates and deletes
 * shares through Win32_Share methods, and offers the day's share log as an HTML page. ListShare
 * writes each log line while reading the result, then fills the list from four parallel lists.
 * Creation and deletion relist only on success. The creation dialog hands its values to NewShare,
 * and it is closed when this console unloads or when creation finds no connection.
 */
#include "consoles/ShareManagerNow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ConsoleHelpers.h"
#include "consoles/Createshare.h"
#include "consoles/PropertyRead.h"
#include "consoles/ServerListingLog.h"
#include "consoles/ShareTypes.h"
#include "consoles/StatusPanels.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/ObjectSet.h"
#include "platform/wmi/Services.h"
#include "ui/EventTurn.h"
#include "ui/Forms.h"
#include "ui/ListView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace consoles {

ConsoleConfig ShareManagerNow::consoleConfig() {
    ConsoleConfig s;
    s.caption = QStringLiteral(" Share Manager");
    s.headerTitle = QStringLiteral("Share manager");
    s.listName = QStringLiteral("lstShare");
    s.columns = {{QStringLiteral("Name"), 2000},
                 {QStringLiteral("Type"), 1600},
                 {QStringLiteral("Description"), 3000},
                 {QStringLiteral("Path"), 3000}};
    s.widthTwips = 12000;
    s.heightTwips = 9000;
    s.listHeightOffset = 4045;
    s.progressWidthOffset = 4800;
    s.panel.nameSpace = QStringLiteral("root\\cimv2");
    s.panel.browse.domainUnreachable = QStringLiteral(" Domain unreachable! ");
    s.panel.browse.serverUnreachable = QStringLiteral(" Domain unreachable!");
    s.panel.credentialBranchClears = false;
    s.panel.disconnectPanel1 = QString(); // emptied with panels 2 to 4
    s.panel.disconnectWmiClearsList = false;
    s.panel.connectButtonName = QStringLiteral("CmdConnect");
    s.logFolder = QStringLiteral("\\inventory\\Share\\");
    s.logWord = QStringLiteral("Shares.log");
    s.exportConfig.folder = QStringLiteral("\\Inventory\\Share\\");
    // The export reads the same log file name that the listing writes.
    s.exportConfig.logWord = s.logWord;
    s.exportConfig.caption = QStringLiteral("shares");
    s.exportConfig.headers = {QStringLiteral("Date"),       QStringLiteral("Time"),
                            QStringLiteral("Domain"),     QStringLiteral("Server"),
                            QStringLiteral("Share_Name"), QStringLiteral("Share_Type"),
                            QStringLiteral("Description"), QStringLiteral("Share_Path")};
    s.helpTopic = QStringLiteral("Share Manager.htm");
    return s;
}

ShareManagerNow::ShareManagerNow(QWidget* parent) : ConsoleWindow(consoleConfig(), parent) {
    addHelpShortcut();
}

void ShareManagerNow::unload() {
    // An open creation dialog has no console to hand its share to.
    if (Createshare* dialog = ui::Forms::find<Createshare>())
        dialog->closeForm();
    // The dialog is closed first, while this console still exists.
    ConsoleWindow::unload();
}

void ShareManagerNow::ListShare(const wmi::Services& objSWbemServices) {
    ListingGuard guard(this);
    // Only one listing runs at a time, so a second call returns at once.
    if (!guard.acquired())
        return;
    QLabel* label = panel()->progressLabel();
    QProgressBar* progress = panel()->progressBar();
    const QDate day = Clock::now().date();
    ServerListingLog log;
    // Returns the domain and server to list; when it returns none, nothing is listed.
    const auto target = beginListing(log, QStringLiteral("Enumerating share(s)..."), day);
    if (!target)
        return;
    const QString& domain = target->domain;
    const QString& server = target->server;
    QStringList names, types, descriptions, paths;
    ui::ListView* lst = list();
    ShowStatus3(QString());

    try {
        const wmi::ObjectSet result = objSWbemServices.ExecQuery(
            QStringLiteral("Select Name,Description,Path,Type From Win32_Share"),
            QStringLiteral("WQL"), 0);
        // Counting pass: the maximum grows with each item and ends at the number of shares.
        int count = 0;
        for (auto it = result.begin(); it != result.end(); ++it)
            progress->setMaximum(++count);
        int index = 0;
        for (auto it = result.begin(); it != result.end(); ++it) {
            progress->setValue(++index);
            const wmi::Object share = *it;
            names << PropertyRead::text(share, QStringLiteral("Name"));
            // Type is read as a raw value and turned into a word by ShareTypes.
            types << ShareTypes::word(PropertyRead::value(share, QStringLiteral("Type")));
            descriptions << PropertyRead::text(share, QStringLiteral("Description"));
            paths << PropertyRead::text(share, QStringLiteral("Path"));
            // Unlike the list, the log is written in the same pass as the reading, one line per
            // share, each with its own timestamp.
            log.writeLine(ListingLogLine(Clock::now(), domain, server,
                                         {names.last(), types.last(), descriptions.last(),
                                          paths.last()}));
        }
    } catch (const PlatformError&) {
        // A query that fails ends the listing: empty list, empty log, no "done".
        log.close();
        lst->clear();
        return;
    }
    log.close();

    const QIcon icon = smallIcon(1);
    lst->beginUpdate();
    // The list is filled only after the whole result was read and the log closed; the parallel
    // lists share their indices.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int item = lst->addItem(names[i]);
        lst->setItemIcon(item, icon);
        lst->setSubItem(item, 1, types[i]);
        lst->setSubItem(item, 2, descriptions[i]);
        lst->setSubItem(item, 3, paths[i]);
    }
    lst->endUpdate();
    label->setText(QStringLiteral("End enumerating..."));
    // Events are processed once the list is filled; if the window closed meanwhile, the status
    // texts and column sizing are skipped.
    if (!guard.pump())
        return; // closed meanwhile
    ShowStatus2(QString());
    ShowStatus3(QStringLiteral("Share listing done"));
    consoles::ListView_AutoSize(lst);
}

void ShareManagerNow::NewShare(const QString& strShareName, const QString& strSharePath,
                               const QString& strShareComment, const QString& strShareType) {
    ShowStatus2(QStringLiteral("Creating share..."));
    // Without a connection the creation dialog is closed, as there is no computer to create the
    // share on.
    if (!isConnected()) {
        ShowStatus2(QString());
        ShowStatus1(QStringLiteral("Disconnected"));
        if (Createshare* dialog = ui::Forms::find<Createshare>())
            dialog->closeForm();
        return;
    }
    // While a listing runs, the creation is dropped and only the status text is cleared.
    if (isListing()) {
        ShowStatus2(QString());
        return;
    }
    const wmi::Services services = panel()->services();
    qint64 rv = -1;
    try {
        const wmi::Object shareClass = services.Get(QStringLiteral("Win32_Share"));
        if (!shareClass.isNull())
            rv = shareClass.call(QStringLiteral("Create"),
                                 {strSharePath, strShareName, ShareTypes::createType(strShareType),
                                  QVariant(), strShareComment, QVariant(), QVariant()});
    } catch (const PlatformError&) {
        rv = -1; // the class or the call failed: reported as a refused creation
    }
    // ListShare below processes events, which may close this window; the guarded pointer tells
    // whether the window still exists before the final event turn.
    QPointer<ShareManagerNow> self(this);
    // A return of 0 is success and relists. -1 covers a missing class or a thrown error, and any
    // other value is a refusal by the method.
    if (rv == 0) {
        ShowStatus2(QStringLiteral("Share created successfully"));
        ShowStatus3(QString());
        ListShare(services);
    } else {
        // A failed creation leaves no "Creating share..." behind.
        ShowStatus2(QString());
        ShowStatus4(QStringLiteral("Unable to create share"));
    }
    if (self)
        ui::EventTurn::turn();
}

void ShareManagerNow::DeleteSelectedShare() {
    const int sel = list()->selectedItem();
    if (sel <= 0)
        return; // nothing selected: nothing to delete
    // The share name is the item text of the selected row.
    const QString name = list()->text(sel);
    const wmi::Services services = panel()->services();
    qint64 rv = -1;
    try {
        // The name is matched as a value: quotes or apostrophes in it stay part of it.
        const wmi::Object share = services.Get(
            wmi::instancePath(QStringLiteral("Win32_Share"), QStringLiteral("Name"), name));
        // With no share object, nothing is shown and nothing is relisted.
        if (share.isNull())
            return;
        rv = share.call(QStringLiteral("Delete"));
    } catch (const PlatformError&) {
        rv = -1;
    }
    // Success clears panels 2 and 4 and relists; failure clears panels 2 and 3 and reports on
    // panel 4.
    if (rv == 0) {
        ShowStatus2(QString());
        ShowStatus4(QString());
        ShowStatus3(QStringLiteral("Share deleted"));
        ListShare(services);
    } else {
        ShowStatus2(QString());
        ShowStatus3(QString());
        ShowStatus4(QStringLiteral("Unable to delete share"));
    }
}

void ShareManagerNow::CmdCreateShare_Load() {
    // Without a connection the dialog is not opened.
    if (!isConnected()) {
        ShowStatus1(QStringLiteral("Disconnected"));
        return;
    }
    ui::Forms::open<Createshare>();
}

void ShareManagerNow::CmdDeleteShare_Load() {
    // Deletion needs the console to be ready; the row check follows in DeleteSelectedShare.
    if (!readyForAction())
        return;
    DeleteSelectedShare();
}

// Refresh has no readiness check of its own; ListShare's guard still allows only one listing at a
// time.
void ShareManagerNow::RefreshShare_Load() { ListShare(panel()->services()); }

void ShareManagerNow::EnableShareMenu() {
    // Nothing ever disables the items: the menu always offers all four.
}

void ShareManagerNow::CmdExportIE_Load() { ExportLogToHtml(); }

void ShareManagerNow::buildMenu(QMenu* m) {
    // Only the font family changes; the size and style stay those of the menu.
    QFont f = m->font();
    f.setFamily(QStringLiteral("Verdana"));
    m->setFont(f);
    addMenuItem(m, QStringLiteral("Createshare"), QStringLiteral("Create share"),
                [this] { CmdCreateShare_Load(); });
    addMenuItem(m, QStringLiteral("Deleteshare"), QStringLiteral("Delete share"),
                [this] { CmdDeleteShare_Load(); });
    addMenuSeparator(m, QStringLiteral("MnuBar"));
    addMenuItem(m, QStringLiteral("ExportHTML"), QStringLiteral("View in internet browser"),
                [this] { CmdExportIE_Load(); });
    addMenuItem(m, QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { RefreshShare_Load(); });
}

} // namespace consoles
