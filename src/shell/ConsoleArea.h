#pragma once

#include <QMdiArea>

// The area of the child windows, with the product's mark faintly in the middle while it is
// empty enough to show it.
class ConsoleArea final : public QMdiArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleArea)
public:
    explicit ConsoleArea(QWidget* parent = nullptr);
    ~ConsoleArea() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_mark;
};
