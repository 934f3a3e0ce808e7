/*
 * Implements the recording surface. Each paint override builds a DrawCall snapshot of the current
 * pen, fill, foreground colour and font, adds the figure's own geometry and appends it to the
 * public calls list. The list therefore keeps the exact order the graph code painted in. The query
 * helpers only filter that list for the tests' assertions.
 */
#include "RecordingSurface.h"

// Keeps the calls in drawing order, which tests rely on when they compare figures by index.
QList<DrawCall> RecordingSurface::where(const std::function<bool(const DrawCall&)>& test) const {
    QList<DrawCall> out;
    for (const DrawCall& c : calls) {
        if (test(c)) out << c;
    }
    return out;
}

QList<DrawCall> RecordingSurface::ofOp(const QString& op) const {
    return where([&](const DrawCall& c) { return c.op == op; });
}

// Text calls only, in the order printed; tests join this list into failure messages.
QStringList RecordingSurface::texts() const {
    QStringList out;
    for (const DrawCall& c : calls) {
        if (c.op == QLatin1String("text")) out << c.text;
    }
    return out;
}

// The returned pointer points into calls, so it stays valid only while that list is left
// unchanged.
const DrawCall* RecordingSurface::text(const QString& t) const {
    for (const DrawCall& c : calls) {
        if (c.op == QLatin1String("text") && c.text == t) return &c;
    }
    return nullptr;
}

// Reads the base class's state at the moment of the paint, so a later change of pen or font does
// not alter calls already recorded.
DrawCall RecordingSurface::make(const QString& op) const {
    DrawCall c;
    c.op = op;
    const Pen p = pen();
    c.drawWidth = p.width;
    c.drawStyle = p.style;
    c.fillStyle = p.fillStyle;
    c.fillColor = p.fillColor;
    c.foreColor = foreColor();
    const Font f = font();
    c.font = f.name;
    c.fontSize = f.size;
    c.bold = f.bold;
    c.italic = f.italic;
    return c;
}

void RecordingSurface::paintClear(qint32 colour) {
    DrawCall c = make(QStringLiteral("clear"));
    c.colour = colour;
    calls << c;
}

void RecordingSurface::paintLine(QPointF a, QPointF b, qint32 colour) {
    DrawCall c = make(QStringLiteral("line"));
    c.a = a;
    c.b = b;
    c.colour = colour;
    calls << c;
}

void RecordingSurface::paintBox(QPointF a, QPointF b, qint32 colour, bool filled) {
    // Filled and outlined boxes get different ops, so queries for "fbox" never pick up outlines.
    DrawCall c = make(filled ? QStringLiteral("fbox") : QStringLiteral("box"));
    c.a = a;
    c.b = b;
    c.colour = colour;
    calls << c;
}

void RecordingSurface::paintCircle(QPointF centre, double radius, double aspect, qint32 colour,
                                   std::optional<double> start, std::optional<double> end,
                                   bool startRadius, bool endRadius) {
    DrawCall c = make(QStringLiteral("circle"));
    c.a = centre;
    c.radius = radius;
    c.aspect = aspect;
    c.colour = colour;
    c.start = start;
    c.end = end;
    c.startRadius = startRadius;
    c.endRadius = endRadius;
    calls << c;
}

void RecordingSurface::paintText(QPointF topLeft, const QString& text) {
    DrawCall c = make(QStringLiteral("text"));
    c.a = topLeft;
    c.text = text;
    // A text takes the foreground colour, because paintText is given no colour of its own.
    c.colour = foreColor();
    calls << c;
}

QSizeF RecordingSurface::measureTwips(const QString& text) const {
    const double size = font().size;
    // Width is characters × size × 10 and height is size × 25, whatever the font name. For
    // example, "HH" at size 8 measures 160 × 200 twips.
    return {double(text.size()) * size * 10, size * 25};
}

bool RecordingSurface::hasFont(const QString& name) const {
    // Case-insensitive, so "tahoma" matches an entry "Tahoma".
    return installedFonts.contains(name, Qt::CaseInsensitive);
}

void RecordingSurface::paintRefresh() {
    // The refresh is recorded too, which lets tests check that a drawing ended with one.
    calls << make(QStringLiteral("refresh"));
}
