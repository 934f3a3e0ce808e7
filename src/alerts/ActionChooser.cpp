/*
 * Defines the table of the five action choosers and the one window class that draws any of them.
 * Each ChooserRow gives a chooser's name, captions, layout choices, how many hidden boxes it hands
 * on and its action buttons from top to bottom. findChooserRow looks a row up by name, and
 * ActionChooser builds its window from a row it keeps by reference; that reference stays valid
 * because the table is a function-local static. A click reads the hidden boxes the opener filled,
 * fetches the clicked action's editor through the row's function pointer, and passes both to
 * handOver.
 */
#include "alerts/ActionChooser.h"

#include "alerts/AlertEditors.h"
#include "alerts/EditorFrame.h"
#include "alerts/HandOver.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/TextLimits.h"
#include "ui/ThemedPanel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace alerts {

namespace {

// Instantiated once per editor type so each table entry holds a plain function pointer. The editor
// is fetched only when its button is clicked, never while the table is built.
template <class T> AlertEditor* editor() {
    return ui::Forms::get<T>();
}

const QString kSmtp = QStringLiteral("SMTP alert");
const QString kLog = QStringLiteral("LOG alert");
const QString kScript = QStringLiteral("SCRIPT alert");
const QString kNetsend = QStringLiteral("NETSEND alert");
const QString kMode = QStringLiteral("Mode");
const QString kSmtpButton = QStringLiteral("CmdSMTPAlert");
const QString kNetsendButton = QStringLiteral("CmdNETSENDalert");

} // namespace

const QList<ChooserRow>& chooserRows() {
    // Built on the first call and kept for the program's lifetime, so pointers and references into
    // it never dangle. Only the performance counter row puts Close in the bottom band and hands on
    // five boxes. Its buttons run SMTP, LOG, NETSEND, SCRIPT, while the other rows put SCRIPT
    // before NETSEND.
    static const QList<ChooserRow> rows = {
        {QStringLiteral("SelectServicesAlerts"),
         QStringLiteral("Manage alarm for Service"),
         QStringLiteral("Mode alarm for Service"),
         kMode,
         false,
         3,
         {{kSmtpButton, kSmtp, &editor<CreateServicesSMTPalert>},
          {QStringLiteral("CmdServiceLOGalert"), kLog, &editor<CreateServicesLOGalert>},
          {QStringLiteral("ServiceScript"), kScript, &editor<CreateServicesSCRIPTalert>},
          {kNetsendButton, kNetsend, &editor<CreateServicesNETSENDalert>}}},
        {QStringLiteral("SelectPerfmonsAlerts"),
         QStringLiteral("     Alarm mode for perfmormance counters"),
         QStringLiteral("Mode alarm for Performance counter"),
         QString(),
         true,
         5,
         {{kSmtpButton, QStringLiteral("SMPT alert"), &editor<CreatePerfmonSMTPalert>},
          {QStringLiteral("CmdLOGOnly"), kLog, &editor<CreatePerfmonLOGalert>},
          {kNetsendButton, kNetsend, &editor<CreatePerfmonNETSENDalert>},
          {QStringLiteral("PerfmonScript"), kScript, &editor<CreatePerfmonSCRIPTalert>}}},
        {QStringLiteral("SelectPrintersAlerts"),
         QStringLiteral("Manage alarm for Printer"),
         QStringLiteral("Mode alarm for Printer"),
         QString(),
         false,
         3,
         {{kSmtpButton, kSmtp, &editor<CreatePrinterSMTPAlert>},
          {QStringLiteral("CmdLOGalert"), kLog, &editor<CreatePrinterLogAlert>},
          {QStringLiteral("PerfmonScript"), kScript, &editor<CreatePrinterSCRIPTAlert>},
          {kNetsendButton, kNetsend, &editor<CreatePrinterNETSENDAlert>}}},
        {QStringLiteral("SelectProcessesAlerts"),
         QStringLiteral("Manage alarm for Process"),
         QStringLiteral("Mode alarm for Process"),
         kMode,
         false,
         3,
         {{kSmtpButton, kSmtp, &editor<CreateProcessSMTPAlert>},
          {QStringLiteral("CmdServiceLOGalert"), kLog, &editor<CreateProcessLogAlert>},
          {QStringLiteral("PerfmonScript"), kScript, &editor<CreateProcessSCRIPTAlert>},
          {kNetsendButton, kNetsend, &editor<CreateProcessNETSENDAlert>}}},
        // Shares have an editor for every action; this chooser is their way in, built like the
        // service chooser.
        {QStringLiteral("SelectSharesAlerts"),
         QStringLiteral("Manage alarm for Share"),
         QStringLiteral("Mode alarm for Share"),
         kMode,
         false,
         3,
         {{kSmtpButton, kSmtp, &editor<CreateShareSMTPAlert>},
          {QStringLiteral("CmdServiceLOGalert"), kLog, &editor<CreateShareLogAlert>},
          {QStringLiteral("ServiceScript"), kScript, &editor<CreateShareSCRIPTAlert>},
          {kNetsendButton, kNetsend, &editor<CreateShareNETSENDAlert>}}},
    };
    return rows;
}

// Linear search by exact, case-sensitive name: the first matching row wins, and an unknown name
// gives nullptr.
const ChooserRow* findChooserRow(const QString& name) {
    for (const ChooserRow& row : chooserRows()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

ActionChooser::ActionChooser(const ChooserRow& row) : m_row(row) {
    setWindowTitle(m_row.caption);

    m_header = new ui::ThemedPanel(this);
    m_header->setObjectName(QStringLiteral("xpPanel1"));
    m_header->setFixedHeight(40);

    Label1 = new QLabel(m_row.heading, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QFont hf = Label1->font();
    hf.setBold(true);
    Label1->setFont(hf);

    ui::ThemedPanel* frame = captionedFrame(this, QStringLiteral("xpFrame1"), m_row.frame);
    auto* grid = new QGridLayout(frame);
    // A captioned frame needs less top margin because its caption already takes room: the service
    // chooser's "Mode" frame gets 4, and the printer chooser's empty caption gets 10.
    grid->setContentsMargins(10, m_row.frame.isEmpty() ? 10 : 4, 10, 10);
    for (int i = 0; i < m_row.actions.size(); ++i) {
        const ChooserAction& def = m_row.actions[i];
        auto* b = new QPushButton(def.caption, frame);
        b->setObjectName(def.button);
        b->setFixedWidth(130);
        grid->addWidget(b, i, 0);
        m_buttons << b;
        // Captures the index, not the button, so Action_Click looks the action up in the row again
        // and can refuse an index outside it.
        connect(b, &QPushButton::clicked, this, [this, i] { Action_Click(i); });
    }
    CmdMAPIalert = new QPushButton(QStringLiteral("MAPI alert (Outlook)"), frame);
    CmdMAPIalert->setObjectName(QStringLiteral("CmdMAPIalert"));
    CmdMAPIalert->setEnabled(false);
    // Sits in the second column beside the first action button, disabled and with no click
    // handler.
    grid->addWidget(CmdMAPIalert, 0, 1);

    CmdReturn = new QPushButton(QStringLiteral("Close"), this);
    CmdReturn->setObjectName(QStringLiteral("CmdReturn"));
    connect(CmdReturn, &QPushButton::clicked, this, &ActionChooser::CmdReturn_Click);

    // All five boxes exist for every chooser so an opener can write any of them; only a row with
    // five boxes reads Text4 and Text5.
    for (QLineEdit** box : {&Text1, &Text2, &Text3, &Text4, &Text5}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3->setObjectName(QStringLiteral("Text3"));
    Text4->setObjectName(QStringLiteral("Text4"));
    Text5->setObjectName(QStringLiteral("Text5"));
    ui::liftTextLimits(this);

    StatusBar1 = new ui::StatusBar(1, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 10);
    body->setSpacing(8);
    body->addWidget(Label1);
    body->addWidget(frame);
    // Close sits under the frame unless the row asks for the bottom band, where it is moved
    // instead; m_bottom stays null for every other row.
    if (!m_row.closeInBottom) body->addWidget(CmdReturn, 0, Qt::AlignRight);
    body->addStretch(1);
    outer->addLayout(body, 1);
    if (m_row.closeInBottom) {
        m_bottom = new ui::ThemedPanel(this);
        m_bottom->setObjectName(QStringLiteral("xpPanel2"));
        auto* band = new QHBoxLayout(m_bottom);
        band->setContentsMargins(12, 6, 12, 6);
        band->addStretch(1);
        CmdReturn->setParent(m_bottom);
        band->addWidget(CmdReturn);
        outer->addWidget(m_bottom);
    }
    outer->addWidget(StatusBar1);
    ui::PanelLook::apply(m_header, m_bottom);

    // A small dialog: it keeps its size beside a maximised window and opens whole, centred.
    setFixedTwipsSize(5400, 4800);
}

ActionChooser::~ActionChooser() = default;

void ActionChooser::Action_Click(int index) {
    // Returns without any hand-over for an index outside the row's actions.
    if (index < 0 || index >= m_row.actions.size()) return;
    // Read now: the boxes hold whatever the opener wrote last.
    QStringList values{Text1->text(), Text2->text(), Text3->text()};
    // Three values for most targets. A row with boxes set to 5 adds Text4 and Text5 in that order,
    // so a counter passes its rule and alarm value too.
    if (m_row.boxes == 5) values << Text4->text() << Text5->text();
    // A guarded pointer, which reads null once the chooser has been destroyed.
    QPointer<ActionChooser> self(this);
    AlertEditor* target = m_row.actions[index].editor();
    handOver(target, values, self);
}

void ActionChooser::CmdReturn_Click() {
    // Closes the form without handing anything on.
    closeForm();
}

} // namespace alerts
