#pragma once

#include "graphs/VbNumber.h"

#include <QString>
#include <array>

namespace graphs {

// The library's settings record: 37 texts, fields 1..37, written by a window before each
// drawing and read once by DrawGraph. A field keeps its text until written again.
class GraphParams {
public:
    static constexpr int kFieldCount = 37;

    QString& operator[](int field);
    const QString& operator[](int field) const;
    void set(int field, const QString& text) { (*this)[field] = text; }

private:
    std::array<QString, kFieldCount + 1> m_fields;
};

// The record converted and clamped, field by field, with the small mode applied.
struct GraphSettings {
    int series = 1;          // 1
    int points = 1;          // 2
    int legend = 0;          // 3
    QString title;           // 4
    QString xTitle;          // 5
    QString yTitle;          // 6
    int colourMode = 0;      // 7
    QString fontName;        // 8
    int hGrid = 0;           // 9
    int vGrid = 0;           // 10
    int titleSize = 5;       // 11
    int labelSize = 5;       // 12
    int legendSize = 5;      // 13
    int titleStyle = 0;      // 14
    int labelStyle = 0;      // 15
    int legendStyle = 0;     // 16
    int lineWidth = 1;       // 17
    int depthIndex = 1;      // 18
    int backgroundStyle = 0; // 19
    int shading = 0;         // 20
    int bands = 0;           // 21
    int statistics = 0;      // 22
    int markers = 0;         // 23
    int rightAxis = 0;       // 24
    int kind = 1;            // 25
    int overlay = 0;         // 26
    qint32 backColour = 0;   // 27
    qint32 foreColour = 0;   // 28
    int pointLabels = 0;     // 29
    int valueLabels = 0;     // 30
    int decimals = 0;        // 31
    int offsetAxis = 0;      // 32
    int small = 0;           // 33
    Amount yMin = 0;         // 34
    Amount yMax = 0;         // 35
    double yStep = 0;        // 36
    bool hasMarker = false;  // 37 given
    Amount marker = 0;       // 37
    int depth = 80;          // twips, from field 18
    int margin = 50;
};

// Reads, converts and clamps the fields in field order, then applies the small mode.
// Throws GraphError for a number beyond 32 bits or a colour text that is no number.
GraphSettings readSettings(const GraphParams& params);

} // namespace graphs
