#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

namespace ui {

// Status bar of numbered text panels, counted from 1.
class StatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(int panelCount, QWidget* parent = nullptr);

    int panelCount() const { return m_panels.size(); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    // Width in twips; 0 lets the panel stretch.
    void setPanelWidth(int panel, int widthTwips);

private:
    QList<QLabel*> m_panels;
};

} // namespace ui
