#pragma once

#include <QLabel>

namespace ui {

// A label of a link-label array: identified by its index; reports pointer moves, button
// releases and clicks to its owner, which decides the underline and colour.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    LinkLabel(int index, const QString& caption, QWidget* parent = nullptr);

    int index() const { return m_index; }
    QString caption() const { return m_caption; }
    void setUnderlined(bool underlined);
    bool isUnderlined() const { return font().underline(); }
    void setTextColor(const QColor& color);
    QColor textColor() const;

signals:
    void mouseMoved(int index);
    void mouseReleased(int index);
    void clicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    QString m_caption;
    bool m_pressed = false;
};

} // namespace ui
