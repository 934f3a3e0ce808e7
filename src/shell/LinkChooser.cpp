/*
 * Builds a chooser page from a ChooserDesign: a header with picture and title, a body of links
 * placed on a two-column grid by row and column, a bottom panel with a Close button and an
 * optional status bar. Links sit in plain cells under bold section headers or, with framedLinks,
 * each in a captioned frame that evenFrames widens to one width. Every link label is kept in
 * m_links by index; the mouse handlers use that map to underline one link at a time, and a click
 * colours the link, then lets openLink take over or opens the target window by name.
 */
#include "shell/LinkChooser.h"

#include "ui/Forms.h"
#include "ui/LinkLabel.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
// Set on each link through ui::vbColor; kClickedRed replaces it on click, and nothing here sets it
// back.
constexpr quint32 kLinkBlue = 0xFF0000;
constexpr quint32 kClickedRed = 0x0000FF;

// Collapses the stored "&&" to one "&" and shows plain text, so no markup is read: "Users &&
// Groups" shows as "Users & Groups".
QLabel* plainLabel(const QString& text, QWidget* parent) {
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    auto* l = new QLabel(shown, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

LinkChooser::LinkChooser(ChooserDesign design) : m_design(std::move(design)) {
    setWindowTitle(m_design.caption);
    setMouseTracking(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildHeader(outer);
    outer->addWidget(buildBody(), 1);

    xpPanelB = new ui::ThemedPanel(this);
    xpPanelB->setObjectName(QStringLiteral("xpPanelB"));
    auto* bottom = new QHBoxLayout(xpPanelB);
    bottom->setContentsMargins(12, 8, 12, 8);
    bottom->addStretch(1);
    m_close = new QPushButton(QStringLiteral("Close"), xpPanelB);
    m_close->setObjectName(m_design.closeButton);
    bottom->addWidget(m_close);
    outer->addWidget(xpPanelB);
    connect(m_close, &QPushButton::clicked, this, &LinkChooser::Close_Click);

    if (m_design.statusPanels > 0) {
        StatusBar1 = new ui::StatusBar(m_design.statusPanels, this);
        StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
        outer->addWidget(StatusBar1);
    }
    // Exactly one place applies the common panel look: here when styledAtLoad is false, and load()
    // when it is true.
    if (!m_design.styledAtLoad) ui::PanelLook::apply(xpPanelH, xpPanelB);

    // The design size, so that the page opens at it in the console's area.
    setFixedTwipsSize(ui::pixelsToTwips(m_design.widthPixels),
                      ui::pixelsToTwips(m_design.heightPixels));
}

LinkChooser::~LinkChooser() = default;

void LinkChooser::buildHeader(QLayout* outer) {
    xpPanelH = new ui::ThemedPanel(this);
    xpPanelH->setObjectName(QStringLiteral("xpPanelH"));
    xpPanelH->setFixedHeight(64);
    auto* row = new QHBoxLayout(xpPanelH);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(12);
    auto* picture = new QLabel(xpPanelH);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(Artwork::draw(m_design.picture, 44));
    row->addWidget(picture);
    auto* title = plainLabel(m_design.title, xpPanelH);
    title->setObjectName(QStringLiteral("LabelTitle"));
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: #ffffff;"));
    row->addWidget(title, 1);
    outer->addWidget(xpPanelH);
}

QWidget* LinkChooser::buildBody() {
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    body->setMouseTracking(true); // its bare background is the window's own
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(18, 12, 18, 12);
    column->setSpacing(8);

    if (!m_design.line.isEmpty()) {
        QLabel* line = plainLabel(m_design.line, body);
        line->setObjectName(QStringLiteral("LabelLine"));
        QFont f = line->font();
        f.setBold(true);
        line->setFont(f);
        line->setStyleSheet(QStringLiteral("color: #404040;"));
        column->addWidget(line);
    }

    // Sorted on a copy, by row then column, so m_design.links keeps its order; links that share
    // both keep design order. E.g. (2,0),(1,1),(1,0) become (1,0),(1,1),(2,0).
    QList<ChooserLink> ordered = m_design.links;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ChooserLink& a, const ChooserLink& b) {
                         return a.row != b.row ? a.row < b.row : a.column < b.column;
                     });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(m_design.framedLinks ? 12 : 6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // A design row may take two grid rows, a section header and then its links, so links go at
    // gridRow - 1. E.g. unframed, the first row in section A puts its header at 0, gridRow ends at
    // 2 and the links go at 1; the next row in A puts its links at 2.
    int gridRow = 0;
    int lastRow = -1;
    QString lastSection;
    for (const ChooserLink& def : ordered) {
        if (def.row != lastRow) {
            // A header appears whenever the section differs from the last header, so a section
            // that returns after another gets a second one; a first row with an empty section gets
            // none. Framed links carry their section as the frame caption instead.
            if (!m_design.framedLinks && def.section != lastSection) {
                QLabel* section = plainLabel(def.section, body);
                section->setObjectName(QStringLiteral("Section%1").arg(gridRow));
                QFont f = section->font();
                f.setBold(true);
                section->setFont(f);
                section->setStyleSheet(QStringLiteral(
                    "color: #1f3a68; border-bottom: 1px solid #9fb4d6; padding: 6px 0 2px 0;"));
                grid->addWidget(section, gridRow++, 0, 1, 2);
                lastSection = def.section;
            }
            lastRow = def.row;
            ++gridRow;
        }
        grid->addWidget(linkCell(def, body), gridRow - 1, def.column);
    }
    if (m_design.framedLinks) evenFrames(body);
    column->addLayout(grid);
    column->addStretch(1);
    return body;
}

QWidget* LinkChooser::linkCell(const ChooserLink& def, QWidget* parent) {
    // Made without a parent and reparented once its frame or cell exists.
    auto* link = new ui::LinkLabel(def.index, def.caption, nullptr);
    link->setObjectName(QStringLiteral("LabelLink_%1").arg(def.index));
    link->setTextColor(ui::vbColor(kLinkBlue));
    // A repeated index replaces the earlier label here, so link() and the hover handlers reach
    // only the last one.
    m_links.insert(def.index, link);
    connect(link, &ui::LinkLabel::mouseMoved, this, &LinkChooser::LabelLink_MouseMove);
    connect(link, &ui::LinkLabel::mouseReleased, this, &LinkChooser::LabelLink_MouseUp);
    connect(link, &ui::LinkLabel::clicked, this, &LinkChooser::LabelLink_Click);

    if (m_design.framedLinks) {
        auto* frame = new ui::ThemedPanel(parent);
        frame->setObjectName(QStringLiteral("Frame%1").arg(def.index));
        frame->setLook(0xFFFFFF, 0xF4EEE8, 0xDF967A);
        frame->setCaptionColor(ui::vbColor(0xDF967A));
        frame->setCaption(def.section);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(8, 6, 8, 8);
        row->setSpacing(10);
        if (m_design.sectionPictures) {
            auto* picture = new QLabel(frame);
            picture->setPixmap(Artwork::draw(m_design.picture, 28));
            row->addWidget(picture);
        }
        link->setParent(frame);
        // An index with no description gives an empty string, and then the link alone fills the
        // row.
        const QString description = m_design.descriptions.value(def.index);
        if (description.isEmpty()) {
            row->addWidget(link, 1);
            return frame;
        }
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(link);
        QLabel* below = plainLabel(description, frame);
        below->setObjectName(QStringLiteral("Description_%1").arg(def.index));
        below->setStyleSheet(QStringLiteral("color: #606060;"));
        lines->addWidget(below);
        row->addLayout(lines, 1);
        return frame;
    }

    auto* cell = new QWidget(parent);
    auto* stack = new QVBoxLayout(cell);
    stack->setContentsMargins(4, 2, 4, 2);
    stack->setSpacing(1);
    if (!def.above.isEmpty()) {
        QLabel* above = plainLabel(def.above, cell);
        above->setObjectName(QStringLiteral("Above_%1").arg(def.index));
        QFont f = above->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        above->setFont(f);
        above->setStyleSheet(QStringLiteral("color: #606060;"));
        stack->addWidget(above);
    }
    link->setParent(cell);
    stack->addWidget(link);
    return cell;
}

void LinkChooser::evenFrames(QWidget* body) {
    // A frame's caption is painted, so its layout does not count it: without this a narrow
    // link clips the caption of its frame. Equal widths keep the two columns even.
    const QList<ui::ThemedPanel*> frames =
        body->findChildren<ui::ThemedPanel*>(Qt::FindDirectChildrenOnly);
    int widest = 0;
    for (ui::ThemedPanel* frame : frames) {
        QFont bold = frame->font();
        bold.setBold(true);
        QString shown = frame->caption();
        shown.replace(QLatin1String("&&"), QLatin1String("&"));
        // The caption is measured in bold with "&&" collapsed, plus 16 pixels: a 100-pixel caption
        // asks for 116, unless the frame's own minimum hint is wider. Every frame then gets the
        // widest width.
        const int captionWidth = QFontMetrics(bold).horizontalAdvance(shown) + 16;
        widest = std::max({widest, captionWidth, frame->minimumSizeHint().width()});
    }
    for (ui::ThemedPanel* frame : frames)
        frame->setMinimumWidth(widest);
}

// Each tooltip is tooltipPrefix plus the stored caption, e.g. "Manage " and "Users" give "Manage
// Users".
void LinkChooser::load() {
    if (m_design.styledAtLoad) ui::PanelLook::apply(xpPanelH, xpPanelB);
    for (const ChooserLink& def : m_design.links) {
        if (ui::LinkLabel* l = link(def.index)) l->setToolTip(m_design.tooltipPrefix + def.caption);
    }
}

// Underlines the link with this index and clears all others; -1 clears all, as long as no link
// uses that index.
void LinkChooser::underlineOnly(int index) {
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
        it.value()->setUnderlined(it.key() == index);
}

void LinkChooser::LabelLink_MouseMove(int index) {
    underlineOnly(index);
}

void LinkChooser::LabelLink_MouseUp(int) {
    underlineOnly(-1);
}

void LinkChooser::Form_MouseMove() {
    underlineOnly(-1);
}

void LinkChooser::mouseMoveEvent(QMouseEvent* event) {
    // Only the bare background clears the underline; frames and labels over it do not.
    QWidget* under = childAt(event->position().toPoint());
    // childAt gives the deepest child under the pointer: null on the window's own background, and
    // the body widget in the gaps between cells.
    if (!under || under->objectName() == QLatin1String("Body")) Form_MouseMove();
    ui::Form::mouseMoveEvent(event);
}

void LinkChooser::LabelLink_Click(int index) {
    ui::LinkLabel* clicked = link(index);
    if (!clicked) return;
    // Coloured before openLink runs, so an override finds the link already marked.
    clicked->setUnderlined(false);
    clicked->setTextColor(ui::vbColor(kClickedRed));
    if (openLink(index)) return;

    const auto def = std::find_if(m_design.links.cbegin(), m_design.links.cend(),
                                  [index](const ChooserLink& l) { return l.index == index; });
    if (def == m_design.links.cend()) return;
    const QString target = def->target;
    const bool closes = def->closes;
    // An empty target opens nothing but still lets closes act; a named but unregistered one leaves
    // the chooser open with the link red.
    if (!target.isEmpty() && !ui::Forms::isRegistered(target))
        return; // that window is not part of the program yet
    // Opening a window may destroy this chooser; the guarded pointer is then null and closeForm is
    // skipped.
    QPointer<LinkChooser> self(this);
    try {
        if (!target.isEmpty()) ui::Forms::openByName(target);
    } catch (...) {
        // A window that fails to open leaves the chooser as it was.
        return;
    }
    if (self && closes) closeForm();
}

void LinkChooser::Close_Click() {
    closeForm();
}
