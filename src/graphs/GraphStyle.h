#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace ui {
class DrawingSurface;
}

// The style helpers the drawing stages share: background, shades, fonts, palette.
namespace graphs {

using Palette = std::array<qint32, 31>;   // indexes 1..24 used
using ColourPair = std::array<qint32, 3>; // elements 1 and 2 used
using ComponentPair = std::array<int, 3>;

// Paints the whole picture: plain (style 0: the background colour only) or one of eight
// gradients. Clamps the style to 0..8 in the caller's variable.
void FillBackground(ui::DrawingSurface& picture, qint32 colour, int& style);
// Clears the picture and paints bands from colour 1 to colour 2 over the strip from top to
// top + height (0, 0: the whole picture); directions 1, 2 one pass, 5, 6 two.
void GradientFill(ui::DrawingSurface& picture, const ColourPair& colours, int height, int top,
                  int direction, int bands);
// The colour with delta added to each of red, green and blue, each held to 0..255.
qint32 ShadeColor(int delta, qint32 colour);
// Font size and the style code's italic (1), bold (2), underline (4); clamps the code.
void SetFontStyle(ui::DrawingSurface& picture, int size, int& style);
// The text's width in the current font, 70 more for an italic style code.
int LabelWidth(ui::DrawingSurface& picture, int style, const QString& text);
// The first of the name, "Tahoma", "Verdana", "Arial", "MS Sans Serif" the picture takes.
void SetFontName(ui::DrawingSurface& picture, const QString& name);
void LoadPalette(Palette& palette);
void SplitColors(const ColourPair& colours, ComponentPair& reds, ComponentPair& greens,
                 ComponentPair& blues);
// red + 256 x green + 65536 x blue, each rounded (halves to even) and held to 0..255.
qint32 composeColour(double red, double green, double blue);

} // namespace graphs
