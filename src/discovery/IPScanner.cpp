/*
 * Builds and runs the IP range scanner window described by a ScannerWindowRow. buildControls lays
 * out the header, the octet boxes, both lists, the side menu and the bottom panel, and load
 * prepares the window each time it opens. GenerateAddressRange checks the octet boxes through
 * AddressWalk and lists the first address. Timer1 then calls NextRangeAddress once per tick until
 * the walk ends, and endOfWalk puts the typed start octets back. The sweep and the directory
 * listing set m_busy and turn the side menu off until a scoped Restore gives both back.
 * inventorySelected asks the names of the ticked responders ahead, then hands lstGoodIP's ticked
 * rows to the inventory window.
 */
#include "discovery/IPScanner.h"

#include "discovery/ControlHelpers.h"
#include "platform/resolver/AddressText.h"
#include "platform/resolver/NameBatch.h"
#include "platform/resolver/Resolver.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/RunPump.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <algorithm>

namespace discovery {

namespace {

// The side menu's width as placeFrame takes it, applied on every resize.
constexpr int kSideMenuWidth = 2715;

// The one picture of both lists' rows (imlSmallIcons).
QIcon drawRowIcon() {
    // Drawn only once: rowIcon keeps the result in a static, and every row of both lists shares
    // that one icon.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x28, 0x50, 0x90));
    p.setBrush(QColor(0x3A, 0x6E, 0xC8));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 1.5, 1.5);
    p.setBrush(QColor(0xDD, 0xEE, 0xFF));
    p.drawRect(QRectF(3.5, 4.5, 9, 5));
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawRect(QRectF(5.5, 12.5, 5, 2));
    return QIcon(pm);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text,
                    const QRect& geometry) {
    return named(new QCheckBox(text, parent), name, geometry);
}

// The width of a first cell holding a full dotted address, with the row's check box and icon.
int addressCellWidth(const ui::ListView* list) {
    // Asks the list's own style for the size of a row cell, so the check box, the icon and the
    // style's padding are all counted, not only the text.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    // The check indicator adds width only when the list shows check boxes.
    if (list->checkboxes()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // A list with no valid icon size yet is measured as if its icons were 16 by 16.
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(16, 16);
    option.text = QStringLiteral("888.888.888.888");
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).width();
}

} // namespace

// m_row is kept as a reference, so the table row must outlive the window.
IPScanner::IPScanner(const ScannerWindowRow& row, QWidget* parent)
    : DiscoveryWindow(row.caption, row.owner, row.widthTwips, row.heightTwips, parent), m_row(row) {
    buildControls();
}

IPScanner::~IPScanner() = default;

void IPScanner::buildControls() {
    using ui::twipsRect;
    headerPanel = named(new ui::ThemedPanel(this), m_row.headerPanel,
                        twipsRect(0, 0, m_row.widthTwips, kHeaderHeight));
    headerPanel->setLook(0xFFC0C0, 0x808080, 0x808080);
    auto* image = label(headerPanel, m_row.image, QString(), twipsRect(240, 240, 720, 720));
    image->setPixmap(rowIcon().pixmap(32, 32));
    Label3 =
        label(headerPanel, QStringLiteral("Label3"), m_row.title, twipsRect(1080, 360, 4455, 375));
    QFont title(QStringLiteral("Arial"), 12);
    title.setBold(true);
    Label3->setFont(title);
    Label3->setStyleSheet(QStringLiteral("color: white"));
    ProgressLabel1 = label(headerPanel, QStringLiteral("ProgressLabel1"), QString(),
                           twipsRect(1080, 720, 9375, 255));
    LabelAddressToName = label(headerPanel, QStringLiteral("LabelAddressToName"), QString(),
                               twipsRect(5040, 240, 1815, 375));

    label(this, QStringLiteral("start"), QStringLiteral("Starting address:"),
          twipsRect(600, 1560, 1575, 255));
    label(this, QStringLiteral("end"), QStringLiteral("Ending address:"),
          twipsRect(600, 2160, 1455, 255));
    // boxX places the four octet boxes inside each frame and dotX the three dots between them. dot
    // keeps counting across both rows, so the start row's dots are named dot3 to dot5 and the end
    // row's dot6 to dot8.
    const int boxX[] = {120, 840, 1560, 2280};
    const int dotX[] = {585, 1305, 2040};
    int dot = 3;
    for (int row = 0; row < 2; ++row) {
        auto* frame = named(new ui::ThemedPanel(this),
                            row == 0 ? QStringLiteral("xpFrame2") : QStringLiteral("xpFrame3"),
                            twipsRect(2280, row == 0 ? 1320 : 1920, 3015, 495));
        frame->setLook(0xFFFFFF, 0xFFFFFF, 0xDF967A);
        // boxes refers to the member array itself, so each box made below lands in m_ipStart or
        // m_ipEnd.
        auto& boxes = row == 0 ? m_ipStart : m_ipEnd;
        for (int i = 0; i < 4; ++i) {
            const QString name = (row == 0 ? QStringLiteral("ipStart") : QStringLiteral("ipEnd")) +
                                 QString::number(i + 1);
            auto* box = named(new QLineEdit(frame), name, twipsRect(boxX[i], 165, 480, 225));
            // Three characters fit an octet up to 255. octetKey, reached through the event filter
            // installed below, keeps out anything but digits.
            box->setMaxLength(3);
            box->setAlignment(Qt::AlignCenter);
            box->setFrame(false);
            box->installEventFilter(this);
            boxes[i] = box;
        }
        for (int x : dotX) {
            auto* d = label(frame, QStringLiteral("dot") + QString::number(dot++),
                            QStringLiteral("."), twipsRect(x, 120, 255, 255));
            d->setAlignment(Qt::AlignCenter);
        }
    }

    CheckReadFileBox =
        checkBox(this, QStringLiteral("CheckReadFile"), QStringLiteral("Inventory From File"),
                 twipsRect(5760, 1560, 2175, 255));
    CheckReadReg = checkBox(this, QStringLiteral("CheckReadReg"),
                            QStringLiteral("View Informations"), twipsRect(5760, 1920, 2175, 255));
    buildElapsed(this, QStringLiteral("SQL Days Elapsed"), QRect(6000, 2280, 1935, 255),
                 QRect(8040, 2160, 735, 315),
                 {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                  QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                  QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("21"),
                  QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"),
                  QStringLiteral("120")});

    ProgressScan = named(new QProgressBar(this), QStringLiteral("ProgressScan"),
                         twipsRect(600, 2760, 8415, 375));
    ProgressScan->setRange(0, 100);
    ProgressScan->setValue(0);
    ProgressScan->setTextVisible(false);
    lstPing =
        named(new ui::ListView(this), QStringLiteral("lstPing"), twipsRect(600, 3360, 8415, 2295));
    lstPing->setCheckboxes(true);
    lstPing->addColumn(QStringLiteral("IP_addresses"));
    auto* label1 =
        label(this, QStringLiteral("Label1"), QStringLiteral("Current IP address checked:"),
              twipsRect(600, 5760, 2535, 255));
    label1->setAttribute(Qt::WA_TranslucentBackground, false);
    lstGoodIP =
        named(new ui::ListView(this), QStringLiteral("lstGoodIP"), twipsRect(600, 6120, 8415, 855));
    lstGoodIP->setCheckboxes(true);
    // lstGoodIP holds the responders; askNamesAhead and the hand-over read its ticked rows.
    setHandedOverList(lstGoodIP);
    for (const char* column :
         {"IP_addresses", "Version", "Operating_system", "Host_name", "SQL_Update"})
        lstGoodIP->addColumn(QString::fromLatin1(column));

    xpSideMenuIPBrowser = new ui::SideMenu(this);
    xpSideMenuIPBrowser->setObjectName(QStringLiteral("xpSideMenuIPBrowser"));
    xpSideMenuIPBrowser->setBackgroundGradient(ui::vbColor(0xFFC0C0), ui::vbColor(0x808080));
    buildDeleteEntries(xpSideMenuIPBrowser, QRect(240, 4200, 2175, 255));
    SqlLoginLayout login;
    login.checkSqlUpdate = QRect(240, 4560, 2175, 255);
    login.authenticate = QRect(240, 4920, 2175, 255);
    login.sqlInstance = QRect(240, 5400, 2175, 315);
    // Each credential label gets its own rectangle: a label with a caption goes at 5640, above the
    // login box, and one without a caption at 5400.
    for (const ScannerWindowRow::Label& l : m_row.credentialLabels) {
        // The login caption stands above the login box; the caption-less ones where the
        // design left them.
        const int top = l.caption.isEmpty() ? 5400 : 5640;
        login.credentialLabels.append({l.name, l.caption, QRect(360, top, 2055, 255)});
    }
    login.txtUsername = QRect(240, 5880, 2175, 315);
    login.loginText = m_row.loginText;
    login.label7 = QRect(240, 6240, 2055, 255);
    login.txtPassword = QRect(240, 6480, 2175, 315);
    login.starredPassword = true;
    buildSqlLogin(xpSideMenuIPBrowser, login);

    buildStatusBar();
    bottomPanel =
        named(new ui::ThemedPanel(this), m_row.bottomPanel,
              twipsRect(0, m_row.heightTwips - kBottomHeight, m_row.widthTwips, kBottomHeight));
    bottomPanel->setLook(0xFFC0C0, 0x808080, 0x808080);
    CmdClose = named(new QPushButton(QStringLiteral("Close"), bottomPanel),
                     QStringLiteral("CmdClose"), twipsRect(240, 240, 1095, 375));
    ListLog = named(new QListWidget(bottomPanel), QStringLiteral("ListLog"),
                    twipsRect(1560, 120, 7455, 450));
    ListLog->setStyleSheet(QStringLiteral("color: #404040"));
    // One line of text per row: rows need no measuring, however many the passes add.
    ListLog->setUniformItemSizes(true);
    buildLabelInfo(bottomPanel, QRect(9240, 120, 3375, 375));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1_Timer adds one address per tick; at a 1 ms interval the range fills about as fast as
    // the event loop turns, while the window keeps repainting.
    Timer1->setInterval(1);

    connect(xpSideMenuIPBrowser, &ui::SideMenu::itemClicked, this, &IPScanner::SideMenuClick);
    connect(CmdClose, &QPushButton::clicked, this, &IPScanner::CmdClose_Click);
    connect(Timer1, &QTimer::timeout, this, &IPScanner::Timer1_Timer);
}

// Drawn on the first call only; later calls return the same icon.
QIcon IPScanner::rowIcon() {
    static const QIcon icon = drawRowIcon();
    return icon;
}

// --- Load, unload, layout -----------------------------------------------------------------

void IPScanner::load() {
    // Runs on every load, replacing the looks buildControls gave the header and bottom panels.
    if (m_row.restylesPanels) {
        // The software scanner's grey gradients.
        headerPanel->setLook(0xC0C0C0, 0x808080, 0x808080);
        bottomPanel->setLook(0xC0C0C0, 0xFFFFFF, 0x808080);
    }
    // Opening the scanner marks the owner as fed from IP scanning. markAsSource later decides
    // between IP and directory from m_directoryMode.
    if (inventory::InventoryHost* host = owner()) {
        host->blFromBrowser = false;
        host->blFromAD = false;
        host->blFromIP = true;
    }
    resetSqlOptions();
    LabelAddressToName->setVisible(profile().showsAddressToName);
    lstPing->setIconSize(QSize(16, 16));
    lstGoodIP->setIconSize(QSize(16, 16));
    // The widths depend on the icon size set just above, since addressCellWidth reads iconSize, so
    // the icon size must come first.
    roomForAddresses(lstPing);
    roomForAddresses(lstGoodIP);
    // A walk's timer left over from an earlier load must not tick into the new one.
    Timer1->stop();
    BuildScannerMenu();
}

void IPScanner::markAsSource(inventory::InventoryHost& window) {
    // FullInvBScan stays 1 while the scanner is the source; unload sets it back to 0 on the owner.
    window.FullInvBScan = 1;
    window.blFromBrowser = false;
    window.blFromAD = m_directoryMode;
    window.blFromIP = !m_directoryMode;
}

void IPScanner::unload() {
    Timer1->stop();
    // Stops the walk too, so a reopened window does not pick up an old range.
    m_walk.stop();
    if (inventory::InventoryHost* host = owner()) host->FullInvBScan = 0;
}

void IPScanner::BuildScannerMenu() {
    xpSideMenuIPBrowser->setMenuFont(QFont(QStringLiteral("Verdana"), 8));
    // The order of groups and items here fixes the numbers SideMenuClick switches on: "Browser
    // scope" is group 1, with "Verify addresses" as item 4, and "Inventory" is group 2, with
    // "Inventory selected" as item 3.
    const QList<std::pair<QString, QStringList>> groups = {
        {QStringLiteral("Browser scope"),
         {QStringLiteral("Generate addresses"), QStringLiteral("Select all"),
          QStringLiteral("Unselect all"), QStringLiteral("Verify addresses"),
          QStringLiteral("Clear Range"), QStringLiteral("Active Directory")}},
        {QStringLiteral("Inventory"),
         {QStringLiteral("Select all found"), QStringLiteral("Unselect all found"),
          QStringLiteral("Inventory selected")}},
    };
    for (const auto& [caption, items] : groups) {
        const int group = xpSideMenuIPBrowser->addGroup(caption);
        xpSideMenuIPBrowser->setGroupHeaderBold(group, true);
        for (const QString& text : items) {
            const int item = xpSideMenuIPBrowser->addItem(group, text);
            xpSideMenuIPBrowser->setItemColor(group, item, ui::vbColor(0xFF0000));
        }
    }
}

void IPScanner::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    // The frame is placed first, then LayoutListView sizes the lists from the new window size.
    placeFrame(headerPanel, bottomPanel, xpSideMenuIPBrowser, kSideMenuWidth);
    LayoutListView();
}

void IPScanner::roomForAddresses(ui::ListView* list) {
    // The same margin as a fitted column's.
    const int address = addressCellWidth(list) + 8;
    for (int c = 0; c < list->columnCount(); ++c) {
        const int caption = list->header()->sectionSizeHint(c) + 8;
        // Columns only grow here. For example, a first column 100 wide with a caption hint of 90
        // and an address width of 120 becomes 120.
        list->setColumnWidth(c, std::max({list->columnWidth(c), caption, c == 0 ? address : 0}));
    }
}

void IPScanner::LayoutListView() {
    // Each step stops the layout when its size would be negative; earlier steps stay.
    const int w = ui::pixelsToTwips(width()) - 4100;
    if (w < 0) return;
    lstGoodIP->resize(ui::twipsToPixels(w), lstGoodIP->height());
    const int h = ui::pixelsToTwips(height()) - kBottomHeight - 7500;
    if (h < 0) return;
    lstGoodIP->resize(lstGoodIP->width(), ui::twipsToPixels(h));
    lstPing->resize(ui::twipsToPixels(w), lstPing->height());
    ProgressScan->resize(ui::twipsToPixels(w), ProgressScan->height());
}

int IPScanner::CheckReadFile() const {
    return CheckReadFileBox->isChecked() ? 1 : 0;
}
// --- Side menu ----------------------------------------------------------------------------

void IPScanner::SideMenuClick(int group, int item) {
    // A running pass lets events through once per entry; no command may start inside it.
    if (m_busy) return;
    // Groups and items are numbered from 1, in the order BuildScannerMenu adds them.
    if (group == 1) {
        switch (item) {
        case 1:
            GenerateAddressRange();
            break;
        case 2:
            // Only the two "Select all" commands clear status panels 1 to 4 first.
            for (int panel = 1; panel <= 4; ++panel)
                BarStatus->setPanelText(panel, QString());
            SetAllRowChecks(lstPing, true);
            break;
        case 3:
            SetAllRowChecks(lstPing, false);
            break;
        case 4:
            verifyAddresses();
            break;
        case 5:
            ClearRange();
            break;
        case 6:
            activeDirectory();
            break;
        default:
            break;
        }
    } else if (group == 2) {
        switch (item) {
        case 1:
            for (int panel = 1; panel <= 4; ++panel)
                BarStatus->setPanelText(panel, QString());
            SetAllRowChecks(lstGoodIP, true);
            break;
        case 2:
            SetAllRowChecks(lstGoodIP, false);
            break;
        case 3:
            inventorySelected();
            break;
        default:
            break;
        }
    }
}

void IPScanner::SetAllRowChecks(ui::ListView* list, bool value) {
    // List rows are numbered 1 to count(); an empty list leaves the loop without a step.
    const int n = list->count();
    for (int row = 1; row <= n; ++row)
        list->setChecked(row, value);
}

void IPScanner::setGroupsEnabled(bool enabled) {
    // Each item of each group is switched, counted from 1 as SideMenu numbers them.
    for (int group = 1; group <= xpSideMenuIPBrowser->groupCount(); ++group) {
        for (int item = 1; item <= xpSideMenuIPBrowser->itemCount(group); ++item)
            xpSideMenuIPBrowser->setItemEnabled(group, item, enabled);
    }
}

void IPScanner::setMainSideMenuVisible(bool visible) {
    ui::Form* main = ui::Forms::mainForm();
    // Does nothing when there is no main form or it has no child named xpSideMenu1.
    if (auto* menu = main ? main->findChild<ui::SideMenu*>(QStringLiteral("xpSideMenu1")) : nullptr)
        menu->setVisible(visible);
}

void IPScanner::verifyAddresses() {
    ListLog->clear();
    const bool hidesMenu = profile().hidesMainSideMenu;
    if (hidesMenu) setMainSideMenuVisible(false);
    // Every way out of the sweep gives the menus back; a closed scanner is left alone.
    QPointer<IPScanner> self(this);
    // The destructor runs however verifyAddresses leaves. self turns null if the window is deleted
    // while SendPing pumps events, and isLoaded keeps a closed window from being touched.
    struct Restore {
        QPointer<IPScanner> window;
        bool mainMenu;
        ~Restore() {
            if (window && window->isLoaded()) {
                window->m_busy = false;
                window->setGroupsEnabled(true);
                window->update();
            }
            // The main form's menu comes back even when the scanner itself is gone.
            if (mainMenu) IPScanner::setMainSideMenuVisible(true);
        }
    } restore{self, hidesMenu};
    m_busy = true;
    setGroupsEnabled(false);
    // The sweep counts its responders from zero, and the status panels are cleared before SendPing
    // starts.
    FoundResponding = 0;
    for (int panel = 1; panel <= 4; ++panel)
        BarStatus->setPanelText(panel, QString());
    SendPing();
}

void IPScanner::activeDirectory() {
    // Read before loadedOwner, which may have to bring the owner up. In that case this window is
    // shown again so that the listing goes on in it.
    const bool ownerWasLoaded = owner() != nullptr;
    inventory::InventoryHost* host = loadedOwner();
    if (!host) return;
    // The work goes on here: a window brought back stays behind.
    if (!ownerWasLoaded) ui::Forms::show(this);
    const QString domain = host->domainText();
    const QString user = host->userText();
    const QString password = host->passwordText();
    QPointer<IPScanner> self(this);
    struct Restore {
        QPointer<IPScanner> window;
        ~Restore() {
            if (!window || !window->isLoaded()) return;
            window->m_busy = false;
            window->setGroupsEnabled(true);
        }
    } restore{self};
    m_busy = true;
    setGroupsEnabled(false);
    // The result is not used. Restore lets the side menu work again on return, whatever the
    // listing did.
    AuthenticateUser(domain, user, password);
}

void IPScanner::inventorySelected() {
    inventory::InventoryHost* host = loadedOwner();
    if (!host) return;
    // The console paints from here to the run's end, input held back; the run's own pump
    // turns within this one's budget. Closes asked meanwhile are carried out as it goes.
    ui::RunPump run(this);
    minimizeDialog();
    host->maximizeWindow();
    host->runStarts();
    // The window names every ticked responder, one lookup per row: the names are asked ahead,
    // all at once, and serve the whole hand-over.
    resolver::NameBatch names;
    // Names are asked ahead only for an IP-fed run that reads no file. When askNamesAhead reports
    // a close, the function returns before CmdInventory_Scanner is called.
    if (host->blFromIP && !host->blFromAD && CheckReadFile() != 1 &&
        !askNamesAhead(*host, run, names))
        return;
    // The run may close this window before it returns: nothing of it is touched afterwards.
    host->CmdInventory_Scanner();
}

bool IPScanner::askNamesAhead(inventory::InventoryHost& host, ui::RunPump& run,
                              resolver::NameBatch& names) {
    // Only ticked rows whose text is a valid dotted address are asked; any other row is skipped
    // here.
    QList<quint32> addresses;
    for (int row = 1; row <= lstGoodIP->count(); ++row) {
        const QString text = lstGoodIP->text(row);
        if (lstGoodIP->isChecked(row) && resolver::IsValidIPAddress(text))
            addresses.append(quint32(resolver::IPAddressToNumber(text)));
    }
    // A name server that does not answer is waited on for seconds. A close of either window
    // (or quitting) meanwhile ends the hand-over before anything is written.
    auto* hostForm = dynamic_cast<ui::Form*>(&host);
    ui::RunPump ownerRun(hostForm);
    // The callback turns the pump once per wait and returns false to end the asking when either
    // window is to close.
    return names.ask(addresses, [&] {
        const bool goesOn = run.tick();
        return goesOn && (!hostForm || !ownerRun.closeRequested());
    });
}

void IPScanner::CmdClose_Click() {
    // A running pass reads m_stopScan and stops after its current row.
    m_stopScan = true;
    if (profile().hidesMainSideMenu) setMainSideMenuVisible(true);
    // During another window's run (a hand-over naming this scanner's rows) the close waits for
    // its end, as a close from the frame does: that run still steps through this window.
    requestClose();
}

// --- Octet boxes and range generation -----------------------------------------------------

bool IPScanner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Only key presses on the eight octet boxes are filtered; every other event goes on to
        // ui::Form.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && (std::find(m_ipStart.begin(), m_ipStart.end(), box) != m_ipStart.end() ||
                    std::find(m_ipEnd.begin(), m_ipEnd.end(), box) != m_ipEnd.end()))
            return octetKey(box, static_cast<QKeyEvent*>(event));
    }
    return ui::Form::eventFilter(watched, event);
}

// Digits and Backspace pass; "." moves on to the next box; every other character is
// swallowed. Keys that type nothing (arrows, Delete, Tab) keep their usual effect.
bool IPScanner::octetKey(QLineEdit* box, QKeyEvent* key) {
    const QString text = key->text();
    // Tab and Backtab still move focus, and Delete still deletes inside the box.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
        return false;
    // Keys that type no text, such as the arrows, keep their usual effect.
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    // For example, "7" goes into the box, "a" is dropped, and Backspace passes whether it arrives
    // as the key code or as the '\b' character.
    if (text.size() == 1 && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('\b') || key->key() == Qt::Key_Backspace))
        return false;
    // The dot itself is never typed. In ipStart4 it jumps to ipEnd1, and in ipEnd4 it only does
    // nothing.
    if (text == QLatin1String(".")) {
        const auto start = std::find(m_ipStart.begin(), m_ipStart.end(), box);
        if (start != m_ipStart.end()) {
            const auto index = start - m_ipStart.begin();
            (index < 3 ? m_ipStart[index + 1] : m_ipEnd[0])->setFocus();
        } else {
            const auto end = std::find(m_ipEnd.begin(), m_ipEnd.end(), box);
            // eventFilter passes only boxes from the two arrays, so a box not in m_ipStart is
            // always found here.
            const auto index = end - m_ipEnd.begin();
            if (index < 3) m_ipEnd[index + 1]->setFocus();
        }
    }
    return true;
}

QStringList IPScanner::startTexts() const {
    QStringList t;
    for (QLineEdit* box : m_ipStart)
        t << box->text();
    return t;
}

QStringList IPScanner::endTexts() const {
    QStringList t;
    for (QLineEdit* box : m_ipEnd)
        t << box->text();
    return t;
}

void IPScanner::GenerateAddressRange() {
    for (int panel = 1; panel <= 4; ++panel)
        BarStatus->setPanelText(panel, QString());
    // Saved before the walk writes its progress into the start boxes; endOfWalk writes these texts
    // back.
    m_savedStart = startTexts();
    const QStringList start = startTexts();
    const QStringList end = endTexts();
    // A part that is not a number ends the command with no message; the other refusals show one in
    // panel 4.
    switch (AddressWalk::check(start, end)) {
    case AddressWalk::Check::Missing:
        ShowStatus4(QStringLiteral("IP range missing!"));
        return;
    case AddressWalk::Check::NotANumber:
        return;
    case AddressWalk::Check::Refused:
        ShowStatus4(QStringLiteral("255/0 not allowed!"));
        return;
    case AddressWalk::Check::Accepted:
        break;
    }
    lstPing->clear();
    StopAdresseIP = end.join(QLatin1Char('.'));
    FirstIP = start.join(QLatin1Char('.'));
    const int row = lstPing->addItem(FirstIP);
    lstPing->setItemIcon(row, rowIcon());
    m_walk.begin(start, end);
    // The timer starts before the first step. When that step already ends the walk, endOfWalk
    // stops the timer again.
    Timer1->start();
    // A range of one address ends here: it is listed once.
    if (m_walk.isRunning())
        NextRangeAddress();
    else
        endOfWalk();
    // Autosizing can make the column narrower than an address; roomForAddresses widens it again.
    ListView_AutoSize(lstPing);
    // Fitted to the range's first address only: the longer ones that follow stay whole.
    roomForAddresses(lstPing);
}

void IPScanner::Timer1_Timer() {
    // A tick that was on its way when the walk ended does nothing.
    if (!m_walk.isRunning()) {
        Timer1->stop();
        return;
    }
    NextRangeAddress();
}

void IPScanner::NextRangeAddress() {
    // Guards both callers: a tick or a first step after the walk has stopped adds no row.
    if (!m_walk.isRunning()) return;
    const AddressWalk::Octets octets = m_walk.step();
    // The start boxes show where the walk is; what is typed into them meanwhile does not
    // steer it.
    for (int i = 0; i < 4; ++i)
        m_ipStart[i]->setText(QString::number(octets[i]));
    // CurrentIP always holds the newest generated address, the same text as the row added below.
    CurrentIP = AddressWalk::text(octets);
    const int row = lstPing->addItem(CurrentIP);
    lstPing->setItemIcon(row, rowIcon());
    // The step that takes the walk to its end is listed first, then endOfWalk restores the boxes.
    if (!m_walk.isRunning()) endOfWalk();
}

void IPScanner::endOfWalk() {
    ShowStatus3(QStringLiteral("Adresses generated"));
    // Restores at most four boxes, and never more than were saved.
    for (int i = 0; i < 4 && i < m_savedStart.size(); ++i)
        m_ipStart[i]->setText(m_savedStart[i]);
    Timer1->stop();
}

void IPScanner::ClearRange() {
    // Only the boxes are emptied; rows already listed in lstPing stay.
    for (QLineEdit* box : m_ipStart)
        box->clear();
    for (QLineEdit* box : m_ipEnd)
        box->clear();
    // The walk has nothing left to show its place in: it stops where it is.
    m_walk.stop();
    Timer1->stop();
}

} // namespace discovery
