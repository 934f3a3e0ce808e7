/*
 * Writes texts into a console's status-bar panels and, when an activity list is attached, copies
 * each non-empty text there. Both targets are QPointers, so once either is destroyed, writes to it
 * stop.
 */
#include "consoles/StatusPanels.h"

#include "consoles/ConsoleHelpers.h"
#include "platform/files/Formats.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"

namespace consoles {

StatusPanels::StatusPanels(ui::StatusBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {}

void StatusPanels::attachActivityList(ui::ListView* activity) {
    m_activity = activity;
}

void StatusPanels::show(int panel, const QString& text) {
    if (m_bar) m_bar->setPanelText(panel, text);
    if (!m_activity) return;
    if (!text.isEmpty()) {
        m_activity->addItem(Formats::generalDate(Clock::now()) + QLatin1Char(' ') + text);
        // m_counter is the new row count. It serves as the 1-based index of the new last row for
        // setSelected, and minus one as the 0-based model row to scroll to.
        m_counter = m_activity->count();
        for (int i : m_activity->selectedItems())
            m_activity->setSelected(i, false);
        m_activity->setSelected(m_counter, true);
        m_activity->scrollTo(m_activity->listModel()->index(m_counter - 1, 0));
    }
    ListView_AutoSize(m_activity);
}

QString StatusPanels::text(int panel) const {
    return m_bar ? m_bar->panelText(panel) : QString();
}

void StatusPanels::clear(int first, int last) {
    for (int i = first; i <= last; ++i)
        show(i, QString());
}

} // namespace consoles
