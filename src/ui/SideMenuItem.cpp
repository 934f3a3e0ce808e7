/*
 * A clickable label whose look follows two flags, enabled and hovered: each setter and the enter
 * and leave events update a flag and then call restyle(), which alone sets the underline and the
 * text colour.
 */
#include "ui/SideMenuItem.h"

#include <QMouseEvent>

namespace ui {

SideMenuItem::SideMenuItem(const QString& caption, QWidget* parent)
    : QLabel(parent), m_caption(caption) {
    QString shown = caption;
    // A doubled ampersand is shown as one, while caption() keeps the raw text.
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    setText(shown);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(14, 2, 4, 2);
    restyle();
}

void SideMenuItem::setItemEnabled(bool enabled) {
    m_enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    restyle();
}

void SideMenuItem::setLinkColor(const QColor& color) {
    m_color = color;
    restyle();
}

void SideMenuItem::enterEvent(QEnterEvent* event) {
    m_hover = true;
    restyle();
    QLabel::enterEvent(event);
}

void SideMenuItem::leaveEvent(QEvent* event) {
    m_hover = false;
    restyle();
    QLabel::leaveEvent(event);
}

// A release outside the label, after the press was dragged off it, raises nothing.
void SideMenuItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void SideMenuItem::restyle() {
    QFont f = font();
    f.setUnderline(m_enabled && m_hover);
    setFont(f);
    QPalette p = palette();
    // A switched-off item is grey whatever its link colour.
    p.setColor(QPalette::WindowText, m_enabled ? m_color : QColor(0x90, 0x90, 0x90));
    setPalette(p);
}

} // namespace ui
