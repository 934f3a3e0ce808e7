/*
 * Builds one alert-rule editor window from its table row together with that row's target kind and
 * action. The window has a header, a frame of target boxes, a frame that depends on the action, a
 * frame of state options when the kind has any, and the schedule panel's frames on the right.
 * Widgets that an action or kind does not use are never created and stay null, so fieldWidget,
 * fieldText and setFieldText map a Field to whatever exists and yield nothing for the rest. load
 * resets options, schedule, lists and read-only state to their defaults.
 */
#include "alerts/AlertEditor.h"

#include "alerts/EditorFrame.h"
#include "alerts/SchedulePanel.h"
#include "ui/ComboBox.h"
#include "ui/PanelLook.h"
#include "ui/TextLimits.h"
#include "ui/ThemedPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace alerts {

namespace {

// Plain text, so a caption from the tables is shown as written and never parsed as markup.
QLabel* label(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* textBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

ui::ComboBox* comboBox(QWidget* parent, const QString& name) {
    auto* box = new ui::ComboBox(parent);
    box->setObjectName(name);
    // Sized by the box, not by its list: a long list must not be measured item by item.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

AlertEditor::AlertEditor(const EditorRow& row)
    : m_row(row), m_kind(kindRow(row.kind)), m_action(actionRow(row.action)) {
    setWindowTitle(m_row.caption);

    m_header = new ui::ThemedPanel(this);
    m_header->setObjectName(QStringLiteral("xpPanel1"));
    m_header->setFixedHeight(52);
    auto* head = new QHBoxLayout(m_header);
    head->setContentsMargins(12, 6, 12, 6);
    auto* picture = new QLabel(m_header);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    head->addWidget(picture);
    headerLabel = label(m_header, m_row.titleLabel, m_row.title);
    QFont tf = headerLabel->font();
    tf.setBold(true);
    // Bold, at 1.3 times the default size, in white on the themed header.
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    headerLabel->setFont(tf);
    headerLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));
    head->addWidget(headerLabel, 1);

    // Created before the body so its frames exist when the right column and the bottom row place
    // them.
    schedule = new SchedulePanel(this);

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(buildObjectFrame());
    left->addWidget(buildActionFrame());
    // A kind with no state options gets no frame, and Option1 to Option3 stay null.
    if (!m_kind.options.isEmpty()) left->addWidget(buildStateFrame());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(schedule->monthFrame);
    right->addWidget(schedule->dayFrame);
    right->addWidget(schedule->hourFrame);
    right->addWidget(schedule->minuteFrame);
    right->addStretch(1);
    grid->addLayout(left, 0, 0);
    // The month to minute frames span the two right columns. Below them, the schedule frame spans
    // the first two columns and everyColumn takes the third, which gets no stretch.
    grid->addLayout(right, 0, 1, 1, 2);
    grid->addWidget(schedule->scheduleFrame, 1, 0, 1, 2);
    grid->addWidget(schedule->everyColumn, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The state word behind the options: hidden, empty until an option is clicked or saved.
    Text9 = textBox(this, QStringLiteral("Text9"));
    Text9->hide();

    m_bottom = new ui::ThemedPanel(this);
    m_bottom->setObjectName(QStringLiteral("xpPanelBottom"));
    auto* buttons = new QHBoxLayout(m_bottom);
    buttons->setContentsMargins(12, 8, 12, 8);
    CmdVerify = button(m_bottom, QStringLiteral("CmdVerify"), QStringLiteral("Verify"));
    CmdValidate = button(m_bottom, QStringLiteral("CmdValidate"), QStringLiteral("Validate"));
    CmdCancel = button(m_bottom, QStringLiteral("CmdCancel"), m_row.cancelCaption);
    buttons->addStretch(1);
    for (QPushButton* b : {CmdVerify, CmdValidate, CmdCancel}) {
        b->setFixedWidth(73); // 1,095 twips
        buttons->addWidget(b);
    }
    connect(CmdVerify, &QPushButton::clicked, this, &AlertEditor::CmdVerify_Click);
    connect(CmdValidate, &QPushButton::clicked, this, &AlertEditor::CmdValidate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &AlertEditor::CmdCancel_Click);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_header);
    outer->addWidget(body, 1);
    outer->addWidget(m_bottom);
    ui::liftTextLimits(this);

    setTwipsSize(m_row.widthTwips, m_row.heightTwips);
}

AlertEditor::~AlertEditor() = default;

QWidget* AlertEditor::buildObjectFrame() {
    ui::ThemedPanel* frame = captionedFrame(this, QStringLiteral("xpFrame1"), m_row.objectFrame);
    auto* grid = new QGridLayout(frame);
    Text1 = textBox(frame, QStringLiteral("Text1"));
    Text2 = textBox(frame, QStringLiteral("Text2"));
    Text3 = textBox(frame, QStringLiteral("Text3"));
    // value() yields an empty caption when a kind has fewer labels, so a missing label leaves its
    // row unlabelled rather than failing.
    const QStringList& captions = m_kind.objectLabels;
    grid->addWidget(label(frame, QStringLiteral("LbParam1"), captions.value(0)), 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 3);
    grid->addWidget(label(frame, QStringLiteral("LbParam2"), captions.value(1)), 1, 0);
    grid->addWidget(Text2, 1, 1, 1, 3);
    grid->addWidget(label(frame, QStringLiteral("LbParam3"), captions.value(2)), 2, 0);
    grid->addWidget(Text3, 2, 1, 1, 3);
    QList<QLineEdit*> target{Text1, Text2, Text3};
    // Only counter kinds get Text4 and Text10. For every other kind both stay null, so their
    // fields read as empty and ignore writes.
    if (m_kind.counter) {
        // Rule and alarm value side by side under the counter path.
        Text4 = textBox(frame, QStringLiteral("Text4"));
        // Narrow, for the short rule beside the wider alarm value box.
        Text4->setMaximumWidth(40);
        Text10 = textBox(frame, QStringLiteral("Text10"));
        grid->addWidget(label(frame, QStringLiteral("LbParam4"), captions.value(3)), 3, 0);
        grid->addWidget(Text4, 3, 1);
        grid->addWidget(label(frame, QStringLiteral("Label42"), captions.value(4)), 3, 2);
        grid->addWidget(Text10, 3, 3);
        target << Text4 << Text10;
    }
    // Only the opener writes the target: the boxes are disabled from the start.
    for (QLineEdit* box : target)
        box->setEnabled(false);
    return frame;
}

QWidget* AlertEditor::buildActionFrame() {
    ui::ThemedPanel* frame = captionedFrame(this, QStringLiteral("xpFrame6"), m_row.actionFrame);
    // Exactly one panel is built, so only that action's widgets exist. A LOG editor, for example,
    // has only Text8, with Text5 to Text7, the Save buttons and the script button all null.
    switch (m_row.action) {
    case Action::Smtp:
        buildSmtpPanel(frame);
        break;
    case Action::Netsend:
        buildNetsendPanel(frame);
        break;
    case Action::Script:
        buildScriptPanel(frame);
        break;
    case Action::Log:
        buildLogPanel(frame);
        break;
    }
    return frame;
}

void AlertEditor::buildSmtpPanel(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    // The gateway, sender and recipient are combos, each with a Save button between its label and
    // its box; the subject is a plain box.
    Text5 = comboBox(frame, QStringLiteral("Text5"));
    Text6 = comboBox(frame, QStringLiteral("Text6"));
    Text7 = comboBox(frame, QStringLiteral("Text7"));
    Text8 = textBox(frame, QStringLiteral("Text8"));
    regtext5 = button(frame, QStringLiteral("regtext5"), QStringLiteral("Save"));
    Regtext6 = button(frame, QStringLiteral("Regtext6"), QStringLiteral("Save"));
    regtext7 = button(frame, QStringLiteral("regtext7"), QStringLiteral("Save"));
    grid->addWidget(label(frame, QStringLiteral("Lbparam5"), QStringLiteral("IP gateway:")), 0, 0);
    grid->addWidget(regtext5, 0, 1);
    grid->addWidget(Text5, 0, 2);
    grid->addWidget(label(frame, QStringLiteral("Lbparam6"), QStringLiteral("Sender:")), 1, 0);
    grid->addWidget(Regtext6, 1, 1);
    grid->addWidget(Text6, 1, 2);
    grid->addWidget(label(frame, QStringLiteral("Lbparam7"), QStringLiteral("Recipient: ")), 2, 0);
    grid->addWidget(regtext7, 2, 1);
    grid->addWidget(Text7, 2, 2);
    grid->addWidget(label(frame, QStringLiteral("Lbparam8"), QStringLiteral("Subject:")), 3, 0);
    grid->addWidget(Text8, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // Created hidden, and nothing ever shows them: every e-mail rule stores "0".
    CheckSMTPControl = new QCheckBox(QStringLiteral("Verify SMTP server"), frame);
    CheckSMTPControl->setObjectName(QStringLiteral("CheckSMTPControl"));
    CheckSMTPControl->hide();
    PingSMTP = textBox(frame, QStringLiteral("PingSMTP"));
    PingSMTP->hide();
    connect(regtext5, &QPushButton::clicked, this, &AlertEditor::regtext5_Click);
    connect(Regtext6, &QPushButton::clicked, this, &AlertEditor::Regtext6_Click);
    connect(regtext7, &QPushButton::clicked, this, &AlertEditor::regtext7_Click);
}

void AlertEditor::buildNetsendPanel(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    Text5 = comboBox(frame, QStringLiteral("Text5"));
    regtext5 = button(frame, QStringLiteral("regtext5"), QStringLiteral("Save"));
    Text8 = textBox(frame, QStringLiteral("Text8"));
    // One combo holds the recipient address, with its Save button after the box rather than before
    // it as in the e-mail panel.
    grid->addWidget(label(frame, QStringLiteral("Lbparam5"), QStringLiteral("IP recipient: ")), 0,
                    0);
    grid->addWidget(Text5, 0, 1);
    grid->addWidget(regtext5, 0, 2);
    grid->addWidget(label(frame, QStringLiteral("Lbparam8"), QStringLiteral("Subject:")), 1, 0);
    grid->addWidget(Text8, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(regtext5, &QPushButton::clicked, this, &AlertEditor::regtext5_Click);
}

void AlertEditor::buildScriptPanel(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    SelectCMD = button(frame, QStringLiteral("SelectCMD"), QStringLiteral("Script..."));
    // Here Text8 stands beside the script button and the subject goes in Text11, whereas in the
    // other panels Text8 holds the subject.
    Text8 = textBox(frame, QStringLiteral("Text8"));
    Text11 = textBox(frame, QStringLiteral("Text11"));
    grid->addWidget(SelectCMD, 0, 0);
    grid->addWidget(Text8, 0, 1);
    grid->addWidget(label(frame, QStringLiteral("Label10"), QStringLiteral("Subject: ")), 1, 0);
    grid->addWidget(Text11, 1, 1);
    grid->setColumnStretch(1, 1);
    connect(SelectCMD, &QPushButton::clicked, this, &AlertEditor::SelectCMD_Click);
}

void AlertEditor::buildLogPanel(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    Text8 = textBox(frame, QStringLiteral("Text8"));
    grid->addWidget(label(frame, QStringLiteral("Lbparam8"), QStringLiteral("Subject:")), 0, 0);
    grid->addWidget(Text8, 0, 1);
    grid->setColumnStretch(1, 1);
}

QWidget* AlertEditor::buildStateFrame() {
    ui::ThemedPanel* frame =
        captionedFrame(this, QStringLiteral("xpFrame2"), QStringLiteral("When..."));
    auto* row = new QHBoxLayout(frame);
    for (int i = 0; i < m_kind.options.size(); ++i) {
        const StateOption& def = m_kind.options[i];
        auto* option = new QRadioButton(def.caption, frame);
        option->setObjectName(def.name);
        row->addWidget(option);
        // Kept in table order in m_options, so options beyond the third remain reachable by index.
        m_options << option;
        // Option_Click gets a 1-based number: the first option reports 1.
        connect(option, &QRadioButton::clicked, this, [this, i] { Option_Click(i + 1); });
    }
    row->addStretch(1);
    // value() gives null past the last option, so a kind with two options leaves Option3 null.
    Option1 = m_options.value(0);
    Option2 = m_options.value(1);
    Option3 = m_options.value(2);
    return frame;
}

QWidget* AlertEditor::fieldWidget(Field field) const {
    switch (field) {
    case Field::Text1:
        return Text1;
    case Field::Text2:
        return Text2;
    case Field::Text3:
        return Text3;
    case Field::Text4:
        return Text4;
    case Field::Text5:
        return Text5;
    case Field::Text6:
        return Text6;
    case Field::Text7:
        return Text7;
    case Field::Text8:
        return Text8;
    case Field::Text9:
        return Text9;
    case Field::Text10:
        return Text10;
    case Field::Text11:
        return Text11;
    case Field::PingSMTP:
        return PingSMTP;
    // These fields have no widget and fall through to nullptr.
    case Field::LogWord:
    case Field::Constant:
        break;
    }
    return nullptr;
}

QString AlertEditor::fieldText(Field field) const {
    // Returns the kind's fixed log word. Every other field reads its box or combo, and a field
    // with no widget, Constant included, reads as "".
    if (field == Field::LogWord) return m_kind.logWord;
    QWidget* w = fieldWidget(field);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* combo = qobject_cast<ui::ComboBox*>(w)) return combo->text();
    return {};
}

// Writes only to a box or combo that exists; LogWord, Constant and fields this editor never built
// are ignored.
void AlertEditor::setFieldText(Field field, const QString& text) {
    QWidget* w = fieldWidget(field);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(text);
    else if (auto* combo = qobject_cast<ui::ComboBox*>(w))
        combo->setText(text);
}

void AlertEditor::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    // The checkbox exists only in the e-mail panel.
    if (CheckSMTPControl) CheckSMTPControl->setChecked(false);
    CmdValidate->hide();
    schedule->applyDefaults();
    // setChecked does not emit clicked, so Option_Click is not called here and Text9 keeps
    // whatever it held.
    if (Option1) Option1->setChecked(true);
    // Only the e-mail and network message editors fill combos from stored lists; script and LOG
    // editors have none.
    if (m_row.action == Action::Smtp) {
        LoadSmtpServerList();
        LoadSmtpAddressList();
    } else if (m_row.action == Action::Netsend) {
        LoadIpAddressList();
    }
    // Text4 is null except for counter kinds, hence the check. The target boxes become read-only
    // on top of being disabled.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4}) {
        if (box) box->setReadOnly(true);
    }
}

} // namespace alerts
