#pragma once

#include "ui/DrawingSurface.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <functional>
#include <optional>

// One figure as the surface was asked to draw it, with the pen, fill and font of that moment.
struct DrawCall {
    QString op; // "clear", "line", "box", "fbox", "circle", "text", "refresh"
    QPointF a;  // line and box: first corner; circle: centre; text: top-left corner
    QPointF b;  // line and box: second corner
    qint32 colour = 0;
    double radius = 0;
    double aspect = 1;
    std::optional<double> start;
    std::optional<double> end;
    bool startRadius = false;
    bool endRadius = false;
    QString text;
    int drawWidth = 1;
    int drawStyle = 0;
    int fillStyle = 1;
    qint32 fillColor = 0;
    qint32 foreColor = 0;
    QString font;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
};

// A surface that records every figure in logical coordinates. Text metrics are fixed: a
// character is 10 x font size twips wide, a line 25 x font size twips high (200 at size 8).
// The fonts it has are the ones listed in installedFonts, plus the ones the program maps.
class RecordingSurface final : public ui::DrawingSurface {
public:
    explicit RecordingSurface(int widthTwips = 9000, int heightTwips = 6000)
        : m_width(widthTwips), m_height(heightTwips) {}

    QList<DrawCall> calls;
    QStringList installedFonts;

    int widthTwips() const override { return m_width; }
    int heightTwips() const override { return m_height; }

    QList<DrawCall> where(const std::function<bool(const DrawCall&)>& test) const;
    QList<DrawCall> ofOp(const QString& op) const;
    QStringList texts() const;
    // The first text call printing exactly this text, or null.
    const DrawCall* text(const QString& text) const;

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
    DrawCall make(const QString& op) const;

    int m_width;
    int m_height;
};
