/*
 * Paints a vertical gradient from the first colour at the top to the second at the bottom, a
 * one-pixel border, and an optional bold caption strip; each setter stores its value and calls
 * update() for a repaint.
 */
#include "ui/ThemedPanel.h"

#include "ui/Twips.h"

#include <QLinearGradient>
#include <QPainter>

namespace ui {

ThemedPanel::ThemedPanel(QWidget* parent) : QFrame(parent) {}

void ThemedPanel::setLook(quint32 color1, quint32 color2, quint32 border) {
    m_c1 = vbColor(color1);
    m_c2 = vbColor(color2);
    m_border = vbColor(border);
    update();
}

void ThemedPanel::setCaption(const QString& caption) {
    m_caption = caption;
    // Room for the caption strip, which is drawn from 2 to 18 pixels below the top, is kept only
    // while there is a caption.
    setContentsMargins(caption.isEmpty() ? 0 : 4, caption.isEmpty() ? 0 : 18, 4, 4);
    update();
}

void ThemedPanel::setCaptionColor(const QColor& color) {
    m_captionColor = color;
    update();
}

void ThemedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_c1);
    g.setColorAt(1, m_c2);
    p.fillRect(rect(), g);
    p.setPen(m_border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_caption.isEmpty()) {
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(m_captionColor);
        QString shown = m_caption;
        shown.replace(QLatin1String("&&"), QLatin1String("&"));
        p.drawText(QRect(6, 2, width() - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

} // namespace ui
