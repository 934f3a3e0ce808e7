/*
 * A widget that paints an ImageSurface at its top-left corner and keeps the surface the same pixel
 * size as itself.
 */
#include "ui/PictureBox.h"

#include "ui/Twips.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    m_surface.setRefreshHandler([this] { update(); });
}

void PictureBox::setTwipsSize(int width, int height) {
    // Each side is clamped to between 1 and kMaxPixels pixels.
    const int w = std::clamp(twipsToPixels(width), 1, ImageSurface::kMaxPixels);
    const int h = std::clamp(twipsToPixels(height), 1, ImageSurface::kMaxPixels);
    resize(w, h);
    m_surface.resizePixels(w, h);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.drawImage(0, 0, m_surface.image());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The surface follows every resize, including ones made outside setTwipsSize.
    m_surface.resizePixels(width(), height());
}

} // namespace ui
