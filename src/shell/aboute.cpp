/*
 * Lays out the About box as a top row and a themed bottom panel. The top row holds a logo, the
 * title and version text, and a computer picture; the bottom panel holds a Close button. The
 * constructor also fixes the window size. load applies the panel look to the bottom panel, and the
 * Close button's handler closes the form.
 */
#include "shell/aboute.h"

#include "shell/Artwork.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

aboute::aboute() {
    setWindowTitle(QStringLiteral("About"));

    auto* outer = new QVBoxLayout(this);
    // No outer margins or spacing, so the bottom panel reaches the window's edges.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(20, 18, 20, 14);
    top->setSpacing(16);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Artwork::draw(Artwork::Picture::Logo, 72));
    top->addWidget(Image1, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    Label1 = new QLabel(QStringLiteral("Vastelin"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    // Scales the font the label inherits by 1.8 instead of setting an absolute size, so it follows
    // the form's base font.
    title.setPointSizeF(title.pointSizeF() * 1.8);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setStyleSheet(QStringLiteral("color: #1f3a68;"));
    texts->addWidget(Label1);
    Label3 = new QLabel(QStringLiteral("Version 1.2.2"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    texts->addWidget(Label3);
    texts->addStretch(1);
    // Stretch factor 1 gives the text column the spare width, pushing the second picture to the
    // right edge.
    top->addLayout(texts, 1);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Artwork::draw(Artwork::Picture::Computer, 40));
    top->addWidget(Image2, 0, Qt::AlignBottom);
    // Stretch 1 gives the top row all spare height; the bottom panel keeps its natural height.
    outer->addLayout(top, 1);

    xpPanelB = new ui::ThemedPanel(this);
    xpPanelB->setObjectName(QStringLiteral("xpPanelB"));
    auto* bottom = new QHBoxLayout(xpPanelB);
    bottom->setContentsMargins(12, 8, 12, 8);
    bottom->addStretch(1);
    CmdReturn = new QPushButton(QStringLiteral("Close"), xpPanelB);
    CmdReturn->setObjectName(QStringLiteral("CmdReturn"));
    bottom->addWidget(CmdReturn);
    outer->addWidget(xpPanelB);
    connect(CmdReturn, &QPushButton::clicked, this, &aboute::CmdReturn_Click);

    // A fixed 420 by 210 pixels, converted because this setter takes twips.
    setFixedTwipsSize(ui::pixelsToTwips(420), ui::pixelsToTwips(210));
}

aboute::~aboute() = default;

void aboute::load() {
    ui::PanelLook::body(xpPanelB);
}

void aboute::CmdReturn_Click() {
    closeForm();
}
