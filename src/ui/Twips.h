#pragma once

#include <QColor>
#include <QRect>

namespace ui {

// 15 twips make one pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

// A colour written &HBBGGRR; the system colours &H800000xx map to the palette.
QColor vbColor(quint32 bbggrr);

} // namespace ui
