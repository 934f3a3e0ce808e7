#pragma once

#include "ui/ImageSurface.h"

#include <QWidget>

namespace ui {

// A picture box: shows its persistent picture, which follows the box's size.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    ImageSurface& surface() { return m_surface; }
    const ImageSurface& surface() const { return m_surface; }
    // Size in twips; the picture follows at once, shown or not.
    void setTwipsSize(int width, int height);
    int widthTwips() const { return m_surface.widthTwips(); }
    int heightTwips() const { return m_surface.heightTwips(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageSurface m_surface;
};

} // namespace ui
