/*
 * A vertical menu of groups, each a white box holding a grey caption label followed by clickable
 * items, drawn over a vertical gradient. Groups and items are numbered from 1 in the order they
 * were added, and every accessor checks both numbers, returning an empty value when either is out
 * of range. A click on an item goes through clickItem, which emits itemClicked only while the item
 * is enabled.
 */
#include "ui/SideMenu.h"

#include "ui/SideMenuItem.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

SideMenu::SideMenu(QWidget* parent) : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(10);
    // A trailing stretch pushes the groups to the top; each new group is inserted just before it.
    m_layout->addStretch(1);
    setAutoFillBackground(false);
}

void SideMenu::setBackgroundGradient(const QColor& from, const QColor& to) {
    m_from = from;
    m_to = to;
    update();
}

void SideMenu::setMenuFont(const QFont& font) {
    m_font = font;
    setFont(font);
}

int SideMenu::addGroup(const QString& caption) {
    Group g;
    g.caption = caption;
    g.box = new QWidget(this);
    // Object names follow the 1-based group number, so the first group is group1.
    g.box->setObjectName(QStringLiteral("group%1").arg(m_groups.size() + 1));
    g.box->setAutoFillBackground(true);
    QPalette pal = g.box->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    g.box->setPalette(pal);
    g.boxLayout = new QVBoxLayout(g.box);
    g.boxLayout->setContentsMargins(0, 0, 0, 6);
    g.boxLayout->setSpacing(2);
    auto* header = new QLabel(caption, g.box);
    header->setTextFormat(Qt::PlainText);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    hp.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    header->setPalette(hp);
    header->setContentsMargins(6, 4, 4, 4);
    g.header = header;
    g.boxLayout->addWidget(header);
    // Inserted before the stretch, which always stays last.
    m_layout->insertWidget(m_layout->count() - 1, g.box);
    m_groups.append(g);
    return m_groups.size();
}

// Returns 0 for an unknown group; otherwise the item's 1-based number within its group.
int SideMenu::addItem(int group, const QString& caption) {
    if (group < 1 || group > m_groups.size())
        return 0;
    Group& g = m_groups[group - 1];
    auto* item = new SideMenuItem(caption, g.box);
    const int index = g.items.size() + 1;
    // Example: the second item of group 3 is named item3_2.
    item->setObjectName(QStringLiteral("item%1_%2").arg(group).arg(index));
    // The group and index are captured at creation, so a click always reports the numbers the item
    // was added with.
    connect(item, &SideMenuItem::clicked, this, [this, group, index] { clickItem(group, index); });
    g.items.append(item);
    g.boxLayout->addWidget(item);
    return index;
}

void SideMenu::setGroupHeaderBold(int group, bool bold) {
    if (group < 1 || group > m_groups.size())
        return;
    QWidget* h = m_groups[group - 1].header;
    QFont f = h->font();
    f.setBold(bold);
    h->setFont(f);
}

bool SideMenu::groupHeaderBold(int group) const {
    if (group < 1 || group > m_groups.size())
        return false;
    return m_groups[group - 1].header->font().bold();
}

void SideMenu::setItemColor(int group, int item, const QColor& color) {
    if (validItem(group, item))
        m_groups[group - 1].items[item - 1]->setLinkColor(color);
}

int SideMenu::itemCount(int group) const {
    return (group < 1 || group > m_groups.size()) ? 0 : m_groups[group - 1].items.size();
}

QString SideMenu::groupCaption(int group) const {
    return (group < 1 || group > m_groups.size()) ? QString() : m_groups[group - 1].caption;
}

QString SideMenu::itemCaption(int group, int item) const {
    return validItem(group, item) ? m_groups[group - 1].items[item - 1]->caption() : QString();
}

QString SideMenu::itemText(int group, int item) const {
    return validItem(group, item) ? m_groups[group - 1].items[item - 1]->text() : QString();
}

bool SideMenu::itemEnabled(int group, int item) const {
    return validItem(group, item) && m_groups[group - 1].items[item - 1]->itemEnabled();
}

void SideMenu::setItemEnabled(int group, int item, bool enabled) {
    if (validItem(group, item))
        m_groups[group - 1].items[item - 1]->setItemEnabled(enabled);
}

void SideMenu::clickItem(int group, int item) {
    if (itemEnabled(group, item))
        emit itemClicked(group, item);
}

void SideMenu::clickHeader(int group) { Q_UNUSED(group); }

SideMenuItem* SideMenu::itemWidget(int group, int item) const {
    return validItem(group, item) ? m_groups[group - 1].items[item - 1] : nullptr;
}

bool SideMenu::validItem(int group, int item) const {
    return group >= 1 && group <= m_groups.size() && item >= 1 &&
           item <= m_groups[group - 1].items.size();
}

// Background auto-fill is off, so this gradient, top to bottom over the whole widget, is the only
// background drawn.
void SideMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_from);
    g.setColorAt(1, m_to);
    p.fillRect(rect(), g);
}

} // namespace ui
