/*
 * Builds a fixed-size details dialog with every position given in twips: a header panel with
 * picture and title, three captioned frames of read-only text boxes, and a bottom panel whose
 * Close button closes the form. frame() makes one captioned, bordered panel. box() puts a caption
 * and a read-only line edit on one row of a frame and returns the edit, which the constructor
 * keeps in a member.
 */
#include "shell/Parameter.h"

#include "shell/Artwork.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr quint32 kFrameColour = 0xDF967A;
// Box rows share these values: the caption runs from 240 to 1080 twips (840 wide), the edit starts
// at 1080, both are 315 high, and top is measured inside the frame.
constexpr int kBoxLeft = 1080;
constexpr int kBoxHeight = 315;
constexpr int kLabelLeft = 240;
} // namespace

Parameter::Parameter() {
    setWindowTitle(QStringLiteral(" Details for this alert"));
    setFixedTwipsSize(11175, 5760);

    xpPanel1 = new ui::ThemedPanel(this);
    xpPanel1->setObjectName(QStringLiteral("xpPanel1"));
    xpPanel1->setGeometry(ui::twipsRect(0, 0, 11175, 1095));
    auto* picture = new QLabel(xpPanel1);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(Artwork::draw(Artwork::Picture::Details, 48));
    picture->setGeometry(ui::twipsRect(240, 120, 855, 855));
    Label6 = new QLabel(QStringLiteral("Details for this alert"), xpPanel1);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont title = Label6->font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    Label6->setFont(title);
    Label6->setStyleSheet(QStringLiteral("color: #ffffff;"));
    Label6->setGeometry(ui::twipsRect(1320, 240, 7000, 615));

    xpFrame1 = frame(QStringLiteral("xpFrame1"), QStringLiteral("Transfert infos"),
                     ui::twipsRect(480, 1440, 3735, 1455));
    // Rows sit 480 twips apart; in this 3735-wide frame the 2415-wide edit ends at 3495, 240 short
    // of the edge.
    Text5 = box(xpFrame1, QStringLiteral("Text5"), QStringLiteral("Send to:"), 360, 2415);
    Text8 = box(xpFrame1, QStringLiteral("Text8"), QStringLiteral("Subject:"), 840, 2415);

    xpFrame2 = frame(QStringLiteral("xpFrame2"), QStringLiteral("Contact infos"),
                     ui::twipsRect(480, 3000, 3735, 1455));
    Text6 = box(xpFrame2, QStringLiteral("Text6"), QStringLiteral("From:"), 360, 2415);
    Text7 = box(xpFrame2, QStringLiteral("Text7"), QStringLiteral("To:"), 840, 2415);

    xpFrame3 = frame(QStringLiteral("xpFrame3"), QStringLiteral("Schedule"),
                     ui::twipsRect(4560, 1440, 6135, 2415));
    // The wider frame takes 4695-wide edits that end at 5775 of 6135; its fourth row, at 1800,
    // ends at 2115 of 2415.
    Text12 = box(xpFrame3, QStringLiteral("Text12"), QStringLiteral("Month:"), 360, 4695);
    Text19 = box(xpFrame3, QStringLiteral("Text19"), QStringLiteral("Day:"), 840, 4695);
    Text16 = box(xpFrame3, QStringLiteral("Text16"), QStringLiteral("Hour:"), 1320, 4695);
    Text17 = box(xpFrame3, QStringLiteral("Text17"), QStringLiteral("Minute:"), 1800, 4695);

    xpPanel2 = new ui::ThemedPanel(this);
    xpPanel2->setObjectName(QStringLiteral("xpPanel2"));
    // Starts at 4905 and is 855 high, so it ends at 5760, the form's fixed height.
    xpPanel2->setGeometry(ui::twipsRect(0, 4905, 11175, 855));
    Command1 = new QPushButton(QStringLiteral("Close"), xpPanel2);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(9360, 210, 1335, 435));
    connect(Command1, &QPushButton::clicked, this, &Parameter::Command1_Click);

    ui::PanelLook::apply(xpPanel1, xpPanel2);
}

Parameter::~Parameter() = default;

ui::ThemedPanel* Parameter::frame(const QString& name, const QString& caption,
                                  const QRect& geometry) {
    auto* f = new ui::ThemedPanel(this);
    f->setObjectName(name);
    f->setLook(0xFFFFFF, 0xFFFFFF, kFrameColour);
    f->setCaptionColor(ui::vbColor(kFrameColour));
    f->setCaption(caption);
    f->setGeometry(geometry);
    return f;
}

QLineEdit* Parameter::box(ui::ThemedPanel* frame, const QString& name, const QString& label,
                          int top, int widthTwips) {
    auto* caption = new QLabel(label, frame);
    caption->setObjectName(QStringLiteral("Label_") + name);
    caption->setGeometry(ui::twipsRect(kLabelLeft, top, kBoxLeft - kLabelLeft, kBoxHeight));
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(name);
    // Read-only, so the dialog only shows values.
    edit->setReadOnly(true);
    edit->setGeometry(ui::twipsRect(kBoxLeft, top, widthTwips, kBoxHeight));
    return edit;
}

void Parameter::Command1_Click() {
    closeForm();
}
