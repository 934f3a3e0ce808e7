/*
 * Builds a graph drawing's arguments from plain number lists for the tests. plainParams fills the
 * 37 one-based text settings with a neutral set, and drawing() adds the series values, point
 * labels, series names and colours. Drawing::drawOn passes all five to graphs::DrawGraph on
 * whatever surface the test gives it. Tests then overwrite single params fields before drawing.
 */
#pragma once

#include "RecordingSurface.h"
#include "graphs/DrawGraph.h"

#include <QList>
#include <QStringList>

// A drawing's arguments, built from plain numbers.
struct Drawing {
    graphs::GraphParams params;
    // Indexed (point, series), both counted from 1, as drawing() fills it.
    graphs::ValueMatrix values;
    // Slot 0 of labels, names and colours is a placeholder, so labels[p] belongs to point p, and
    // names[s] and colours[s] belong to series s.
    QStringList labels;
    QStringList names;
    QList<qint32> colours;

    // Being const, one Drawing can be drawn on several surfaces in turn, as tests do with an image
    // surface and a recording surface.
    graphs::DrawResult drawOn(ui::DrawingSurface& surface) const {
        return graphs::DrawGraph(surface, params, values, labels, names, colours);
    }
};

// Settings that draw nothing the test did not ask for: no title, legend, grid, background
// gradient, marker or fixed range; a step of 0 (automatic).
inline graphs::GraphParams plainParams(int kind, int series, int points) {
    graphs::GraphParams p;
    // Index 0 is never copied; fields 1 to 37 are. Field 1 holds the series count, field 2 the
    // point count and field 25 the kind, while most others hold fixed texts.
    const QString texts[38] = {{},
                               QString::number(series),
                               QString::number(points),
                               "",
                               "",
                               "",
                               "",
                               "0",
                               "Tahoma",
                               "0",
                               "0",
                               "8",
                               "8",
                               "8",
                               "0",
                               "0",
                               "0",
                               "1",
                               "1",
                               "0",
                               "0",
                               "0",
                               "0",
                               "0",
                               "0",
                               QString::number(kind),
                               "0",
                               "16777215",
                               "0",
                               "0",
                               "0",
                               "0",
                               "0",
                               "0",
                               "",
                               "",
                               "0",
                               ""};
    for (int f = 1; f <= 37; ++f)
        p[f] = texts[f];
    return p;
}

// Series given point by point; labels "1".."P", names "S1".., colours from a fixed set.
inline Drawing drawing(int kind, const QList<QList<double>>& series) {
    const int n = int(series.size());
    // The first series sets the point count. Every other series must have at least that many
    // values, since each is read at indices 0 to points-1. An empty list gives zero points and an
    // empty matrix.
    const int points = n > 0 ? int(series[0].size()) : 0;
    Drawing d;
    d.params = plainParams(kind, n, points);
    d.values = graphs::ValueMatrix(points, n);
    d.labels << QString();
    d.names << QString();
    d.colours << 0;
    // Five colours repeat: series 6 takes 0x2323E3 again and series 7 takes 0x00FF00.
    static const qint32 colours[] = {0x2323E3, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    for (int s = 1; s <= n; ++s) {
        d.names << QStringLiteral("S%1").arg(s);
        d.colours << colours[(s - 1) % 5];
        // Values pass through graphs::toAmount, and the loop counters are already the matrix's
        // 1-based indices.
        for (int p = 1; p <= points; ++p)
            d.values.set(p, s, graphs::toAmount(series[s - 1][p - 1]));
    }
    // Labels are the point numbers, so a test can find point p's label as the text "p".
    for (int p = 1; p <= points; ++p)
        d.labels << QString::number(p);
    return d;
}
