#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ui {

// The counter-browse dialog: a machine, one of its performance objects, a counter of that
// object (up to the detail level) and, for an object with instances, an instance; OK gives the
// counter's full path "\\machine\object(instance)\counter".
class CounterBrowseDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterBrowseDialog)
public:
    CounterBrowseDialog(const QString& caption, int detailLevel, QWidget* parent = nullptr);

    QComboBox* machineBox() const { return m_machine; }
    QComboBox* objectBox() const { return m_object; }
    QListWidget* counterList() const { return m_counters; }
    QListWidget* instanceList() const { return m_instances; }
    QLabel* messageLabel() const { return m_message; }
    QPushButton* okButton() const { return m_ok; }

    // The path of the current choice; empty while it is incomplete.
    QString path() const;

    // Shows the dialog modally; the chosen path, or empty when cancelled.
    static QString choose(QWidget* parent, const QString& caption, int detailLevel);

private:
    void fillObjects();
    void fillCounters();
    void updateOk();
    void report(quint32 status);

    int m_detailLevel;
    QComboBox* m_machine;
    QComboBox* m_object;
    QListWidget* m_counters;
    QListWidget* m_instances;
    QLabel* m_message;
    QPushButton* m_ok;
};

} // namespace ui
