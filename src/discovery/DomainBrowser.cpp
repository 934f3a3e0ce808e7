/*
 * Builds the domain browser, the DiscoveryWindow whose checkable ListView1 with server columns is
 * the list handed over to its inventory window. The constructor creates every control; load() sets
 * the owner's origin flags, resets the SQL options, fills the side menu and the server-type filter
 * and shows the owner's domain. Side menu clicks dispatch to browsing, ticking or unticking all
 * rows and starting the inventory. FullInvBrowse is set by markAsSource and cleared by unload, and
 * each resize refits the frame and the list.
 */
#include "discovery/DomainBrowser.h"

#include "discovery/ControlHelpers.h"
#include "platform/netbrowse/NetServerEnum.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace discovery {

namespace {

// Design size in twips; ListView1's margins, 4800 wide and 5600 high, are taken from it here and
// in LayoutListView.
constexpr int kWidth = 12240;
constexpr int kHeight = 9240;
constexpr int kSideMenuWidth = 2835;

// The one picture of every row (imlSmallIcons): a server.
QIcon drawRowIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xC8, 0xC8, 0xD0));
    p.drawRoundedRect(QRectF(3.5, 1.5, 9, 13), 1.5, 1.5);
    p.setPen(QColor(0x30, 0x60, 0xB0));
    for (qreal y : {4.5, 7.5})
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    p.setBrush(QColor(0x30, 0xC0, 0x30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(8, 11.5), 1.2, 1.2);
    return QIcon(pm);
}

// The server-type filter: caption and the browse mask handed to the server browse.
struct FilterRow {
    const char* caption;
    qint32 mask;
};
// Order matters: load() selects index 0, so the first row is the starting filter.
const FilterRow kFilterRows[] = {
    {"All servers", NetServerEnum::SV_TYPE_ALL},
    {"NT/2000/2003/XP workstations or servers", NetServerEnum::SV_TYPE_NT},
    {"Windows 95 / 98 / Me", 0x00400000},
    {"Servers running Windows for Workgroups", 0x00002000},
    {"Servers running UNIX", 0x00000800},
    {"LAN Manager workstations", NetServerEnum::SV_TYPE_WORKSTATION},
    {"LAN Manager servers", NetServerEnum::SV_TYPE_SERVER},
    {"NT/2000 servers not domain controller", NetServerEnum::SV_TYPE_SERVER_NT},
    {"Servers master browser", NetServerEnum::SV_TYPE_MASTER_BROWSER},
    {"Domain informations", NetServerEnum::SV_TYPE_DOMAIN_ENUM},
};

} // namespace

DomainBrowser::DomainBrowser(const BrowserWindowRow& row, QWidget* parent)
    : DiscoveryWindow(row.caption, row.owner, kWidth, kHeight, parent), m_row(row) {
    buildControls();
}

DomainBrowser::~DomainBrowser() = default;

void DomainBrowser::buildControls() {
    using ui::twipsRect;
    // Spans the design width here; placeFrame later resizes it to the window's width.
    xpPanel1 = named(new ui::ThemedPanel(this), QStringLiteral("xpPanel1"),
                     twipsRect(0, 0, kWidth, kHeaderHeight));
    xpPanel1->setLook(0xFFC0C0, 0x808080, 0x808080);
    Image2 = label(xpPanel1, QStringLiteral("Image2"), QString(), twipsRect(240, 240, 720, 720));
    Image2->setPixmap(rowIcon().pixmap(32, 32));
    Label4 =
        label(xpPanel1, QStringLiteral("Label4"), m_row.title, twipsRect(1080, 360, 6000, 375));
    QFont title(QStringLiteral("Arial"), 12);
    title.setBold(true);
    Label4->setFont(title);
    Label4->setStyleSheet(QStringLiteral("color: white"));

    Label6 = label(this, QStringLiteral("Label6"), QStringLiteral("Windows domain:"),
                   twipsRect(600, 1440, 1575, 255));
    LabelDomain =
        label(this, QStringLiteral("LabelDomain"), QString(), twipsRect(2280, 1440, 4215, 255));
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Filtering by:"),
                   twipsRect(600, 1860, 1575, 255));
    Filter =
        named(new ui::ComboBox(this), QStringLiteral("Filter"), twipsRect(2280, 1800, 4215, 315));
    Filter->setEditable(false); // a list to choose from, not a text
    Label2 = label(this, QStringLiteral("Label2"),
                   QStringLiteral("Enumerate workstations or servers found:"),
                   twipsRect(600, 2340, 3855, 255));
    LabelCounter =
        label(this, QStringLiteral("LabelCounter"), QString(), twipsRect(4560, 2340, 735, 255));
    LabelCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("Machine(s) Found"),
                   twipsRect(5400, 2340, 1815, 255));
    ListView1 = named(new ui::ListView(this), QStringLiteral("ListView1"),
                      twipsRect(600, 2640, kWidth - 4800, kHeight - 5600));
    ListView1->setCheckboxes(true);
    // rowCount, rowChecked and rowText read this list.
    setHandedOverList(ListView1);
    for (const char* column : {"Server_Name", "PlatForm", "Major_Version", "Minor_Version",
                               "OS_Version", "Domain", "Comments", "SQL_Update"})
        ListView1->addColumn(QString::fromLatin1(column));

    xpSideMenuBrowser = new ui::SideMenu(this);
    xpSideMenuBrowser->setObjectName(QStringLiteral("xpSideMenuBrowser"));
    xpSideMenuBrowser->setBackgroundGradient(ui::vbColor(0xC0C0C0), ui::vbColor(0x808080));
    // The SQL options sit in a frame below the menu's group.
    xpFrame1 = named(new ui::ThemedPanel(xpSideMenuBrowser), QStringLiteral("xpFrame1"),
                     twipsRect(120, 1800, kSideMenuWidth - 240, 4080));
    xpFrame1->setLook(0xFFFFFF, 0xFFFFFF, 0xDF967A);
    // Rects in twips relative to xpFrame1; no credentialLabels are given, so only Label7 and the
    // fields are shown and hidden, and the password keeps the default echo.
    SqlLoginLayout login;
    login.checkSqlUpdate = QRect(120, 120, 2295, 255);
    login.authenticate = QRect(120, 420, 2295, 255);
    login.sqlInstance = QRect(120, 780, 2295, 315);
    login.txtUsername = QRect(120, 1200, 2295, 315);
    login.loginText = QStringLiteral("SQL Login");
    login.label7 = QRect(120, 1620, 2295, 255);
    login.txtPassword = QRect(120, 1920, 2295, 315);
    buildSqlLogin(xpFrame1, login);
    Label8 = buildElapsed(xpFrame1, QStringLiteral("Days Elapsed"), QRect(120, 2460, 1335, 255),
                          QRect(1560, 2400, 855, 315), m_row.elapsedDays);
    buildDeleteEntries(xpFrame1, QRect(120, 2880, 2295, 255));

    buildStatusBar();
    xpPanel2 = named(new ui::ThemedPanel(this), QStringLiteral("xpPanel2"),
                     twipsRect(0, kHeight - kBottomHeight, kWidth, kBottomHeight));
    xpPanel2->setLook(0xFFC0C0, 0x808080, 0x808080);
    CmdClose = named(new QPushButton(QStringLiteral("Close"), xpPanel2), QStringLiteral("CmdClose"),
                     twipsRect(240, 240, 1095, 375));
    buildLabelInfo(xpPanel2, QRect(1560, 300, 6375, 255));

    connect(xpSideMenuBrowser, &ui::SideMenu::itemClicked, this, &DomainBrowser::SideMenuClick);
    connect(CmdClose, &QPushButton::clicked, this, &DomainBrowser::CmdClose_Click);
}

QIcon DomainBrowser::rowIcon() {
    // Drawn on the first call and shared by every later call and every DomainBrowser.
    static const QIcon icon = drawRowIcon();
    return icon;
}

// --- Load, unload, layout -----------------------------------------------------------------

void DomainBrowser::load() {
    ListView1->setIconSize(QSize(16, 16));
    inventory::InventoryHost* host = owner();
    if (host) {
        // load leaves FullInvBrowse alone; markAsSource and the choice dialog set it.
        host->blFromBrowser = true;
        host->blFromIP = false;
        host->blFromAD = false;
    }
    resetSqlOptions();
    BuildBrowserMenu();
    // Read once: a later change of the window's domain does not show here.
    const QString domain = host ? host->domainText() : QString();
    // An empty domain, or no owner, shows the generic caption instead of a blank label.
    LabelDomain->setText(domain.isEmpty() ? QStringLiteral("Current Windows domain") : domain);
    LayoutListView();
    for (const FilterRow& r : kFilterRows)
        Filter->addItem(QString::fromLatin1(r.caption), QVariant(r.mask));
    Filter->setListIndex(0);
}

void DomainBrowser::markAsSource(inventory::InventoryHost& window) {
    window.FullInvBrowse = 1;
    window.blFromBrowser = true;
    window.blFromIP = false;
    window.blFromAD = false;
}

void DomainBrowser::unload() {
    // With the owner unloaded there is no flag to clear.
    if (inventory::InventoryHost* host = owner()) host->FullInvBrowse = 0;
}

void DomainBrowser::BuildBrowserMenu() {
    xpSideMenuBrowser->setMenuFont(QFont(QStringLiteral("Verdana"), 8));
    const int group = xpSideMenuBrowser->addGroup(QStringLiteral("Browser scope"));
    for (const char* text : {"Browse domain", "Select all", "Unselect all", "Inventory"}) {
        const int item = xpSideMenuBrowser->addItem(group, QString::fromLatin1(text));
        xpSideMenuBrowser->setItemColor(group, item, ui::vbColor(0xFF0000));
    }
}

void DomainBrowser::resizeEvent(QResizeEvent* event) {
    // The base resize runs first; placeFrame then needs xpPanel1, xpPanel2, the side menu and
    // BarStatus, all built by buildControls in the constructor.
    ui::Form::resizeEvent(event);
    placeFrame(xpPanel1, xpPanel2, xpSideMenuBrowser, kSideMenuWidth);
    LayoutListView();
}

void DomainBrowser::LayoutListView() {
    // A window too small for the margins leaves the list as it is; the width goes first.
    const int w = ui::pixelsToTwips(width()) - 4800;
    if (w < 0) return;
    ListView1->resize(ui::twipsToPixels(w), ListView1->height());
    const int h = ui::pixelsToTwips(height()) - 5600;
    if (h < 0) return;
    ListView1->resize(ListView1->width(), ui::twipsToPixels(h));
}

// --- Side menu ----------------------------------------------------------------------------

void DomainBrowser::SideMenuClick(int group, int item) {
    // Only the one group BuildBrowserMenu adds is handled; the cases follow its item order: Browse
    // domain, Select all, Unselect all, Inventory.
    if (group != 1) return;
    // A command that fails ends there; the list keeps what it had reached.
    try {
        switch (item) {
        case 1:
            BrowseDomain();
            break;
        case 2:
            SetAllRowChecks(true);
            break;
        case 3:
            SetAllRowChecks(false);
            break;
        case 4:
            startInventory();
            break;
        default:
            break;
        }
    } catch (...) {
    }
}

void DomainBrowser::SetAllRowChecks(bool value) {
    const int n = ListView1->count();
    // Rows are addressed 1 to count here; an empty list does nothing.
    for (int row = 1; row <= n; ++row)
        ListView1->setChecked(row, value);
}

void DomainBrowser::startInventory() {
    inventory::InventoryHost* host = owner();
    // One run at a time: a second start while the window works is ignored.
    if (!host || host->isRunning()) return;
    // Minimised first, so the dialog lies beneath the workspace's windows, then the owner is
    // maximised with its status panels in view.
    minimizeDialog();
    host->maximizeWindow();
    // The run ends by closing this browser: nothing of it is touched afterwards.
    host->CmdInventory_Network();
}

void DomainBrowser::CmdClose_Click() {
    requestClose();
}

} // namespace discovery
