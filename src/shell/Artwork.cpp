/*
 * Paints the shell's pictures with QPainter into square, transparent pixmaps of any size. Each
 * picture function takes the side s and places every point as a fraction of it, so one drawing
 * serves 16 pixels as well as 96. draw picks the function by Picture. The logo is also served as
 * the program icon, through an icon engine that calls draw for whatever size is asked.
 */
#include "shell/Artwork.h"

#include <algorithm>

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Artwork {

namespace {

const QColor kNavy(0x1F, 0x3A, 0x68);
const QColor kBlue(0x2F, 0x6F, 0xC8);
const QColor kSky(0x8C, 0xB8, 0xEE);

void tile(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(130), r.width() / 48.0));
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() / 6.0, r.width() / 6.0);
}

// Three linked computers under a "V": the product's mark.
void logo(QPainter& p, double s) {
    tile(p, QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), kBlue, kNavy);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0xB0), s / 28.0));
    const QPointF a(s * 0.28, s * 0.70), b(s * 0.50, s * 0.34), c(s * 0.72, s * 0.70);
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(a, c);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    // The discs are drawn after the lines, so they cover the line ends at each computer.
    for (const QPointF& pt : {a, b, c})
        p.drawEllipse(pt, s * 0.085, s * 0.085);
    // A smaller disc marks the top node, drawn over its white one.
    p.setBrush(QColor(0xFF, 0xB3, 0x2E));
    p.drawEllipse(b, s * 0.045, s * 0.045);
}

void inventory(QPainter& p, double s) {
    tile(p, QRectF(s * 0.12, s * 0.08, s * 0.76, s * 0.86), QColor(0xFF, 0xFF, 0xFF),
         QColor(0xDD, 0xE6, 0xF2));
    p.setPen(QPen(kBlue, s / 16.0, Qt::SolidLine, Qt::RoundCap));
    // Four rows sit at 0.28, 0.45, 0.62 and 0.79 of the side; with a round cap, the wide pen makes
    // each point a dot s/16 across.
    for (int i = 0; i < 4; ++i) {
        const double y = s * (0.28 + 0.17 * i);
        p.drawPoint(QPointF(s * 0.28, y));
        p.drawLine(QPointF(s * 0.40, y), QPointF(s * 0.74, y));
    }
}

void graph(QPainter& p, double s) {
    tile(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(0xFF, 0xFF, 0xFF),
         QColor(0xE4, 0xEC, 0xF6));
    p.setPen(Qt::NoPen);
    const QColor bars[] = {kSky, kBlue, kNavy};
    const double h[] = {0.30, 0.50, 0.38};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(bars[i]);
        // The bars start at 0.22, 0.42 and 0.62 of the side and are 0.14 wide. All stand on 0.80,
        // so each top is 0.80 less the bar's height.
        p.drawRect(QRectF(s * (0.22 + 0.20 * i), s * (0.80 - h[i]), s * 0.14, s * h[i]));
    }
    p.setPen(QPen(QColor(0xE0, 0x40, 0x30), s / 18.0, Qt::SolidLine, Qt::RoundCap));
    QPainterPath line(QPointF(s * 0.18, s * 0.56));
    line.lineTo(s * 0.40, s * 0.36);
    line.lineTo(s * 0.60, s * 0.46);
    line.lineTo(s * 0.82, s * 0.22);
    // Without clearing the brush, the open path would be filled as if it were closed.
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

void alert(QPainter& p, double s) {
    QPainterPath tri;
    tri.moveTo(s * 0.50, s * 0.08);
    tri.lineTo(s * 0.94, s * 0.88);
    tri.lineTo(s * 0.06, s * 0.88);
    tri.closeSubpath();
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0xFF, 0xD0, 0x4A));
    g.setColorAt(1, QColor(0xF0, 0x94, 0x10));
    p.setPen(QPen(QColor(0xB0, 0x60, 0x00), s / 30.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(tri);
    p.setPen(QPen(QColor(0x40, 0x28, 0x00), s / 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.50, s * 0.36), QPointF(s * 0.50, s * 0.60));
    // The round cap turns this point into the exclamation mark's dot.
    p.drawPoint(QPointF(s * 0.50, s * 0.76));
}

void computer(QPainter& p, double s) {
    tile(p, QRectF(s * 0.08, s * 0.12, s * 0.84, s * 0.56), QColor(0x5A, 0x8F, 0xD8), kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x70, 0x78));
    p.drawRect(QRectF(s * 0.44, s * 0.68, s * 0.12, s * 0.12));
    p.drawRoundedRect(QRectF(s * 0.26, s * 0.80, s * 0.48, s * 0.08), s * 0.03, s * 0.03);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0x60));
    p.drawRect(QRectF(s * 0.16, s * 0.20, s * 0.40, s * 0.06));
}

void help(QPainter& p, double s) {
    QRadialGradient g(QPointF(s * 0.40, s * 0.35), s * 0.6);
    g.setColorAt(0, kSky);
    g.setColorAt(1, kBlue);
    p.setPen(QPen(kNavy, s / 30.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(int(s * 0.62));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box is 2% shorter than the picture, so the mark sits a little above the middle.
    p.drawText(QRectF(0, 0, s, s * 0.98), Qt::AlignCenter, QStringLiteral("?"));
}

void details(QPainter& p, double s) {
    inventory(p, s);
    p.setPen(QPen(kNavy, s / 12.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xC0));
    p.drawEllipse(QPointF(s * 0.62, s * 0.58), s * 0.17, s * 0.17);
    p.drawLine(QPointF(s * 0.74, s * 0.70), QPointF(s * 0.88, s * 0.86));
}

// Draws the logo on demand: nothing is drawn at start-up, and every size is sharp.
class LogoEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The square pixmap is scaled to the rect, so a rect that is not square stretches the
        // logo.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Draws at the smaller side, at least 1: a 48 by 32 request gives a 32-pixel logo.
        return draw(Picture::Logo, std::max(1, std::min(size.width(), size.height())));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }
    QIconEngine* clone() const override { return new LogoEngine; }
    QString key() const override { return QStringLiteral("VastelinLogo"); }
};

} // namespace

const QIcon& programIcon() {
    // Built at the first call; QIcon takes ownership of the engine.
    static const QIcon icon(new LogoEngine);
    return icon;
}

QPixmap draw(Picture picture, int size) {
    QPixmap pm(size, size);
    // The transparent fill keeps the corners outside each shape see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // A value outside the listed cases draws nothing, and the transparent pixmap is returned.
    switch (picture) {
    case Picture::Logo:
        logo(p, s);
        break;
    case Picture::Inventory:
        inventory(p, s);
        break;
    case Picture::Graph:
        graph(p, s);
        break;
    case Picture::Alert:
        alert(p, s);
        break;
    case Picture::Computer:
        computer(p, s);
        break;
    case Picture::Help:
        help(p, s);
        break;
    case Picture::Details:
        details(p, s);
        break;
    }
    return pm;
}

} // namespace Artwork
