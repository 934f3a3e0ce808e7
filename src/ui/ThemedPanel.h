#pragma once

#include <QColor>
#include <QFrame>

namespace ui {

// A panel filled with a gradient between two colours, bordered in a third; the header,
// body and bottom panels of the windows. With a caption it is a titled frame.
class ThemedPanel final : public QFrame {
    Q_OBJECT
public:
    explicit ThemedPanel(QWidget* parent = nullptr);

    // Colours as the windows give them (&HBBGGRR, system colours allowed).
    void setLook(quint32 color1, quint32 color2, quint32 border);
    QColor color1() const { return m_c1; }
    QColor color2() const { return m_c2; }
    QColor borderColor() const { return m_border; }

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setCaptionColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_c1{0xE0, 0xE0, 0xE0};
    QColor m_c2{0xFF, 0xFF, 0xFF};
    QColor m_border{0xC0, 0xC0, 0xC0};
    QColor m_captionColor{0x7A, 0x96, 0xDF};
    QString m_caption;
};

} // namespace ui
