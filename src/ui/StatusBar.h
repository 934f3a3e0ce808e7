#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

namespace ui {

class ElidedLabel;

// Status bar of numbered text panels, counted from 1. A text is never cut: a panel whose text
// is longer than its share takes room from panels with shorter texts, and when the bar is too
// narrow for every text in one line the long ones wrap and the bar asks for more height
// (heightForWidth). A text set with an elide mode (a long path) stays on one line instead,
// shortened where the mode says, and is the panel's tooltip whole.
class StatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(int panelCount, QWidget* parent = nullptr);

    int panelCount() const { return m_panels.size(); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text, Qt::TextElideMode elide = Qt::ElideNone);
    // Width in twips; 0 lets the panel stretch.
    void setPanelWidth(int panel, int widthTwips);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Plan {
        QList<int> widths;
        QList<bool> wrapped;
        int height = 0;
    };
    Plan plan(int width) const;
    int naturalWidth(const QLabel* label) const;
    bool elided(int index) const;
    int lineHeight() const;
    void relayout();
    void keepOneLine();

    QList<ElidedLabel*> m_panels;
    QList<int> m_fixedWidths; // pixels; 0 for a stretching panel
};

} // namespace ui
