/*
 * A clickable label that reports by its index. With mouse tracking on, every pointer move is
 * reported, and every release is reported too, but a click only follows a left press that is
 * released inside the label; the owner sets the colour and underline.
 */
#include "ui/LinkLabel.h"

#include <QMouseEvent>

namespace ui {

LinkLabel::LinkLabel(int index, const QString& caption, QWidget* parent)
    : QLabel(parent), m_index(index), m_caption(caption) {
    QString shown = caption;
    // Doubled ampersands show as one; caption() still returns the text as given.
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    setText(shown);
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setTextColor(QColor(0, 0, 0xFF));
}

void LinkLabel::setUnderlined(bool underlined) {
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}

void LinkLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor LinkLabel::textColor() const { return palette().color(QPalette::WindowText); }

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(m_index);
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label before the release gives no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    emit mouseReleased(m_index);
    if (click)
        emit clicked(m_index);
}

} // namespace ui
