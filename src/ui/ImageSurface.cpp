/*
 * Draws into a persistent QImage through the DrawingSurface paint overrides. Drawing calls share
 * one QPainter, made on first use and kept between calls. Every step that reads, fills or replaces
 * the image ends that painter first: image(), resizing, clearing, refresh and the destructor. That
 * way earlier drawing is in the pixels and no painter outlives its target. The Qt font and its
 * metrics are cached against the surface's font state.
 */
#include "ui/ImageSurface.h"

#include "ui/Twips.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr int kDotsPerMeter96 = 3780; // 96 dpi
constexpr double kPi = 3.14159265358979323846;

// RGB32 has no alpha channel. The resolution set here is the one image() later hands out.
QImage blankImage(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(colour);
    return image;
}

// Any size below 1, including zero or a negative one, becomes 1 pixel; 20000 becomes kMaxPixels.
int bounded(int pixels) {
    return std::clamp(pixels, 1, ImageSurface::kMaxPixels);
}

// Any style not listed here, FillTransparent among them, gives NoBrush, so such a fill paints
// nothing.
Qt::BrushStyle brushFor(int fillStyle) {
    switch (fillStyle) {
    case DrawingSurface::FillSolid:
        return Qt::SolidPattern;
    case DrawingSurface::FillHorizontal:
        return Qt::HorPattern;
    case DrawingSurface::FillVertical:
        return Qt::VerPattern;
    case DrawingSurface::FillUpwardDiagonal:
        return Qt::BDiagPattern;
    case DrawingSurface::FillDownwardDiagonal:
        return Qt::FDiagPattern;
    case DrawingSurface::FillCross:
        return Qt::CrossPattern;
    case DrawingSurface::FillDiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// The signed colour value is handed to vbColor bit for bit as unsigned.
QColor colourOf(qint32 vb) {
    return vbColor(quint32(vb));
}
} // namespace

ImageSurface::ImageSurface(int widthPixels, int heightPixels)
    : m_image(blankImage(bounded(widthPixels), bounded(heightPixels), colourOf(backColor()))) {}

ImageSurface::~ImageSurface() {
    endPainting();
}

int ImageSurface::widthTwips() const {
    return pixelsToTwips(m_image.width());
}

int ImageSurface::heightTwips() const {
    return pixelsToTwips(m_image.height());
}

void ImageSurface::resizePixels(int width, int height) {
    width = bounded(width);
    height = bounded(height);
    // An unchanged size leaves the image and an open painter as they are.
    if (width == m_image.width() && height == m_image.height()) return;
    // The open painter targets the old image, so it must end before that image is replaced.
    endPainting();
    QImage grown = blankImage(width, height, colourOf(backColor()));
    {
        // Growing leaves the new right and bottom strips in the background colour; shrinking crops
        // them.
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void ImageSurface::resizeTwips(int width, int height) {
    resizePixels(twipsToPixels(width), twipsToPixels(height));
}

const QImage& ImageSurface::image() const {
    endPainting();
    return m_image;
}

QPainter& ImageSurface::painter() {
    // Antialiasing stays off so edges fall on whole pixels. The transparent background mode leaves
    // the gaps of dashed pens and hatched brushes unpainted.
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setBackgroundMode(Qt::TransparentMode);
    }
    return *m_painter;
}

void ImageSurface::endPainting() const {
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void ImageSurface::applyPen(QPainter& p, qint32 colour) const {
    const Pen pn = pen();
    Qt::PenStyle style = Qt::SolidLine;
    // As on the original, the broken styles only show with a pen one pixel wide.
    if (pn.width == 1) {
        switch (pn.style) {
        case 1:
            style = Qt::DashLine;
            break;
        case 2:
            style = Qt::DotLine;
            break;
        case 3:
            style = Qt::DashDotLine;
            break;
        case 4:
            style = Qt::DashDotDotLine;
            break;
        case 5:
            style = Qt::NoPen;
            break;
        default:
            break;
        }
    } else if (pn.style == 5) {
        style = Qt::NoPen;
    }
    QPen qpen(colourOf(colour), pn.width, style, Qt::RoundCap, Qt::RoundJoin);
    // A cosmetic pen stays one pixel wide whatever transform the painter has.
    if (pn.width == 1) qpen.setCosmetic(true);
    p.setPen(qpen);
}

void ImageSurface::applyFill(QPainter& p) const {
    const Pen pn = pen();
    p.setBrush(QBrush(colourOf(pn.fillColor), brushFor(pn.fillStyle)));
}

QRect ImageSurface::pixelRect(QPointF a, QPointF b) const {
    const QPointF pa = toPixels(a);
    const QPointF pb = toPixels(b);
    // Edges rounded one by one, so that neighbouring boxes (gradient bands) tile without gaps.
    int x1 = int(std::lround(std::min(pa.x(), pb.x())));
    int x2 = int(std::lround(std::max(pa.x(), pb.x())));
    int y1 = int(std::lround(std::min(pa.y(), pb.y())));
    int y2 = int(std::lround(std::max(pa.y(), pb.y())));
    // Example: both x edges at 10.4 round to 10, so x2 becomes 11 and the box is one pixel wide.
    // Bands at 0 to 10.4 and 10.4 to 20 cover columns 0–9 and 10–19.
    if (x2 == x1) ++x2;
    if (y2 == y1) ++y2;
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// The painter ends first so the image is filled directly, with nothing still open on it.
void ImageSurface::paintClear(qint32 colour) {
    endPainting();
    m_image.fill(colourOf(colour));
}

void ImageSurface::paintLine(QPointF a, QPointF b, qint32 colour) {
    QPainter& p = painter();
    applyPen(p, colour);
    const QPointF pa = toPixels(a);
    const QPointF pb = toPixels(b);
    // Endpoints within half a pixel on both axes still mark one pixel.
    if (std::abs(pa.x() - pb.x()) < 0.5 && std::abs(pa.y() - pb.y()) < 0.5)
        p.drawPoint(pa);
    else
        p.drawLine(pa, pb);
}

void ImageSurface::paintBox(QPointF a, QPointF b, qint32 colour, bool filled) {
    QPainter& p = painter();
    const QRect r = pixelRect(a, b);
    if (filled) {
        // A filled box takes the given colour and ignores both the pen and the fill state.
        p.fillRect(r, colourOf(colour));
        return;
    }
    if (pen().fillStyle != FillTransparent)
        p.fillRect(r, QBrush(colourOf(pen().fillColor), brushFor(pen().fillStyle)));
    applyPen(p, colour);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect covers one pixel past the right and bottom edges, hence the
    // shrink by one.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void ImageSurface::paintCircle(QPointF centre, double radius, double aspect, qint32 colour,
                               std::optional<double> start, std::optional<double> end,
                               bool startRadius, bool endRadius) {
    QPainter& p = painter();
    const QPointF c = toPixels(centre);
    // The radius is scaled by the x units only. Example: r 40 with aspect 0.5 gives rx 40 and ry
    // 20; aspect 2 gives rx 20 and ry 40.
    const double r = radius * std::abs(pixelsPerUnitX());
    const double rx = aspect <= 1 ? r : r / aspect;
    const double ry = aspect <= 1 ? r * aspect : r;
    const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    applyPen(p, colour);
    if (!start) {
        applyFill(p);
        p.drawEllipse(box);
        return;
    }
    const double s = *start;
    double span = *end - s;
    // A span at or below zero wraps a full turn. Start 3π/2 and end π/2 give a span of π.
    if (span <= 0) span += 2 * kPi;
    // Qt angles are in sixteenths of a degree, so π/2 becomes 1440.
    const int a16 = int(std::lround(s * 180.0 / kPi * 16));
    const int span16 = int(std::lround(span * 180.0 / kPi * 16));
    // Only with both radii drawn is the shape a pie, filled by the fill state. Otherwise it is an
    // unfilled arc plus whichever radius lines were asked for.
    if (startRadius && endRadius) {
        applyFill(p);
        p.drawPie(box, a16, span16);
        return;
    }
    p.setBrush(Qt::NoBrush);
    p.drawArc(box, a16, span16);
    const auto radiusTo = [&](double angle) {
        // The y offset is subtracted because image y grows downward while angles turn
        // counterclockwise.
        p.drawLine(c, QPointF(c.x() + rx * std::cos(angle), c.y() - ry * std::sin(angle)));
    };
    if (startRadius) radiusTo(s);
    if (endRadius) radiusTo(*end);
}

const QFont& ImageSurface::qtFont() const {
    const Font f = font();
    // The cache is reused only when all five font fields match. The mapped family replaces the
    // name unless mapping gives an empty string.
    const bool same = m_font && f.name == m_fontKey.name && f.size == m_fontKey.size &&
                      f.bold == m_fontKey.bold && f.italic == m_fontKey.italic &&
                      f.underline == m_fontKey.underline;
    if (!same) {
        const QString mapped = mappedFamily(f.name);
        m_font = std::make_unique<QFont>(mapped.isEmpty() ? f.name : mapped);
        m_font->setPointSizeF(f.size);
        m_font->setBold(f.bold);
        m_font->setItalic(f.italic);
        m_font->setUnderline(f.underline);
        // Binding the metrics to m_image makes them measure at the image's resolution.
        m_metrics = std::make_unique<QFontMetricsF>(*m_font, &m_image);
        m_fontKey = f;
    }
    return *m_font;
}

const QFontMetricsF& ImageSurface::metrics() const {
    qtFont();
    return *m_metrics;
}

void ImageSurface::paintText(QPointF topLeft, const QString& text) {
    QPainter& p = painter();
    p.setFont(qtFont());
    p.setPen(colourOf(foreColor()));
    const QPointF at = toPixels(topLeft);
    // drawText places the baseline, so the top-left point moves down by the ascent.
    p.drawText(QPointF(at.x(), at.y() + metrics().ascent()), text);
}

QSizeF ImageSurface::measureTwips(const QString& text) const {
    const QFontMetricsF& fm = metrics();
    // Pixel measurements are turned into twips with kTwipsPerPixel.
    return {fm.horizontalAdvance(text) * kTwipsPerPixel, fm.height() * kTwipsPerPixel};
}

bool ImageSurface::hasFont(const QString& name) const {
    return QFontDatabase::hasFamily(name.trimmed());
}

void ImageSurface::paintRefresh() {
    // Painting ends before the handler runs, so the repainting widget sees the finished image.
    endPainting();
    if (m_onRefresh) m_onRefresh();
}

} // namespace ui
