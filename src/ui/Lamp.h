#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A round status lamp (a filled circle shape).
class Lamp final : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{0, 0xC0, 0};
};

} // namespace ui
