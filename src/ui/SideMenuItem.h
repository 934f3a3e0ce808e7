#pragma once

#include <QLabel>

namespace ui {

// One link of the side menu: blue, underlined while the pointer is over it.
class SideMenuItem final : public QLabel {
    Q_OBJECT
public:
    SideMenuItem(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setItemEnabled(bool enabled);
    bool itemEnabled() const { return m_enabled; }
    void setLinkColor(const QColor& color);
    bool isHovered() const { return m_hover; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();
    QString m_caption;
    QColor m_color{0, 0, 0xFF};
    bool m_enabled = true;
    bool m_hover = false;
};

} // namespace ui
