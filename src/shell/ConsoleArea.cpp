/*
 * Gives the child-window area a dark vertical gradient and paints a faint logo over it.
 */
#include "shell/ConsoleArea.h"

#include "shell/Artwork.h"

#include <QLinearGradient>
#include <QPainter>

ConsoleArea::ConsoleArea(QWidget* parent)
    : QMdiArea(parent), m_mark(Artwork::draw(Artwork::Picture::Logo, 96)) {
    QLinearGradient backdrop(0, 0, 0, 1);
    // The gradient points run from 0 to 1 over the whole area, so the gradient follows every
    // resize.
    backdrop.setCoordinateMode(QGradient::StretchToDeviceMode);
    backdrop.setColorAt(0, QColor(0x6E, 0x7F, 0x96));
    backdrop.setColorAt(1, QColor(0x3E, 0x4A, 0x5C));
    setBackground(backdrop);
    // Closing a dialog returns to the window it was opened from.
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

ConsoleArea::~ConsoleArea() = default;

void ConsoleArea::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.22);
    const QRect area = viewport()->rect();
    const QPoint centre = area.center();
    // Drawn at 22% opacity, centred across, with its bottom 10 pixels above the middle. In an 800
    // by 600 viewport, the 96-pixel mark sits at 351, 193.
    p.drawPixmap(centre.x() - m_mark.width() / 2, centre.y() - m_mark.height() - 10, m_mark);
}
