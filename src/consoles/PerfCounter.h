#pragma once

#include "ui/Form.h"

#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace lists {
class clsListviewExtended;
}

namespace ui {
class ListView;
class ThemedPanel;
} // namespace ui

namespace consoles {

// "Perfmon Manager": counters picked one at a time in the counter-browse dialog, sampled
// together once a second, each counter's current value a row of the list and the last one
// also in the two boxes above it.
class PerfCounter final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PerfCounter)
public:
    PerfCounter();
    ~PerfCounter() override;

    // One counter of the query, in the order added.
    struct Entry {
        quint32 handle = 0;
        QString path;
    };

    ui::ListView* ListPerf = nullptr;
    QLineEdit* Label3 = nullptr;         // the last counter's path
    QLineEdit* CounterPreview = nullptr; // the last counter's value
    QList<QRadioButton*> PerfDetail;     // Novice, Advanced, Expert, Wizard
    QTimer* Timer1 = nullptr;
    QPushButton* cmdAddCounter = nullptr;
    QPushButton* CmdClose = nullptr;

    const QList<Entry>& CounterTable() const { return m_table; }
    int DetailLevel() const { return m_detailLevel; }
    quint32 queryHandle() const { return m_query; }

    // Handlers, as the controls run them.
    void cmdAddCounter_Click();
    void CmdClose_Click();
    void Timer1_Timer();
    void PerfDetail_Click(int index);

    void CollectCounterValues();
    void AddCounterToTable(const QString& path, quint32 query);
    void ListView_AutoSize(ui::ListView* list);
    void LayoutListView();

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void closeQuery();
    // The user's header-click sort holds across the rebuilds.
    void keepSortOrder();
    // Widens the path column to the longest path shown, as far as the value column leaves room.
    void fitPathColumn();

    ui::ThemedPanel* m_header = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    lists::clsListviewExtended* m_extension = nullptr;
    quint32 m_query = 0;
    QList<Entry> m_table;
    int m_detailLevel = 400;
    int m_pathFitted = 0; // the widest path width the column was fitted to, in pixels
};

} // namespace consoles
