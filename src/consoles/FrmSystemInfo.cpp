/*
 * Builds the system-inventory window: header and bottom panels, a status bar, a connection panel
 * set up for the root\cimv2 namespace, a category tree and a list. A tree click is looked up in
 * kRootNodes and runs one of the Show* categories, which fill the list through SystemInfoSheet.
 * The sheet's column callback is SetListColumns. Sizes are in twips. The constructor places
 * everything at design size, layoutFrame pins the header, bottom panel and status bar to the
 * window's edges, and Form_Resize stretches the tree and list. m_columnCount is shared by
 * SetListColumns, spreadColumns and Form_Resize so that a resize can spread the last-requested
 * columns again.
 */
#include "consoles/FrmSystemInfo.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/StatusPanels.h"
#include "consoles/SystemInfoSheet.h"
#include "consoles/WindowParts.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Lamp.h"
#include "ui/ListView.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace consoles {

namespace {

// layoutFrame and Form_Resize both use these heights, so the sheet's height subtracts the same
// bottom strip the panels occupy.
constexpr int kBottomHeight = 855;
constexpr int kBarHeight = 375;
constexpr int kSheetTop = 3240;
constexpr int kTreeLeft = 600;

// Converts a rectangle in twips to pixels before it is applied.
void place(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(ui::twipsRect(l, t, width, height));
}

// The window's copy of the connection panel.
PanelConfig systemInfoPanel() {
    PanelConfig c;
    c.nameSpace = QStringLiteral("root\\cimv2");
    // The domain message is copied over the server one, so both failures show the same text.
    c.browse.serverUnreachable = c.browse.domainUnreachable; // "Domain unreachable!" for both
    c.credentialBranchClears = false;
    c.disconnectPanel1 = QString();
    c.disconnectClearsPanel4 = true;
    c.disconnectClearsProgressLabel = false;
    c.disconnectWmiClearsList = false;
    c.disconnectWmiResetsProgress = false;
    c.connectButtonName = QStringLiteral("butConnect");
    c.connectCaption = QStringLiteral("Inventory");
    c.frameName = QStringLiteral("xpFrame2");
    c.frameCaption = QStringLiteral("Login");
    c.domainLabel = QStringLiteral("Domain: ");
    c.serverLabel = QStringLiteral("Server: ");
    c.connectButtonConnects = false; // butConnect clears only panels and label
    return c;
}

// The tree's root nodes in order, each with the category its click runs; "netinfo" has none
// of its own, its click first grows the adapter nodes.
struct RootNode {
    const char* key;
    const char* text;
    // The category each click runs, as a member-function pointer. It is null only for "netinfo".
    void (FrmSystemInfo::*run)(const wmi::Services&);
};
// The array's order is the tree's order. treMenu_NodeClick scans it linearly and stops at the
// first key that matches.
const RootNode kRootNodes[] = {
    {"memconfig", "Memory Configuration", &FrmSystemInfo::ShowMemInfo},
    {"diskfree", "Disk Free Space", &FrmSystemInfo::ShowFreeSpace},
    {"diskinfo", "Disk Information", &FrmSystemInfo::ShowDiskInfo},
    {"diskpart", "Partition Information", &FrmSystemInfo::ShowDiskPart},
    {"procinfo", "Processor Information", &FrmSystemInfo::ShowProcInfo},
    {"netinfo", "Network Information", nullptr},
    {"netconfig", "Network Configuration", &FrmSystemInfo::ShowNetConfig},
    {"pagefile", "Pagefile Information", &FrmSystemInfo::ShowPageFile},
    {"osinfo", "Operating System Information", &FrmSystemInfo::ShowOSInfo},
};

} // namespace

FrmSystemInfo::FrmSystemInfo() {
    setWindowTitle(QStringLiteral("System & hotfix inventory"));
    setTwipsSize(11550, 9735);

    // headerPanel hands back its title label through this out-parameter, and the label is named
    // right after.
    QLabel* title = nullptr;
    m_header = headerPanel(this, QStringLiteral("Computer System  inventory"), &title);
    title->setObjectName(QStringLiteral("Label1"));

    m_bar = named(new ui::StatusBar(5, this), QStringLiteral("BarStatus"));
    m_status = new StatusPanels(m_bar, this);
    // The status panels are created before the connection panel because the panel is built with
    // them.
    m_panel = new ConnectionPanel(this, m_status, systemInfoPanel(), {});

    // The connection controls sit in the "Login" frame; the progress label in the header.
    ui::ThemedPanel* frame = m_panel->frame();
    place(frame, 600, 1440, 10215, 1455);
    // These coordinates are relative to the Login frame, since each widget is reparented into it
    // before it is placed.
    const struct {
        QWidget* widget;
        int l, t, w, h;
    } inFrame[] = {
        {findChild<QLabel*>(QStringLiteral("lblDomain")), 1080, 400, 1000, 285},
        {m_panel->comboDomaine(), 2160, 360, 2055, 330},
        {findChild<QLabel*>(QStringLiteral("lblServer")), 1080, 880, 1000, 285},
        {m_panel->comboServer(), 2160, 840, 2055, 330},
        {findChild<QLabel*>(QStringLiteral("lblUsername")), 4440, 400, 1000, 285},
        {m_panel->txtUsername(), 5520, 360, 2055, 330},
        {findChild<QLabel*>(QStringLiteral("lblPassword")), 4440, 880, 1000, 285},
        {m_panel->txtPassword(), 5520, 840, 2055, 330},
        {m_panel->option1(), 8040, 360, 2000, 330},
        {m_panel->option3(), 8040, 840, 2000, 330},
    };
    for (const auto& c : inFrame) {
        // findChild returns null for a label it cannot find, and such an entry is skipped instead
        // of placed.
        if (!c.widget) continue;
        c.widget->setParent(frame);
        place(c.widget, c.l, c.t, c.w, c.h);
    }
    for (ui::Lamp* lamp : {m_panel->shape1(), m_panel->shape2()}) {
        lamp->setParent(frame);
        // Both lamps go to the same spot in the frame.
        lamp->move(ui::twipsToPixels(360), ui::twipsToPixels(1080));
    }
    QLabel* progress = m_panel->progressLabel();
    progress->setParent(m_header);
    place(progress, 1080, 720, 9375, 285);
    m_panel->progressBar()->hide(); // this window has no progress bar

    m_tree = named(new ui::TreeView(this), QStringLiteral("treMenu"));
    place(m_tree, kTreeLeft, kSheetTop, 3255, 4695);
    m_list = named(new ui::ListView(this), QStringLiteral("lstDisplay"));
    place(m_list, 3840, kSheetTop, 6975, 4695);

    m_bottom = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    QPushButton* connectButton = m_panel->connectButton();
    QPushButton* disconnectButton = m_panel->disconnectButton();
    auto* refresh =
        named(new QPushButton(QStringLiteral("Refresh"), m_bottom), QStringLiteral("RefreshSvc"));
    auto* close =
        named(new QPushButton(QStringLiteral("Close"), m_bottom), QStringLiteral("CmdOK"));
    // Each button is 1095 twips wide and the next starts 1200 twips later, so the four sit at 240,
    // 1440, 2640 and 3840.
    int left = 240;
    for (QPushButton* b : {connectButton, disconnectButton, refresh, close}) {
        b->setParent(m_bottom);
        place(b, left, 240, 1095, 375);
        left += 1200;
    }
    // Disconnect stays the panel's: with no list hook it keeps the list, as this window wants.
    connect(connectButton, &QPushButton::clicked, this, &FrmSystemInfo::butConnect_Click);
    connect(refresh, &QPushButton::clicked, this, &FrmSystemInfo::RefreshSvc_Click);
    connect(close, &QPushButton::clicked, this, &FrmSystemInfo::CmdOK_Click);
    connect(m_tree, &ui::TreeView::nodeClick, this, &FrmSystemInfo::treMenu_NodeClick);

    // The sheet is built last, once the list, status panels and progress label exist. Its callback
    // resets the list to `count` blank columns through SetListColumns.
    m_sheet = std::make_unique<SystemInfoSheet>(SystemInfoSheet::Target{
        m_list, m_status, progress, [this](int count) { SetListColumns(count, QString()); }});
    // Pins the edge panels before any resize event has arrived.
    layoutFrame();
}

FrmSystemInfo::~FrmSystemInfo() = default;

QLabel* FrmSystemInfo::ProgressLabel1() const {
    return m_panel->progressLabel();
}

bool FrmSystemInfo::isConnected() const {
    return m_panel->isConnected();
}

void FrmSystemInfo::load() {
    // The chooser window, if still open, is closed as this one loads.
    if (ui::Form* chooser = ui::Forms::findByName(QStringLiteral("AdvancedInventories")))
        ui::Forms::unload(chooser);
    ui::PanelLook::apply(m_header, m_bottom);
    m_panel->setLoadState();
    // Root nodes get an empty parent key and appear in kRootNodes order.
    for (const RootNode& n : kRootNodes)
        m_tree->addNode(QString(), QString::fromLatin1(n.key), QString::fromLatin1(n.text));
    // The list starts with a single blank column.
    SetListColumns(1, QString());
}

void FrmSystemInfo::unload() {
    m_status->clear(1, 4);
    m_panel->reset();
}

void FrmSystemInfo::butConnect_Click() {
    m_status->clear(1, 4);
    m_panel->progressLabel()->clear();
    m_panel->ConnectWmi();
}

void FrmSystemInfo::RefreshSvc_Click() {
    m_panel->ConnectWmi();
}

void FrmSystemInfo::Disconnect_Click() {
    m_panel->disconnectClicked();
}

void FrmSystemInfo::CmdOK_Click() {
    closeForm();
}

void FrmSystemInfo::treMenu_NodeClick(const QString& key) {
    // Clicks before a connection do nothing.
    if (!isConnected()) return;
    // One services object is fetched per click and passed to whichever category runs.
    const wmi::Services services = m_panel->services();
    for (const RootNode& c : kRootNodes) {
        if (key != QLatin1String(c.key)) continue;
        if (c.run) {
            (this->*c.run)(services);
        } else {
            // "netinfo" rebuilds its adapter children, expands them, then lists all adapters.
            CreateNetTree(services);
            m_tree->setNodeExpanded(QStringLiteral("netinfo"), true);
            ShowNetInfo(services);
        }
        return;
    }
    const QLatin1String prefix("netadapter");
    // Adapter nodes are keyed "netadapter" plus the adapter's Index, as CreateNetTree writes them.
    if (!key.startsWith(prefix)) return;
    // The node keys carry the adapter's index in decimal; any other tail names no adapter.
    bool ok = false;
    // For "netadapter7" the tail "7" gives 7. "netadapter" alone or "netadapterX" leaves ok false,
    // and nothing is shown.
    const qint32 index = key.mid(prefix.size()).toInt(&ok);
    if (ok) ShowNetAdapterInfo(services, index);
}

// count is stored even when captions supply the columns, so with captions the actual column count
// comes from the comma-split pieces, e.g. "A,B,C" gives three.
void FrmSystemInfo::SetListColumns(int count, const QString& captions) {
    m_list->clear();
    m_list->clearColumns();
    m_columnCount = count;
    m_list->setHeaderHidden(false);
    if (!captions.isEmpty()) {
        for (const QString& piece : captions.split(QLatin1Char(',')))
            m_list->addColumn(piece);
    } else {
        for (int i = 0; i < count; ++i)
            m_list->addColumn(QString());
    }
    // The new columns share the list's current width.
    spreadColumns(ui::pixelsToTwips(m_list->width()));
}

// Every column gets an equal share of the list's width, less a margin.
void FrmSystemInfo::spreadColumns(int listWidthTwips) {
    // A 6975-twip list with 3 columns gives each column 6975 / 3 - 40 = 2285. A count of zero
    // gives width 0 instead of dividing by zero. Columns are numbered from 1 up to columnCount.
    const int width = m_columnCount > 0 ? std::max(0, listWidthTwips / m_columnCount - 40) : 0;
    for (int c = 1; c <= m_list->columnCount(); ++c)
        m_list->setColumnWidthTwips(c, width);
}

void FrmSystemInfo::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then the edge panels are pinned, then the tree and list are
    // fitted between them.
    ui::Form::resizeEvent(event);
    layoutFrame();
    Form_Resize();
}

// The panels anchored to the window's edges: the header along the top, the bottom panel and
// the status bar above it along the bottom.
void FrmSystemInfo::layoutFrame() {
    const int w = width();
    const int bottomPx = ui::twipsToPixels(kBottomHeight);
    const int barPx = ui::twipsToPixels(kBarHeight);
    // The header is a fixed 1215 twips high.
    m_header->setGeometry(0, 0, w, ui::twipsToPixels(1215));
    m_bottom->setGeometry(0, height() - bottomPx, w, bottomPx);
    // The status bar sits directly above the bottom panel.
    m_bar->setGeometry(0, height() - bottomPx - barPx, w, barPx);
}

void FrmSystemInfo::Form_Resize() {
    // A minimized window keeps its last layout.
    if (isMinimized()) return;
    const int outerWidth = ui::pixelsToTwips(width());
    // At the design width of 11550 twips the tree gets 3850 and the list starts at 3850 with width
    // 5775.
    const int treeWidth = outerWidth / 3;
    const int listLeft = treeWidth;
    const int listWidth = outerWidth / 2;
    // A window too low for the sheet gets an empty sheet, never a negative one.
    const int sheetHeight = std::max(0, ui::pixelsToTwips(height()) - kBottomHeight - 4045);
    place(m_tree, kTreeLeft, kSheetTop, treeWidth, sheetHeight);
    place(m_list, listLeft, kSheetTop, listWidth, sheetHeight);
    // The columns are spread over the list again; their captions and the rows stay.
    while (m_list->columnCount() < m_columnCount)
        m_list->addColumn(QString());
    spreadColumns(listWidth);
}

} // namespace consoles
