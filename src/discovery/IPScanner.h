#pragma once

#include "discovery/AddressWalk.h"
#include "discovery/DiscoveryWindow.h"
#include "discovery/ScannerTable.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace resolver {
class NameBatch;
}

namespace ui {
class ListView;
class RunPump;
class SideMenu;
class ThemedPanel;
} // namespace ui

namespace discovery {

// The IP range scanner of an inventory window: an address range generated one address per
// timer tick, a ping sweep over the ticked addresses that lists each responder with its
// remote Windows version, host name and SQL state, a directory listing of the domain's
// computers, and the hand-over of the ticked rows to the inventory window. One class for the
// eight scanner windows; a window is a row of ScannerTable.
class IPScanner : public DiscoveryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IPScanner)
public:
    explicit IPScanner(const ScannerWindowRow& row, QWidget* parent = nullptr);
    ~IPScanner() override;

    const ScannerWindowRow& row() const { return m_row; }
    const ScannerProfile& profile() const { return *m_row.profile; }
    // A ping sweep or a directory listing is running; the side menu's commands are ignored.
    bool isBusy() const { return m_busy; }

    // Controls, named as the window names them (the SQL options come with DiscoveryWindow).
    ui::ThemedPanel* headerPanel = nullptr; // xpPanel1 (xpPanelH)
    QLabel* Label3 = nullptr;
    QLabel* LabelAddressToName = nullptr;
    QLabel* ProgressLabel1 = nullptr;
    QLineEdit* ipStart(int index) const { return m_ipStart.at(index - 1); } // 1 to 4
    QLineEdit* ipEnd(int index) const { return m_ipEnd.at(index - 1); }
    // CheckReadFile(): the DiscoveryDialog member of that name gives the box's value, so the
    // box itself carries a suffix (its objectName has none).
    QCheckBox* CheckReadFileBox = nullptr;
    QCheckBox* CheckReadReg = nullptr;
    QProgressBar* ProgressScan = nullptr;
    ui::ListView* lstPing = nullptr;
    ui::ListView* lstGoodIP = nullptr;
    ui::SideMenu* xpSideMenuIPBrowser = nullptr;
    ui::ThemedPanel* bottomPanel = nullptr; // xpPanelBottom (xpPanelB)
    QPushButton* CmdClose = nullptr;
    QListWidget* ListLog = nullptr;
    QTimer* Timer1 = nullptr; // one address per tick

    // Public variables of the window (CurrentSQLEntryBrowser, StrCurrentSQLEntryBrowserInf
    // and StrServer come with DiscoveryDialog).
    QString StrAddressToName; // full name of the latest reverse lookup
    QString FirstIP;
    QString CurrentIP;
    QString StopAdresseIP;
    int FoundResponding = 0;
    int ProgressValue = 0;
    int LstPingSelected = 0;
    int itemx = 0;  // the lstGoodIP row being filled
    int itemAD = 0; // the lstPing row the directory listing added last
    bool ConnectStatus = false;
    bool KeyPresent = false;
    int retour = 0;
    QString resKey;
    QString OsVersion;

    // Public methods.
    bool AuthenticateUser(const QString& strDomaine, const QString& strUserID,
                          const QString& StrPassword);
    void SendPing();
    void SendPingAD();
    // nullopt where the text fails to convert (more than four parts, a part not a number).
    std::optional<qint32> ConvertIPAddressToLong(const QString& strAddress) const;
    // Reverse lookup; the full name, or "" when the address has none. The short name goes to
    // LabelAddressToName and the inventory window's StrComputers_Computer; a failed lookup
    // leaves no name behind: the label is emptied and StrComputers_Computer is the address.
    QString AddressToName(const QString& strIP) override;
    // Forward lookup; a valid dotted address comes back as it is; nullopt when unresolved.
    std::optional<QString> NameToAddress(const QString& strName);

    // Handlers, as the controls run them.
    void SideMenuClick(int group, int item);
    void CmdClose_Click();
    void Timer1_Timer();

    // DiscoveryDialog
    int CheckReadFile() const override;

signals:
    // A trapped failure: number and description. Nothing in the program listens.
    void ScannerError(int number, const QString& description);

protected:
    void load() override;
    void unload() override;
    void markAsSource(inventory::InventoryHost& window) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void BuildScannerMenu();
    void LayoutListView();
    // Widens a list's columns to their whole captions and its first column to a ticked row's
    // full address; a column already wider stays.
    static void roomForAddresses(ui::ListView* list);
    void setGroupsEnabled(bool enabled);
    static void setMainSideMenuVisible(bool visible);
    bool octetKey(QLineEdit* box, QKeyEvent* key);

    // Range generation.
    QStringList startTexts() const;
    QStringList endTexts() const;
    void GenerateAddressRange();
    void NextRangeAddress();
    void endOfWalk();
    void ClearRange();

    // Commands.
    void verifyAddresses();
    void activeDirectory();
    void inventorySelected();
    // Names of the ticked responders asked ahead into `names`, `run` turning meanwhile; false
    // when a close came meanwhile and the hand-over ends.
    bool askNamesAhead(inventory::InventoryHost& host, ui::RunPump& run,
                       resolver::NameBatch& names);
    void SetAllRowChecks(ui::ListView* list, bool value);

    // The passes.
    int PingAddress(const QString& address);
    QString LookupHostName(const QString& address);
    void lookupFailed(const QString& address, int number, const QString& description);
    bool ListDomainComputers(const QString& domain);
    void versionStep(const QString& machine);
    // A responder's row in lstGoodIP after its SQL decision, version and host name; false
    // when the window closed meanwhile.
    bool addFoundRow(const QString& machine, const std::function<QString()>& hostName);
    // A pass over lstPing: the count it verifies (false, with `noneText`, for none), the rows
    // `wanted` takes through `verify`, and the closing texts. walkRows is false when the window
    // closed (verify says so too); a Close ends the walk after the row.
    bool startPass(int selected, const QString& noneText);
    bool walkRows(const std::function<bool(int)>& wanted,
                  const std::function<bool(const QString&)>& verify);
    void endPass(const QString& doneText, const QString& foundText);
    // One pass of the event pump; false when the window was closed meanwhile, or its close is
    // held by another window's run.
    bool pump();
    // What turns while a lookup of this window waits on the name server: during a pass the
    // pass's own pump, elsewhere `run`, made when the first turn comes.
    std::function<void()> lookupTurn(std::optional<ui::RunPump>& run);
    void addLogLine(const QString& line);
    void showNewestLogLine();
    static QIcon rowIcon();

    const ScannerWindowRow& m_row;
    std::array<QLineEdit*, 4> m_ipStart{};
    std::array<QLineEdit*, 4> m_ipEnd{};
    AddressWalk m_walk;
    // A directory listing was started here: the targets are listed names from then on.
    bool m_directoryMode = false;
    QStringList m_savedStart; // SavedStartIP
    bool m_stopScan = false;  // StopScan: Close asks a running pass to stop
    bool m_busy = false;
    bool m_lastLookupFailed = true;
    QElapsedTimer m_paintClock; // since the pass's last paint
    bool m_logBehind = false;   // ListLog's newest line is not the current one yet
};

} // namespace discovery
