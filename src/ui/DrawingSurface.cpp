/*
 * Keeps the picture box's state and checks every value before storing or drawing it: a setter or
 * figure call throws DrawingError with an error number when given bad input. Each figure reaches
 * the backend's paint hooks in logical coordinates and then moves the current point. Sizes are
 * converted between logical units, twips and pixels through the user scale when one is set,
 * otherwise through the picture's twips size.
 */
#include "ui/DrawingSurface.h"

#include "platform/files/ErrorNumbers.h"
#include "ui/Twips.h"

#include <cmath>

namespace ui {

namespace {
// Beyond this a coordinate is an overflow, as the original's conversion to a long would be.
constexpr double kCoordinateLimit = 1.0e9;
// A full turn; the original accepts angles up to it, either sign.
constexpr double kFullTurn = 6.283185307179586;
} // namespace

// The error number becomes its message text through the error table; DrawingError("Font not
// available") uses the inherited string constructor instead.
DrawingError::DrawingError(int number)
    : std::runtime_error(files::errorDescription(number).toStdString()) {}

DrawingSurface::~DrawingSurface() = default;

QString DrawingSurface::mappedFamily(const QString& name) {
    struct Entry {
        const char* windowsName;
        const char* family;
    };
    // Tahoma and Verdana are humanist sans faces of the same build as DejaVu Sans; the two
    // bitmap-era faces and Arial share Liberation Sans's metrics.
    static const Entry table[] = {
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Small Fonts", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},
    };
    // The match ignores surrounding spaces and case, so " arial " maps to "Liberation Sans". A
    // name that is not in the table gives an empty string, which setFontName reads as unmapped.
    const QString trimmed = name.trimmed();
    for (const Entry& e : table) {
        if (trimmed.compare(QLatin1String(e.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.family);
    }
    return {};
}

void DrawingSurface::scale(double x1, double y1, double x2, double y2) {
    // Rejecting equal corners keeps m_scaleWidth and m_scaleHeight nonzero, so the later divisions
    // by them are never by zero in a user scale.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        x1 == x2 || y1 == y2)
        throw DrawingError(files::kInvalidProcedureCall);
    m_userScale = true;
    m_scaleLeft = x1;
    m_scaleTop = y1;
    // Width and height are signed: scale(0, 100, 200, 0) stores left 0, top 100, width 200, height
    // -100, which makes y run upward.
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
}

void DrawingSurface::scaleDefault() {
    // The stored user values stay as they are but go unread until the next scale call.
    m_userScale = false;
}

void DrawingSurface::setBackColor(qint32 colour) {
    // The colour is stored before clearing, so a later cls clears to the same colour.
    m_backColor = colour;
    paintClear(colour);
}

void DrawingSurface::setFillStyle(int style) {
    if (style < FillSolid || style > FillDiagonalCross)
        throw DrawingError(files::kInvalidPropertyValue);
    m_fillStyle = style;
}

void DrawingSurface::setDrawWidth(int width) {
    if (width < 1) throw DrawingError(files::kInvalidPropertyValue);
    m_drawWidth = width;
}

void DrawingSurface::setDrawStyle(int style) {
    if (style < 0 || style > 6) throw DrawingError(files::kInvalidPropertyValue);
    m_drawStyle = style;
}

void DrawingSurface::setCurrentX(double x) {
    // Only x is checked here; the other coordinate is given as zero so that it cannot trip the
    // limit.
    checkPoint({x, 0});
    m_current.setX(x);
}

void DrawingSurface::setCurrentY(double y) {
    checkPoint({0, y});
    m_current.setY(y);
}

void DrawingSurface::setCurrent(double x, double y) {
    checkPoint({x, y});
    m_current = QPointF(x, y);
}

void DrawingSurface::setFontName(const QString& name) {
    // A mapped Windows name is accepted even when that font is not installed.
    if (mappedFamily(name).isEmpty() && !hasFont(name)) throw DrawingError("Font not available");
    m_fontName = name;
}

void DrawingSurface::setFontSize(double size) {
    if (!std::isfinite(size) || size <= 0 || size > 2048)
        throw DrawingError(files::kInvalidPropertyValue);
    m_fontSize = size;
}

void DrawingSurface::cls() {
    paintClear(m_backColor);
    // In the default scale the current point returns to (0, 0).
    m_current = QPointF(scaleLeft(), scaleTop());
}

void DrawingSurface::checkPoint(QPointF p) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > kCoordinateLimit ||
        std::abs(p.y()) > kCoordinateLimit)
        throw DrawingError(files::kOverflow);
}

void DrawingSurface::line(QPointF from, QPointF to, qint32 colour, Figure figure) {
    checkPoint(from);
    checkPoint(to);
    switch (figure) {
    case Figure::Line:
        paintLine(from, to, colour);
        break;
    case Figure::Box:
        paintBox(from, to, colour, false);
        break;
    case Figure::FilledBox:
        paintBox(from, to, colour, true);
        break;
    }
    // Boxes move the current point to their far corner too, so repeated lineBy calls chain one
    // figure onto the next.
    m_current = to;
}

void DrawingSurface::lineTo(QPointF to, qint32 colour, Figure figure) {
    line(m_current, to, colour, figure);
}

void DrawingSurface::lineBy(QPointF delta, qint32 colour, Figure figure) {
    line(m_current, m_current + delta, colour, figure);
}

void DrawingSurface::circle(QPointF centre, double radius, qint32 colour,
                            std::optional<double> start, std::optional<double> end, double aspect) {
    checkPoint(centre);
    const auto badAngle = [](const std::optional<double>& a) {
        // The small tolerance lets an angle computed as a full turn with rounding error still
        // pass.
        return a && (!std::isfinite(*a) || std::abs(*a) > kFullTurn + 1e-9);
    };
    if (!std::isfinite(radius) || std::abs(radius) > kCoordinateLimit || badAngle(start) ||
        badAngle(end) || !std::isfinite(aspect) || aspect <= 0)
        throw DrawingError(files::kInvalidProcedureCall);
    bool startRadius = false;
    bool endRadius = false;
    // Angles are normalised only when at least one is given, and a missing bound becomes 0 or a
    // full turn. For example, start -1 with no end gives s 1, e 2π and startRadius true. With
    // neither given, both stay absent and the backend draws a whole ellipse.
    if (start || end) {
        double s = start.value_or(0.0);
        double e = end.value_or(kFullTurn);
        if (s < 0) {
            startRadius = true;
            s = -s;
        }
        if (e < 0) {
            endRadius = true;
            e = -e;
        }
        start = s;
        end = e;
    }
    paintCircle(centre, std::abs(radius), aspect, colour, start, end, startRadius, endRadius);
    m_current = centre;
}

void DrawingSurface::print(const QString& text) {
    paintText(m_current, text);
    // The next line starts at the scale's left edge. In an upward scale textHeight is negative, so
    // y decreases, which still moves the text down the picture.
    m_current = QPointF(scaleLeft(), m_current.y() + textHeight(text));
}

double DrawingSurface::textWidth(const QString& text) const {
    const double w = measureTwips(text).width();
    // Worked example: a height of 300 twips on a picture 1500 twips high with scale height -100
    // gives -20 units. When the picture has zero size, the twips value is returned unscaled.
    return widthTwips() > 0 ? w * scaleWidth() / widthTwips() : w;
}

double DrawingSurface::textHeight(const QString& text) const {
    const double h = measureTwips(text).height();
    return heightTwips() > 0 ? h * scaleHeight() / heightTwips() : h;
}

void DrawingSurface::refresh() {
    paintRefresh();
}

double DrawingSurface::pixelsPerUnitX() const {
    return double(twipsToPixels(widthTwips())) / scaleWidth();
}

double DrawingSurface::pixelsPerUnitY() const {
    return double(twipsToPixels(heightTwips())) / scaleHeight();
}

QPointF DrawingSurface::toPixels(QPointF logical) const {
    // Offsets are measured from the scale's left and top, so a reversed scale gives negative
    // pixels per unit and still maps its origin corner to pixel 0.
    return {(logical.x() - scaleLeft()) * pixelsPerUnitX(),
            (logical.y() - scaleTop()) * pixelsPerUnitY()};
}

} // namespace ui
