#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <stdexcept>

namespace ui {

// A picture call the surface refuses (an angle beyond a full turn, a position that is no
// number, a font it does not have); the caller decides whether that ends its drawing. A
// run-time error number takes the error table's text.
class DrawingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit DrawingError(int number);
};

// The drawing members of a VB picture box. This class keeps the picture's state (scale, pen,
// fill, font, current point) and works out each figure in logical coordinates; a backend
// paints or records it. Colours are VB colour numbers: red + 256 x green + 65536 x blue, the
// system colours &H800000xx included.
//
// Conventions kept from the original: `scale(x1, y1, x2, y2)` maps (x1, y1) to the top-left
// corner and (x2, y2) to the bottom-right one, so (0, H)-(W, 0) gives y upward; printed text
// hangs below the current point, its top-left corner there; circle angles run counterclockwise
// from +x in radians, a negative angle also draws its radius and fills the slice; a line's end
// becomes the current point; a box takes the fill style and fill colour, a filled box its line
// colour.
class DrawingSurface {
public:
    enum class Figure { Line, Box, FilledBox };
    // VB fill styles.
    enum FillStyleCode {
        FillSolid = 0,
        FillTransparent = 1,
        FillHorizontal = 2,
        FillVertical = 3,
        FillUpwardDiagonal = 4,
        FillDownwardDiagonal = 5,
        FillCross = 6,
        FillDiagonalCross = 7
    };

    virtual ~DrawingSurface();

    // Size in twips (15 to a pixel).
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;

    void scale(double x1, double y1, double x2, double y2);
    void scaleDefault(); // twips, origin at the top-left corner, y downward
    double scaleLeft() const { return m_userScale ? m_scaleLeft : 0.0; }
    double scaleTop() const { return m_userScale ? m_scaleTop : 0.0; }
    double scaleWidth() const { return m_userScale ? m_scaleWidth : double(widthTwips()); }
    double scaleHeight() const { return m_userScale ? m_scaleHeight : double(heightTwips()); }

    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    qint32 backColor() const { return m_backColor; }
    // As in VB, a new background colour erases the picture.
    void setBackColor(qint32 colour);
    qint32 foreColor() const { return m_foreColor; }
    void setForeColor(qint32 colour) { m_foreColor = colour; }
    qint32 fillColor() const { return m_fillColor; }
    void setFillColor(qint32 colour) { m_fillColor = colour; }
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width);
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int mode) { m_drawMode = mode; }

    double currentX() const { return m_current.x(); }
    double currentY() const { return m_current.y(); }
    void setCurrentX(double x);
    void setCurrentY(double y);
    void setCurrent(double x, double y);

    QString fontName() const { return m_fontName; }
    // Throws DrawingError when the name is neither installed nor one the program maps.
    void setFontName(const QString& name);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    bool fontBold() const { return m_bold; }
    void setFontBold(bool on) { m_bold = on; }
    bool fontItalic() const { return m_italic; }
    void setFontItalic(bool on) { m_italic = on; }
    bool fontUnderline() const { return m_underline; }
    void setFontUnderline(bool on) { m_underline = on; }

    // Cls: the picture in its background colour, the current point at the scale's origin.
    void cls();
    // Line (a)-(b); lineTo is Line -(b) from the current point; lineBy is Line -Step(d).
    void line(QPointF from, QPointF to, qint32 colour, Figure figure = Figure::Line);
    void lineTo(QPointF to, qint32 colour, Figure figure = Figure::Line);
    void lineBy(QPointF delta, qint32 colour, Figure figure = Figure::Line);
    void circle(QPointF centre, double radius, qint32 colour,
                std::optional<double> start = std::nullopt,
                std::optional<double> end = std::nullopt, double aspect = 1.0);
    // Print: the text at the current point, then the current point at the start of the next
    // line.
    void print(const QString& text);
    // In the current scale's units: negative when the scale runs the other way.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    void refresh();

    // The Windows font names the program asks for and the Debian families standing in for them.
    static QString mappedFamily(const QString& name);

protected:
    struct Pen {
        int width = 1;
        int style = 0;
        int fillStyle = FillTransparent;
        qint32 fillColor = 0;
    };
    struct Font {
        QString name;
        double size = 8.25;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    Pen pen() const { return {m_drawWidth, m_drawStyle, m_fillStyle, m_fillColor}; }
    Font font() const { return {m_fontName, m_fontSize, m_bold, m_italic, m_underline}; }
    // Logical point to pixels of a picture of widthTwips x heightTwips.
    QPointF toPixels(QPointF logical) const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;

    // What a backend does; every position is logical and absolute.
    virtual void paintClear(qint32 colour) = 0;
    virtual void paintLine(QPointF a, QPointF b, qint32 colour) = 0;
    virtual void paintBox(QPointF a, QPointF b, qint32 colour, bool filled) = 0;
    // start/end absent for a whole ellipse; a slice when the radii are drawn.
    virtual void paintCircle(QPointF centre, double radius, double aspect, qint32 colour,
                             std::optional<double> start, std::optional<double> end,
                             bool startRadius, bool endRadius) = 0;
    virtual void paintText(QPointF topLeft, const QString& text) = 0;
    // The text's extent in twips in the current font.
    virtual QSizeF measureTwips(const QString& text) const = 0;
    virtual bool hasFont(const QString& name) const = 0;
    virtual void paintRefresh() {}

private:
    static void checkPoint(QPointF p);

    bool m_userScale = false; // else the default scale: twips from the top-left corner
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_scaleWidth = 1;
    double m_scaleHeight = 1;
    bool m_autoRedraw = false;
    qint32 m_backColor = 0xFFFFFF;
    qint32 m_foreColor = 0;
    qint32 m_fillColor = 0;
    int m_fillStyle = FillTransparent;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    int m_drawMode = 13;
    QPointF m_current;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8.25;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
};

} // namespace ui
