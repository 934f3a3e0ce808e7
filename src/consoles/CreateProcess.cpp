/*
 * Builds the "Create a Process" dialog: a header with a bold title, a frame holding instructions
 * and one line edit, and the shared create/cancel bottom panel. load applies the panel looks and
 * empties the line edit. Create finds the process console, opening it if none exists, and calls
 * its NewProcess. The dialog then only hides, so commandLine still returns the typed text until
 * clearCommandLine or the next load. Cancel unloads the dialog instead.
 */
#include "consoles/CreateProcess.h"

#include "consoles/ProcessManagerNow.h"
#include "consoles/WindowParts.h"
#include "ui/Forms.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace consoles {

namespace {
// Word-wrapped label placed in twips relative to its parent. Label2, for example, at 180,1110
// inside the frame at 240,720, lands at 420,1830 on the form.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, int l, int t, int w,
                  int h) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setGeometry(ui::twipsRect(l, t, w, h));
    return label;
}
} // namespace

CreateProcess::CreateProcess(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Create a Process"));
    setFixedTwipsSize(6300, 5400);

    m_header = new ui::ThemedPanel(this);
    m_header->setObjectName(QStringLiteral("xpPanelH"));
    m_header->setGeometry(ui::twipsRect(0, 0, 6300, 600));
    auto* title = textLabel(m_header, QStringLiteral("lblTitle"),
                            QStringLiteral("Create a process"), 240, 150, 5000, 330);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    m_frame = new ui::ThemedPanel(this);
    m_frame->setObjectName(QStringLiteral("xpFrame1"));
    m_frame->setCaption(QStringLiteral("New process"));
    m_frame->setGeometry(ui::twipsRect(240, 720, 5820, 3900));
    textLabel(m_frame, QStringLiteral("Label1"),
              QStringLiteral("Type the name of the process, without the extension .exe:"), 180, 330,
              5460, 300);
    m_text = new QLineEdit(m_frame);
    m_text->setObjectName(QStringLiteral("TextBox1"));
    m_text->setGeometry(ui::twipsRect(180, 660, 5460, 330));
    textLabel(m_frame, QStringLiteral("Label2"),
              QStringLiteral("You can call the process or executable remotely without providing "
                             "the full path, if the process or executable's path is  known by the "
                             "remote system."),
              180, 1110, 5460, 900);
    textLabel(m_frame, QStringLiteral("Label3"),
              QStringLiteral("To check the remote path, run the set command on the remote PC or "
                             "server; otherwise give the full path of the executable."),
              180, 2040, 5460, 900);
    textLabel(m_frame, QStringLiteral("Label4"),
              QStringLiteral("C:\\program Files\\MyProgram\\MyExe"), 180, 3000, 5460, 300);

    const CreateCancelPanel bottom = createCancelPanel(this, 4740, 6300, 3180);
    m_bottom = bottom.panel;
    m_create = bottom.create;
    m_cancel = bottom.cancel;
    connect(m_create, &QPushButton::clicked, this, &CreateProcess::createClicked);
    connect(m_cancel, &QPushButton::clicked, this, &CreateProcess::cancelClicked);
    // Cancel is tied to cancelClicked, which unloads the form, whereas Create only hides it.
    setCancelButton(m_cancel);
}

void CreateProcess::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    m_text->clear();
}

QString CreateProcess::commandLine() const {
    return m_text->text();
}

void CreateProcess::clearCommandLine() {
    m_text->clear();
}

void CreateProcess::createClicked() {
    // NewProcess or the opening of the console can run events that close this dialog, so its
    // survival is checked before hiding.
    QPointer<CreateProcess> self(this);
    // A closed console is loaded again, disconnected, and says so.
    ProcessManagerNow* console = ui::Forms::find<ProcessManagerNow>();
    // An existing console is reused; a new one is opened only when none is found. If opening
    // fails, NewProcess is skipped but the dialog still hides.
    if (!console) console = ui::Forms::open<ProcessManagerNow>();
    if (console) console->NewProcess();
    // Hiding is skipped when the dialog was deleted or unloaded meanwhile.
    if (self && isLoaded()) hideForm();
}

void CreateProcess::cancelClicked() {
    closeForm();
}

// Inside an MDI area the form lives in a QMdiSubWindow. Hiding only the form would leave the empty
// frame on screen, so the subwindow is hidden instead.
void CreateProcess::hideForm() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
}

} // namespace consoles
