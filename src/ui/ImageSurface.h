#pragma once

#include "ui/DrawingSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <memory>

class QPainter;

namespace ui {

// A persistent picture: a QImage at 96 dpi, one pixel for 15 twips. What is drawn stays until
// the picture is cleared; printing and saving read the image.
class ImageSurface final : public DrawingSurface {
public:
    // Neither side of the image ever exceeds this many pixels.
    static constexpr int kMaxPixels = 16384;

    explicit ImageSurface(int widthPixels = 1, int heightPixels = 1);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    int widthTwips() const override;
    int heightTwips() const override;
    // Keeps the drawing at the top-left corner; new room takes the background colour. Sizes
    // are held between 1 and kMaxPixels.
    void resizePixels(int width, int height);
    void resizeTwips(int width, int height);

    // The picture as drawn so far.
    const QImage& image() const;
    // Called by refresh(): the widget showing the picture repaints.
    void setRefreshHandler(std::function<void()> handler) { m_onRefresh = std::move(handler); }

protected:
    void paintClear(qint32 colour) override;
    void paintLine(QPointF a, QPointF b, qint32 colour) override;
    void paintBox(QPointF a, QPointF b, qint32 colour, bool filled) override;
    void paintCircle(QPointF centre, double radius, double aspect, qint32 colour,
                     std::optional<double> start, std::optional<double> end, bool startRadius,
                     bool endRadius) override;
    void paintText(QPointF topLeft, const QString& text) override;
    QSizeF measureTwips(const QString& text) const override;
    bool hasFont(const QString& name) const override;
    void paintRefresh() override;

private:
    QPainter& painter();
    void endPainting() const;
    void applyPen(QPainter& p, qint32 colour) const;
    void applyFill(QPainter& p) const;
    QRect pixelRect(QPointF a, QPointF b) const;
    // The Qt font of the picture's font state and its metrics, made again only when the
    // state changes (measuring is what long labels lists spend their time on).
    const QFont& qtFont() const;
    const QFontMetricsF& metrics() const;

    QImage m_image;
    mutable std::unique_ptr<QPainter> m_painter;
    std::function<void()> m_onRefresh;
    mutable Font m_fontKey;
    mutable std::unique_ptr<QFont> m_font;
    mutable std::unique_ptr<QFontMetricsF> m_metrics;
};

} // namespace ui
