/*
 * Builds and drives the controls both discovery windows share, and answers the inventory window
 * through the DiscoveryDialog side. A subclass's constructor calls the build helpers, which create
 * widgets from twips layouts and connect the two SQL checkboxes. placeFrame then refits the
 * header, status bar, bottom panel and side menu on each resize. The SQL handlers keep the owner's
 * SQL mode and the login fields' visibility in step with the checkboxes, and sqlDecision fills the
 * working record's SQL word and tick for one computer. Calls that can make the owner reload or
 * close this window are guarded by a QPointer and reported as null or false.
 */
#include "discovery/DiscoveryWindow.h"

#include "discovery/ControlHelpers.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <initializer_list>

namespace discovery {

namespace {

// A minimised dialog lies beneath the workspace's other windows, as the hand-over leaves it: a
// maximised inventory window keeps its status panels (panel 1 at the bottom left, where the
// icons lie) in sight. Activation goes to the topmost window still open, so that the main
// window's next activation raises that one rather than the icon.
void lieBeneath(QMdiSubWindow* frame) {
    // A frame that is not the active one is only lowered; only an active frame needs its
    // activation moved elsewhere.
    frame->lower();
    QMdiArea* area = frame->mdiArea();
    if (!area || area->activeSubWindow() != frame) return;
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the bottom window first, so walking it backwards tries the topmost
    // first; when no other window is visible and not minimised, the frame keeps the activation.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it != frame && (*it)->isVisible() && !(*it)->isMinimized()) {
            area->setActiveSubWindow(*it);
            return;
        }
    }
}

// A layout rect in twips, as a widget geometry.
QRect fromTwips(const QRect& r) {
    return ui::twipsRect(r.x(), r.y(), r.width(), r.height());
}

} // namespace

DiscoveryWindow::DiscoveryWindow(const QString& caption, const QString& ownerWindow, int widthTwips,
                                 int heightTwips, QWidget* parent)
    : ui::Form(parent), m_ownerWindow(ownerWindow) {
    setWindowTitle(caption);
    setTwipsSize(widthTwips, heightTwips);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    // Without autoFillBackground the palette's Window colour is not painted, so both steps are
    // needed for the white face.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

DiscoveryWindow::~DiscoveryWindow() = default;

bool DiscoveryWindow::event(QEvent* event) {
    // The workspace frame is only known once the window has been put into it, so every parent
    // change is checked.
    if (event->type() == QEvent::ParentChange) watchFrame();
    return ui::Form::event(event);
}

void DiscoveryWindow::watchFrame() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // m_frame stops a second connection when the same frame is reported again; a parent that is
    // not a frame leaves the watch as it was.
    if (!frame || frame == m_frame) return;
    m_frame = frame;
    // However it is minimised: by the hand-over, its title bar or its window menu.
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [frame](Qt::WindowStates, Qt::WindowStates now) {
                // Runs in this window's context, so it is disconnected when the window goes; any
                // state change that leaves the frame minimised lowers it again.
                if (now & Qt::WindowMinimized) lieBeneath(frame);
            });
}

inventory::InventoryHost* DiscoveryWindow::owner() const {
    // The owner is looked up by its window name on every call; this class keeps no pointer to it.
    return inventory::findInventoryHost(m_ownerWindow);
}

inventory::InventoryHost* DiscoveryWindow::loadedOwner() {
    if (inventory::InventoryHost* host = owner()) return host;
    // openByName may load the owner, which then takes this dialog back and can close or delete it;
    // the QPointer tells whether this object still exists before isLoaded is read.
    QPointer<DiscoveryWindow> self(this);
    ui::Forms::openByName(m_ownerWindow);
    if (!self || !self->isLoaded()) return nullptr;
    // Looked up again because the load may have failed, and then this is still null.
    return owner();
}

void DiscoveryWindow::adoptBy(inventory::InventoryHost& window) {
    // A host that is not this dialog's owner is ignored; the owner gets the current SQL tick
    // before markAsSource sets its flags.
    if (owner() != &window) return;
    window.setSqlMode(CheckSQLUpdate->isChecked());
    markAsSource(window);
}

// --- Building ---------------------------------------------------------------------------

void DiscoveryWindow::buildSqlLogin(QWidget* parent, const SqlLoginLayout& layout) {
    CheckSQLUpdate = named(new QCheckBox(QStringLiteral("Update SQL Server"), parent),
                           QStringLiteral("CheckSQLUpdate"), fromTwips(layout.checkSqlUpdate));
    Authenticate = named(new QCheckBox(QStringLiteral("Windows \\ SQL Login"), parent),
                         QStringLiteral("Authenticate"), fromTwips(layout.authenticate));
    // The caption is real text, not a placeholder, so sqlInstance() returns it until the user
    // changes it.
    SQLInstance = named(new QLineEdit(QStringLiteral("SQL Instance"), parent),
                        QStringLiteral("SQLInstance"), fromTwips(layout.sqlInstance));
    for (const SqlLoginLayout::Label& l : layout.credentialLabels)
        credentialLabels << label(parent, l.name, l.caption, fromTwips(l.rect));
    txtUsername = named(new QLineEdit(layout.loginText, parent), QStringLiteral("txtUsername"),
                        fromTwips(layout.txtUsername));
    Label7 = label(parent, QStringLiteral("Label7"), QStringLiteral("SQL Password"),
                   fromTwips(layout.label7));
    txtPassword =
        named(new QLineEdit(parent), QStringLiteral("txtPassword"), fromTwips(layout.txtPassword));
    // The password is masked in every layout; starredPassword only changes the echo character
    // through the style sheet.
    txtPassword->setEchoMode(QLineEdit::Password);
    if (layout.starredPassword)
        txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    // clicked fires for the user's clicks and not for setChecked, so code that sets these boxes
    // does not re-enter the handlers.
    connect(CheckSQLUpdate, &QCheckBox::clicked, this, &DiscoveryWindow::CheckSQLUpdate_Click);
    connect(Authenticate, &QCheckBox::clicked, this, &DiscoveryWindow::Authenticate_Click);
}

QLabel* DiscoveryWindow::buildElapsed(QWidget* parent, const QString& caption,
                                      const QRect& labelRect, const QRect& combo,
                                      const QStringList& days) {
    QLabel* caption8 = label(parent, QStringLiteral("Label8"), caption, fromTwips(labelRect));
    ComboElapsed =
        named(new ui::ComboBox(parent), QStringLiteral("ComboElapsed"), fromTwips(combo));
    for (const QString& d : days)
        ComboElapsed->addItemText(d);
    // The text is set to 7 whether or not the day list contains it.
    ComboElapsed->setText(QStringLiteral("7"));
    return caption8;
}

void DiscoveryWindow::buildDeleteEntries(QWidget* parent, const QRect& rect) {
    DeleteEntriesBox = named(new QCheckBox(QStringLiteral("Delete When Updated"), parent),
                             QStringLiteral("DeleteEntries"), fromTwips(rect));
}

void DiscoveryWindow::buildStatusBar() {
    // Four panels, written by ShowStatus1 to ShowStatus4 as panels 1 to 4.
    BarStatus = new ui::StatusBar(4, this);
    BarStatus->setObjectName(QStringLiteral("BarStatus"));
    BarStatus->setSizeGripEnabled(false);
}

void DiscoveryWindow::buildLabelInfo(QWidget* parent, const QRect& rect) {
    LabelInfo = label(parent, QStringLiteral("LabelInfo"), QString(), fromTwips(rect));
}

void DiscoveryWindow::placeFrame(QWidget* header, QWidget* bottomPanel, QWidget* sideMenu,
                                 int sideMenuWidthTwips) {
    // Placed from the bottom up: if the heights convert to 59 and 25 pixels, a 600-pixel window
    // with an 81-pixel header gets the bottom panel at y 541, the status bar at 516 and a side
    // menu from 81 down to 516, 435 high.
    const int w = width();
    const int h = height();
    header->resize(w, header->height());
    const int bottom = ui::twipsToPixels(kBottomHeight);
    const int status = ui::twipsToPixels(kStatusHeight);
    bottomPanel->setGeometry(0, h - bottom, w, bottom);
    BarStatus->setGeometry(0, h - bottom - status, w, status);
    const int menuWidth = ui::twipsToPixels(sideMenuWidthTwips);
    const int top = header->height();
    // std::max keeps the menu's height at zero when the window is shorter than header, status bar
    // and bottom panel together.
    sideMenu->setGeometry(w - menuWidth, top, menuWidth, std::max(0, h - bottom - status - top));
}

void DiscoveryWindow::ListView_AutoSize(ui::ListView* list) {
    list->fitColumns();
}

// --- SQL options ------------------------------------------------------------------------

void DiscoveryWindow::resetSqlOptions() {
    // setChecked does not emit clicked, so the owner's SQL mode and the fields are reset here
    // instead of through CheckSQLUpdate_Click.
    CheckSQLUpdate->setChecked(false);
    if (inventory::InventoryHost* host = owner()) host->setSqlMode(false);
    setCredentialFieldsVisible(false);
}

void DiscoveryWindow::setCredentialFieldsVisible(bool visible) {
    for (QLabel* l : credentialLabels)
        l->setVisible(visible);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label7, SQLInstance, txtUsername, txtPassword})
        w->setVisible(visible);
}

void DiscoveryWindow::CheckSQLUpdate_Click() {
    inventory::InventoryHost* host = owner();
    // Unticking also clears Authenticate, so after ticking SQL update again the fields stay hidden
    // until Authenticate is ticked anew.
    if (!CheckSQLUpdate->isChecked()) {
        Authenticate->setChecked(false);
        if (host) host->setSqlMode(false);
        setCredentialFieldsVisible(false);
        return;
    }
    if (host) host->setSqlMode(true);
    setCredentialFieldsVisible(Authenticate->isChecked());
}

void DiscoveryWindow::Authenticate_Click() {
    // Authenticate can still be ticked while SQL update is off; the fields stay hidden until a
    // later tick of SQL update reads it and shows them.
    if (!CheckSQLUpdate->isChecked()) return;
    setCredentialFieldsVisible(Authenticate->isChecked());
}

bool DiscoveryWindow::sqlDecision(const std::optional<QString>& computer) {
    // The row is ticked by its own computer's decision only: a decision the window does not
    // make leaves it unticked and without a word.
    CurrentSQLEntryBrowser = false;
    // With SQL update off every computer gets this fixed word and true, and the owner is not
    // contacted.
    if (!CheckSQLUpdate->isChecked()) {
        StrCurrentSQLEntryBrowserInf = QStringLiteral("Desactivated");
        return true;
    }
    StrCurrentSQLEntryBrowserInf.clear();
    inventory::InventoryHost* host = owner();
    // No owner: the word stays empty, the row unticked, and the run goes on.
    if (!host) return true;
    QPointer<DiscoveryWindow> self(this);
    // Without a computer the owner's current StrComputers_Computer is used as it stands.
    if (computer) host->StrComputers_Computer = *computer;
    host->Connect_Computers();
    // Connect_Computers can close this window; false then tells the caller to stop touching its
    // members.
    return self && self->isLoaded();
}

// --- Status panels and the DiscoveryDialog side ------------------------------------------

void DiscoveryWindow::ShowStatus1(const QString& text) {
    BarStatus->setPanelText(1, text);
}
void DiscoveryWindow::ShowStatus2(const QString& text) {
    BarStatus->setPanelText(2, text);
}
void DiscoveryWindow::ShowStatus3(const QString& text) {
    BarStatus->setPanelText(3, text);
}
void DiscoveryWindow::ShowStatus4(const QString& text) {
    BarStatus->setPanelText(4, text);
}

int DiscoveryWindow::rowCount() const {
    // The row readers rely on setHandedOverList having run; m_handedOver is null until then.
    return m_handedOver->count();
}
bool DiscoveryWindow::rowChecked(int row) const {
    return m_handedOver->isChecked(row);
}
QString DiscoveryWindow::rowText(int row) const {
    return m_handedOver->text(row);
}
QString DiscoveryWindow::comboElapsedText() const {
    return ComboElapsed->text();
}
QString DiscoveryWindow::sqlInstance() const {
    return SQLInstance->text();
}
QString DiscoveryWindow::sqlUser() const {
    return txtUsername->text();
}
QString DiscoveryWindow::sqlPassword() const {
    return txtPassword->text();
}
int DiscoveryWindow::DeleteEntries() const {
    return DeleteEntriesBox->isChecked() ? 1 : 0;
}
void DiscoveryWindow::setLabelInfo(const QString& text) {
    LabelInfo->setText(text);
}
QString DiscoveryWindow::labelInfo() const {
    return LabelInfo->text();
}

void DiscoveryWindow::restoreMinimised() {
    // Inside the workspace the minimised state belongs to the frame, not this widget; a window
    // that is not minimised keeps its state, maximised included.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
    } else if (isMinimized()) {
        showNormal();
    }
}

void DiscoveryWindow::minimizeDialog() {
    // In the workspace it then lies beneath the other windows (watchFrame).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

} // namespace discovery
