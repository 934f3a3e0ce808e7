#include "discovery/DiscoveryChoice.h"

#include "discovery/DiscoveryWindow.h"
#include "inventory/DiscoveryLink.h"
#include "ui/Form.h"
#include "ui/Forms.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace discovery {

namespace {

// A magnifier over a network: the dialog's picture.
QPixmap drawPicture() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0x3A, 0x6E, 0xC8));
    for (const QPointF& c : {QPointF(6, 24), QPointF(16, 28), QPointF(26, 24)})
        p.drawEllipse(c, 3, 3);
    p.setBrush(QColor(0xDD, 0xEE, 0xFF, 200));
    p.drawEllipse(QPointF(13, 12), 8, 8);
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 3));
    p.drawLine(QPointF(19, 18), QPointF(25, 24));
    return pm;
}

// Unloads the discovery window of that name when it is loaded; its unload resets its flag.
void unloadWindow(const QString& name) {
    if (ui::Form* f = ui::Forms::findByName(name)) f->closeForm();
}

} // namespace

DiscoveryChoice::DiscoveryChoice(const ChoiceWindowRow& row, QWidget* parent)
    : QDialog(parent), m_row(row) {
    setObjectName(m_row.window);
    setWindowTitle(m_row.caption);
    setFixedSize(ui::twipsToPixels(4560), ui::twipsToPixels(2640));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);

    using ui::twipsRect;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 240, 480, 480));
    Image1->setPixmap(drawPicture());
    xpFrame1 = new ui::ThemedPanel(this);
    xpFrame1->setObjectName(QStringLiteral("xpFrame1"));
    xpFrame1->setGeometry(twipsRect(720, 120, 3615, 1335));
    xpFrame1->setLook(0xFFFFFF, 0xFFFFFF, 0xDF967A);
    BrowseNetwork = new QRadioButton(QStringLiteral("Network browser"), xpFrame1);
    BrowseNetwork->setObjectName(QStringLiteral("BrowseNetwork"));
    BrowseNetwork->setGeometry(twipsRect(240, 300, 3135, 285));
    ScanNetwork = new QRadioButton(QStringLiteral("IP scanner /  AD Scanner"), xpFrame1);
    ScanNetwork->setObjectName(QStringLiteral("ScanNetwork"));
    ScanNetwork->setGeometry(twipsRect(240, 780, 3135, 285));
    CmdClose = new QPushButton(QStringLiteral("Select"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setGeometry(twipsRect(2040, 1680, 1095, 375));
    CmdClose->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(3240, 1680, 1095, 375));

    connect(CmdClose, &QPushButton::clicked, this, &DiscoveryChoice::CmdClose_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &DiscoveryChoice::CmdCancel_Click);

    // Whatever was chosen before, the question starts at the browser, with the keyboard there.
    BrowseNetwork->setChecked(true);
    BrowseNetwork->setFocus();
}

DiscoveryChoice::~DiscoveryChoice() = default;

inventory::InventoryHost* DiscoveryChoice::owner() const {
    return inventory::findInventoryHost(m_row.owner);
}

void DiscoveryChoice::CmdClose_Click() {
    QString chosen;
    if (BrowseNetwork->isChecked()) {
        ChooseBrowse();
        chosen = m_row.browser;
    } else if (ScanNetwork->isChecked()) {
        ChooseScan();
        chosen = m_row.scanner;
    }
    // The chosen dialog open already and minimised comes back: Select shows it.
    if (auto* open = dynamic_cast<DiscoveryWindow*>(ui::Forms::findByName(chosen)))
        open->restoreMinimised();
    accept();
}

// Like Escape and the frame's close button: the dialog is rejected, no flag changes.
void DiscoveryChoice::CmdCancel_Click() {
    reject();
}

void DiscoveryChoice::ChooseBrowse() {
    if (!owner()) return;
    if (owner()->FullInvBScan == 1) unloadWindow(m_row.scanner);
    // The scanner resets its own flag as it unloads; one that never loaded cannot, and the
    // window must not then be left with both discovery windows chosen.
    if (inventory::InventoryHost* host = owner()) {
        if (host->FullInvBScan == 1) host->FullInvBScan = 0;
        host->FullInvBrowse = 1;
    }
}

void DiscoveryChoice::ChooseScan() {
    if (!owner()) return;
    if (owner()->FullInvBrowse == 1) unloadWindow(m_row.browser);
    if (inventory::InventoryHost* host = owner()) {
        if (host->FullInvBrowse == 1) host->FullInvBrowse = 0;
        host->FullInvBScan = 1;
    }
}

} // namespace discovery
