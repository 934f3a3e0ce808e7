#pragma once

#include "discovery/BrowserTable.h"
#include "discovery/DiscoveryWindow.h"

#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {
class ComboBox;
class ListView;
class SideMenu;
class ThemedPanel;
} // namespace ui

namespace discovery {

// The domain browser of an inventory window: lists the servers the domain's browse service
// reports for the chosen server type, writes their names to ServerList.txt, asks the window
// per server in SQL mode whether it needs an inventory, and hands the ticked rows over to the
// window's network inventory. One class for the eight browsers; a browser is a row of
// BrowserTable.
class DomainBrowser : public DiscoveryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DomainBrowser)
public:
    explicit DomainBrowser(const BrowserWindowRow& row, QWidget* parent = nullptr);
    ~DomainBrowser() override;

    const BrowserWindowRow& row() const { return m_row; }

    // Controls, named as the window names them (the SQL options come with DiscoveryWindow).
    ui::ThemedPanel* xpPanel1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label4 = nullptr;
    ui::SideMenu* xpSideMenuBrowser = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* LabelDomain = nullptr;
    QLabel* Label3 = nullptr;
    ui::ComboBox* Filter = nullptr;
    QLabel* Label2 = nullptr;
    ui::ListView* ListView1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* LabelCounter = nullptr;
    ui::ThemedPanel* xpFrame1 = nullptr;
    QLabel* Label8 = nullptr;
    ui::ThemedPanel* xpPanel2 = nullptr;
    QPushButton* CmdClose = nullptr;

    // Working record of the listing (CurrentSQLEntryBrowser and StrCurrentSQLEntryBrowserInf
    // come with DiscoveryDialog).
    QString ServerName;
    int MajorVersion = 0;
    int MinorVersion = 0;
    QString StrComment;
    QString OsVersion;
    QString PlatformValue;
    QString StrDomain;
    int itemx = 0; // the row just added

    // "Browse domain": fills ListView1, LabelCounter and ServerList.txt; returns the number of
    // entries the browse service delivered.
    int BrowseDomain();
    void SetAllRowChecks(bool value);

    // Handlers, as the controls run them.
    void SideMenuClick(int group, int item);
    void CmdClose_Click();

    // DiscoveryDialog
    int CheckReadFile() const override { return 0; }
    // The browser names no address: nothing to look up.
    QString AddressToName(const QString&) override { return {}; }

protected:
    void load() override;
    void unload() override;
    void markAsSource(inventory::InventoryHost& window) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void BuildBrowserMenu();
    void LayoutListView();
    void startInventory();
    static QIcon rowIcon();

    const BrowserWindowRow& m_row;
};

} // namespace discovery
