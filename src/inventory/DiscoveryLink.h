#pragma once

#include <QString>

namespace ui {
class Form;
}

// How an inventory window and its discovery dialogs (discovery-mode dialog, domain browser, IP
// scanner) talk. Each side is a window found by name through ui::Forms; the names come from the
// inventory kind. A read of the other side never loads it: a side that is not loaded reads as
// absent (null), and the caller skips the step.
namespace inventory {

// The inventory window as the dialogs see it. The public variables keep the names the dialogs
// use; Boolean means a plain bool here (False/True).
class InventoryHost {
public:
    virtual ~InventoryHost() = default;

    // Where the computers of the next run came from.
    bool blFromBrowser = false;
    bool blFromIP = false;
    bool blFromAD = false;
    // 1 while the domain browser / the IP scanner is the chosen discovery dialog.
    int FullInvBrowse = 0;
    int FullInvBScan = 0;
    // The run also writes SQL Server (the dialogs' "Update SQL Server").
    bool SQLSelectAction = false;
    // Why SQL mode last went off for a failure (a listing's or a run's); empty when it was
    // last set otherwise. A run that goes without SQL Server for a failure says of every
    // computer that it was not stored there, and why.
    QString sqlLostReason;
    void setSqlMode(bool on) {
        SQLSelectAction = on;
        sqlLostReason.clear();
    }
    void sqlModeLost(const QString& why) {
        SQLSelectAction = false;
        sqlLostReason = why.isEmpty() ? QStringLiteral("SQL Connection Error") : why;
    }
    // Re-inventory threshold in days, copied from the starting dialog by Connect_Computers.
    int IntComboElpased = 0;
    // Computer name for the SQL computers database; in a scanner hand-over the name written
    // to the target list.
    QString StrComputers_Computer;
    // The computer being inventoried.
    QString StrServer;

    // Texts of the window's own boxes (ComboDomaine, txtUsername, txtPassword).
    virtual QString domainText() const = 0;
    virtual QString userText() const = 0;
    virtual QString passwordText() const = 0;

    // The kind's folder under "\Inventory\" ("Software"): SelectedServer.txt and ServerList.txt
    // live there.
    virtual QString kindFolder() const = 0;
    // Window names of the kind's dialogs ("FullInvSoft_Choice", "FullInvSoft_Browser",
    // "FullInvSoft_IPBrowser").
    virtual QString choiceDialogName() const = 0;
    virtual QString browserDialogName() const = 0;
    virtual QString scannerDialogName() const = 0;

    // The window state the dialogs set before handing over.
    virtual void maximizeWindow() = 0;
    // True while a run is in progress; a hand-over is refused then.
    virtual bool isRunning() const = 0;
    // A hand-over begins a run, before the targets are named (which may wait on a name
    // server): the previous run's "Inventory completed" goes now.
    virtual void runStarts() {}

    // Records StrComputers_Computer in the SQL computers database (a no-op without SQL).
    virtual void Connect_Computers() = 0;
    // Hand-overs: the ticked rows of the browser / the scanner become the target list.
    virtual void CmdInventory_Network() = 0;
    virtual void CmdInventory_Scanner() = 0;
    // The loop over the target list.
    virtual void ReadSelectedServer() = 0;
};

// A discovery dialog (domain browser or IP scanner) as the inventory window sees it. Rows are
// those of the dialog's list (ListView1 of the browser, lstGoodIP of the scanner), from 1.
class DiscoveryDialog {
public:
    virtual ~DiscoveryDialog() = default;

    virtual int rowCount() const = 0;
    virtual bool rowChecked(int row) const = 0;
    virtual QString rowText(int row) const = 0;

    // "Inventory From File" (scanner only; 0 elsewhere).
    virtual int CheckReadFile() const = 0;
    // Texts of "Days Elapsed", "SQL Instance", the SQL login and password boxes.
    virtual QString comboElapsedText() const = 0;
    virtual QString sqlInstance() const = 0;
    virtual QString sqlUser() const = 0;
    virtual QString sqlPassword() const = 0;
    // "Delete When Updated": 1 when ticked.
    virtual int DeleteEntries() const = 0;

    // The window's progress and error texts for the SQL steps.
    virtual void setLabelInfo(const QString& text) = 0;
    virtual QString labelInfo() const = 0;

    // State word and due flag of the computer Connect_Computers just recorded.
    QString StrCurrentSQLEntryBrowserInf;
    bool CurrentSQLEntryBrowser = false;
    // Scanner: the address (or directory name) being verified.
    QString StrServer;

    // Scanner: reverse lookup of a dotted address; on success the short host name goes to the
    // window's StrComputers_Computer and the host name is returned; otherwise "".
    virtual QString AddressToName(const QString& address) = 0;
    // Panel 1 of the dialog's status bar (some windows echo their connection there).
    virtual void ShowStatus1(const QString& text) = 0;

    // Minimises itself (before a hand-over) and the window it is.
    virtual void minimizeDialog() = 0;
    // The window it belongs to was loaded afresh while this dialog stayed open: the dialog
    // marks it again as its load did (its dialog flag, the origin of the targets, SQL mode),
    // so the window treats it as its open discovery dialog. Nothing for another window.
    virtual void adoptBy(InventoryHost& window) = 0;
};

// The loaded window of that name as the other side sees it: null when no window of that name
// is loaded (a read never loads one) or when it is not of that side.
InventoryHost* findInventoryHost(const QString& windowName);
DiscoveryDialog* findDiscoveryDialog(const QString& windowName);

// At a window's load: its browser or scanner still open from before takes it back.
void adoptDiscoveryDialogs(InventoryHost& window);

} // namespace inventory
