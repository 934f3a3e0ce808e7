/*
 * Builds a help window in code: a themed header with a drawn help picture and a title, a rule, a
 * scrolled rich-text body and a Close button at the bottom right. The body fills whatever height
 * the header and the buttons leave. Close goes through the form's own closing.
 */
#include "shell/HelpWMI01.h"

#include "shell/Artwork.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
// Rich text as Qt's label reads it, held as a raw string so quotes and line breaks need no
// escaping.
const char* const kHelpText = R"(
<h3 style="color:#1f3a68">Alarm and log reporting</h3>
<p>The monitoring agent checks the services, processes, printers, shares, sockets and
performance counters named in your alert rules and writes what it saw into daily files:
<b>Log</b> files hold every check, <b>Alarm</b> files only the checks that raised an alert.</p>
<ul>
<li><b>Alert list</b> shows the rules stored in the alert database.</li>
<li><b>Log</b> and <b>Alarm</b> views ask for one daily file, import it and list its lines.</li>
<li><b>Search</b> keeps the rows whose chosen column starts with the text typed;
<b>Sort</b> orders the list by the chosen column.</li>
<li><b>Export</b> writes the list to a text, CSV or HTML file and opens it.</li>
</ul>
<h3 style="color:#1f3a68">About WMI</h3>
<p>Windows Management Instrumentation is the interface the consoles and inventories use to
read a computer's services, processes, printers, shares, software and hardware. A
connection is made to one computer at a time, with your own logon or with the domain user
and password typed into the window. A computer that does not answer reports
<i>The RPC server is unavailable.</i>; refused credentials report <i>Access is denied.</i></p>
)";
} // namespace

HelpWMI01::HelpWMI01() {
    setWindowTitle(QStringLiteral("Inventories reporting help"));

    // No margins or spacing, so the header, the rule and the body meet edge to edge.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    xpPanel1 = new ui::ThemedPanel(this);
    xpPanel1->setObjectName(QStringLiteral("xpPanel1"));
    // A fixed height, so only the body grows with the window.
    xpPanel1->setFixedHeight(56);
    auto* head = new QHBoxLayout(xpPanel1);
    head->setContentsMargins(14, 6, 14, 6);
    auto* icon = new QLabel(xpPanel1);
    icon->setPixmap(Artwork::draw(Artwork::Picture::Help, 36));
    head->addWidget(icon);
    Label1 = new QLabel(QStringLiteral("Help..."), xpPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(16);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: #ffffff;"));
    // Stretch 1 lets the title take the width the icon leaves.
    head->addWidget(Label1, 1);
    ui::PanelLook::header(xpPanel1);
    outer->addWidget(xpPanel1);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    outer->addWidget(line);

    auto* scroll = new QScrollArea(this);
    // Resizable content makes the label as wide as the view, which the word wrap needs in order to
    // break lines.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget below gives the scroll area ownership.
    Image1 = new QLabel(QString::fromUtf8(kHelpText));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setTextFormat(Qt::RichText);
    Image1->setWordWrap(true);
    Image1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Image1->setContentsMargins(18, 8, 18, 8);
    Image1->setStyleSheet(QStringLiteral("background: #ffffff; color: #303030;"));
    scroll->setWidget(Image1);
    // Stretch 1: the body takes every spare pixel of height.
    outer->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 8);
    // The stretch pushes Close to the right edge.
    bottom->addStretch(1);
    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    bottom->addWidget(CmdClose);
    outer->addLayout(bottom);
    connect(CmdClose, &QPushButton::clicked, this, &HelpWMI01::CmdClose_Click);

    // The size is set in twips, converted from 520 by 440 pixels.
    setTwipsSize(ui::pixelsToTwips(520), ui::pixelsToTwips(440));
}

HelpWMI01::~HelpWMI01() = default;

void HelpWMI01::CmdClose_Click() {
    closeForm();
}
