/*
 * Builds the "Create a share" dialog: a header with a title and subtitle, four labelled line edits
 * and the shared create/cancel bottom panel. load fills every field with example values. Create
 * checks that no field is empty, passes the four texts to an open ShareManagerNow's NewShare, and
 * closes the dialog. When no share console is open, nothing is created, yet the dialog still
 * closes. Cancel just closes.
 */
#include "consoles/Createshare.h"

#include "consoles/ShareManagerNow.h"
#include "consoles/WindowParts.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace consoles {

namespace {
// The label's name swaps the three-letter prefix for "lbl": "txtShareName" becomes "lblShareName"
// and "lstShareType" becomes "lblShareType". The label sits 40 twips below its box to line up with
// the box's text.
QLineEdit* field(QWidget* parent, const QString& name, const QString& label, int top) {
    auto* l = new QLabel(label, parent);
    l->setObjectName(QStringLiteral("lbl") + name.mid(3));
    l->setGeometry(ui::twipsRect(360, top + 40, 1500, 300));
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::twipsRect(1900, top, 3600, 330));
    return e;
}
} // namespace

Createshare::Createshare(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Create a share"));
    setFixedTwipsSize(6000, 3900);

    m_header = new ui::ThemedPanel(this);
    m_header->setObjectName(QStringLiteral("xpPanelH"));
    m_header->setGeometry(ui::twipsRect(0, 0, 6000, 780));
    auto* title = new QLabel(QStringLiteral("Create a Share"), m_header);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setGeometry(ui::twipsRect(240, 90, 5000, 300));
    auto* subtitle = new QLabel(QStringLiteral("Add a new share"), m_header);
    subtitle->setObjectName(QStringLiteral("lblSubtitle"));
    subtitle->setGeometry(ui::twipsRect(480, 400, 5000, 300));

    // Rows step 450 twips: 1000, 1450, 1900 and 2350.
    m_name = field(this, QStringLiteral("txtShareName"), QStringLiteral("Share Name:"), 1000);
    m_path = field(this, QStringLiteral("txtPath"), QStringLiteral("Path:"), 1450);
    m_description =
        field(this, QStringLiteral("txtDescription"), QStringLiteral("Description:"), 1900);
    m_type = field(this, QStringLiteral("lstShareType"), QStringLiteral("Share Type:"), 2350);
    // The type cannot be typed in; its only text here comes from load, which sets "Disk".
    m_type->setReadOnly(true);

    const CreateCancelPanel bottom = createCancelPanel(this, 3240, 6000, 2880);
    m_bottom = bottom.panel;
    m_create = bottom.create;
    m_cancel = bottom.cancel;
    connect(m_create, &QPushButton::clicked, this, &Createshare::createClicked);
    connect(m_cancel, &QPushButton::clicked, this, &Createshare::cancelClicked);
    setCancelButton(m_cancel);
}

void Createshare::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    m_name->setText(QStringLiteral("My_share"));
    m_path->setText(QStringLiteral("C:\\Program Files"));
    m_description->setText(QStringLiteral("Example"));
    m_type->setText(QStringLiteral("Disk"));
}

// Fields are checked in the order name, path, description, type. Only the first empty one is
// focused and reported. A field holding only spaces counts as filled.
bool Createshare::CheckShareInputs() {
    const std::pair<QLineEdit*, QString> checks[] = {
        {m_name, QStringLiteral("Share missing !")},
        {m_path, QStringLiteral("Path missing !")},
        {m_description, QStringLiteral("Description missing ! ")},
        {m_type, QStringLiteral("Share type missing ! ")},
    };
    for (const auto& [box, message] : checks) {
        if (box->text().isEmpty()) {
            box->setFocus(Qt::OtherFocusReason);
            ui::msgBox(message, int(ui::Vb::OKOnly) + int(ui::Vb::Information));
            return false;
        }
    }
    return true;
}

void Createshare::createClicked() {
    // NewShare can run events that close this dialog, so the guard is checked before closeForm.
    QPointer<Createshare> self(this);
    if (!CheckShareInputs()) return;
    // When no share console is open the inputs are dropped silently.
    if (ShareManagerNow* console = ui::Forms::find<ShareManagerNow>())
        console->NewShare(m_name->text(), m_path->text(), m_description->text(), m_type->text());
    if (self && isLoaded()) closeForm();
}

void Createshare::cancelClicked() {
    closeForm();
}

} // namespace consoles
