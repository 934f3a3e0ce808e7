/*
 * Colour and font helpers the drawing stages share. Colours are packed as red + 256 x green +
 * 65536 x blue. splitOne reads a colour back from its hexadecimal text, and composeColour and
 * ShadeColor pack it again. FillBackground picks a light or dark shade of the background colour
 * and hands the pair to GradientFill, which paints full-width bands between them.
 */
#include "graphs/GraphStyle.h"

#include "graphs/VbNumber.h"
#include "platform/files/ErrorNumbers.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
// Blue, green and red read from the colour's hexadecimal text, as the original reads them.
void splitOne(qint32 colour, int& red, int& green, int& blue) {
    // Six hex digits, zero-padded, read as blue, green, red: composeColour(10, 20, 30) is 1E140A,
    // which gives back 30, 20 and 10.
    QString hex = QString::number(quint32(colour), 16).toUpper();
    if (hex.size() < 6) hex = QString(6 - hex.size(), QLatin1Char('0')) + hex;
    blue = hex.mid(0, 2).toInt(nullptr, 16);
    green = hex.mid(2, 2).toInt(nullptr, 16);
    red = hex.mid(4, 2).toInt(nullptr, 16);
}
} // namespace

qint32 composeColour(double red, double green, double blue) {
    // Each part is held to 0..255 before rounding, so 300 gives 255 and 2.5 gives 2.
    const auto part = [](double v) { return qint32(vb::roundEven(std::clamp(v, 0.0, 255.0))); };
    return part(red) + 256 * part(green) + 65536 * part(blue);
}

void FillBackground(ui::DrawingSurface& picture, qint32 colour, int& style) {
    style = std::clamp(style, 0, 8);
    if (style == 0) {
        picture.setBackColor(colour);
        return;
    }
    // Styles 1, 2, 5 and 6 fade towards a shade 150 lighter; styles 3, 4, 7 and 8 fade towards one
    // 100 darker. directions maps the styles to 1, 2, 1, 2, 5, 6, 5, 6, each drawn in 50 bands
    // over the whole picture.
    const qint32 light = ShadeColor(150, colour);
    const qint32 dark = ShadeColor(-100, colour);
    const bool lighter = style == 1 || style == 2 || style == 5 || style == 6;
    static const int directions[] = {1, 2, 1, 2, 5, 6, 5, 6};
    const ColourPair pair = {0, colour, lighter ? light : dark};
    GradientFill(picture, pair, 0, 0, directions[style - 1], 50);
}

void GradientFill(ui::DrawingSurface& picture, const ColourPair& colours, int height, int top,
                  int direction, int bands) {
    picture.setAutoRedraw(true);
    picture.scaleDefault();
    picture.cls();
    const int w = picture.widthTwips();
    if (height == 0) {
        height = picture.heightTwips();
        top = 0;
    }
    if (colours[1] == colours[2]) {
        picture.line({0, double(top)}, {double(w), double(top + height)}, colours[1],
                     ui::DrawingSurface::Figure::FilledBox);
        return;
    }
    // Directions 2 and 6 run from colour 2 to colour 1. Directions 5 and 6 paint each half, the
    // second pass upward from the bottom, so the strip mirrors around its middle.
    const bool swap = direction == 2 || direction == 6;
    const bool twoPasses = direction == 5 || direction == 6;
    const ColourPair ordered = {0, swap ? colours[2] : colours[1], swap ? colours[1] : colours[2]};
    // The colour step divides by bands - 1, so fewer than two bands is refused. 50 bands over 1000
    // twips are 20 high each, or 10 with two passes.
    if (bands < 2) throw GraphError(files::kDivisionByZero);
    const double band = twoPasses ? (height / 2.0) / bands : double(height) / bands;
    ComponentPair r{}, g{}, b{};
    SplitColors(ordered, r, g, b);
    const double stepR = double(float(r[2] - r[1]) / float(bands - 1));
    const double stepG = double(float(g[2] - g[1]) / float(bands - 1));
    const double stepB = double(float(b[2] - b[1]) / float(bands - 1));
    for (int pass = 1; pass <= (twoPasses ? 2 : 1); ++pass) {
        double y = pass == 1 ? top : top + height - band;
        const double move = pass == 1 ? band : -band;
        double cr = r[1], cg = g[1], cb = b[1];
        for (int j = 1; j <= bands; ++j) {
            // The last band takes the end colour exactly, whatever the summed steps came to.
            if (j == bands) {
                cr = r[2];
                cg = g[2];
                cb = b[2];
            }
            picture.line({0, y}, {double(w), y + band}, composeColour(cr, cg, cb),
                         ui::DrawingSurface::Figure::FilledBox);
            y += move;
            cr += stepR;
            cg += stepG;
            cb += stepB;
        }
    }
}

qint32 ShadeColor(int delta, qint32 colour) {
    if (delta == 0) return colour;
    int red = 0, green = 0, blue = 0;
    splitOne(colour, red, green, blue);
    // Each part is held to 0..255, so +150 on a part of 200 gives 255.
    red = std::clamp(red + delta, 0, 255);
    green = std::clamp(green + delta, 0, 255);
    blue = std::clamp(blue + delta, 0, 255);
    return red + 256 * green + 65536 * blue;
}

void SetFontStyle(ui::DrawingSurface& picture, int size, int& style) {
    picture.setFontSize(size);
    // All three attributes are cleared first, so a style code only adds what its bits ask for; a
    // code above 7 becomes 7.
    picture.setFontBold(false);
    picture.setFontItalic(false);
    picture.setFontUnderline(false);
    style = std::clamp(style, 0, 7);
    picture.setFontItalic(style & 1);
    picture.setFontBold(style & 2);
    picture.setFontUnderline(style & 4);
}

int LabelWidth(ui::DrawingSurface& picture, int style, const QString& text) {
    const int width = vb::toInt(std::abs(picture.textWidth(text)));
    // Only a code in 0..7 with the italic bit gets the extra 70; a code such as 9 is measured
    // plain.
    return (style & 1) && style >= 0 && style <= 7 ? width + 70 : width;
}

void SetFontName(ui::DrawingSurface& picture, const QString& name) {
    const QString candidates[] = {name, QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
                                  QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")};
    // A name the picture refuses throws, and the next name is tried; if every name fails, the
    // function returns without having set one.
    for (const QString& candidate : candidates) {
        try {
            picture.setFontName(candidate);
            return;
        } catch (const std::exception&) {
            // the next candidate
        }
    }
}

void LoadPalette(Palette& palette) {
    static const char* const texts[24] = {
        "&HFF0000", "&HFFFF00", "&H00FF00", "&H00FFFF", "&H0080FF", "&H0000FF",
        "&HFF00FF", "&H808080", "&HFF8080", "&HFFFFC0", "&HC0FFC0", "&HC0FFFF",
        "&H80C0FF", "&H8080FF", "&HFFC0FF", "&HC0C0C0", "&HC00000", "&HC0C000",
        "&H00C000", "&H00C0C0", "&H0040C0", "&H0000C0", "&HC000C0", "&H404040"};
    // Slots 1 to 24 are filled through vb::val; slot 0 and slots 25 to 30 are left as they were.
    for (int i = 0; i < 24; ++i)
        palette[std::size_t(i + 1)] = qint32(vb::val(QString::fromLatin1(texts[i])));
}

void SplitColors(const ColourPair& colours, ComponentPair& reds, ComponentPair& greens,
                 ComponentPair& blues) {
    for (std::size_t i = 1; i <= 2; ++i)
        splitOne(colours[i], reds[i], greens[i], blues[i]);
}

} // namespace graphs
