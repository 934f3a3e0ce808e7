/*
 * A fixed 14x14 lamp: setColor stores the fill and requests a repaint, and paintEvent draws an
 * antialiased circle inset one pixel with a dark grey rim.
 */
#include "ui/Lamp.h"

#include <QPainter>

namespace ui {

Lamp::Lamp(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }

void Lamp::setColor(const QColor& color) {
    m_color = color;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(m_color);
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

} // namespace ui
