#pragma once

#include "ui/ListView.h"
#include "ui/StatusBar.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace consoles {

// The status-panel setters of a console (ShowStatus1 to ShowStatusN). With an activity list
// attached, every non-empty text also becomes a time-stamped row at its end, selected and
// scrolled into view, as the service console keeps it.
class StatusPanels final : public QObject {
    Q_OBJECT
public:
    explicit StatusPanels(ui::StatusBar* bar, QObject* parent = nullptr);

    void attachActivityList(ui::ListView* activity);
    ui::ListView* activityList() const { return m_activity; }

    // ShowStatusN: the caller's text, unchanged, into panel n (from 1).
    void show(int panel, const QString& text);
    QString text(int panel) const;
    // Empties the panels from `first` to `last`, in order.
    void clear(int first, int last);

    // Rows of the activity list (the window's `counter`).
    int counter() const { return m_counter; }

private:
    QPointer<ui::StatusBar> m_bar;
    QPointer<ui::ListView> m_activity;
    int m_counter = 0;
};

} // namespace consoles
