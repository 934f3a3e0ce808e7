#include "ui/StatusBar.h"

#include "ui/Twips.h"

#include <QLabel>

namespace ui {

StatusBar::StatusBar(int panelCount, QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(60);
        addPermanentWidget(label, 1);
        m_panels.append(label);
    }
}

QString StatusBar::panelText(int panel) const {
    if (panel < 1 || panel > m_panels.size())
        return {};
    return m_panels[panel - 1]->text();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (panel < 1 || panel > m_panels.size())
        return;
    m_panels[panel - 1]->setText(text);
}

void StatusBar::setPanelWidth(int panel, int widthTwips) {
    if (panel < 1 || panel > m_panels.size())
        return;
    QLabel* l = m_panels[panel - 1];
    if (widthTwips > 0) {
        l->setFixedWidth(twipsToPixels(widthTwips));
        removeWidget(l);
        insertPermanentWidget(panel - 1, l, 0);
        l->show();
    }
}

} // namespace ui
