#pragma once

#include <QWidget>
#include <QList>
#include <QString>
#include <utility>

class QTreeWidget;

namespace consoles {

// A read-only page of a printer's or a print server's values, as the printer user interface
// gives them. Modeless; several can be open at once; closing deletes it.
class PrinterValuesWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterValuesWindow)
public:
    PrinterValuesWindow(const QString& title, const QList<std::pair<QString, QString>>& values,
                        QWidget* parent = nullptr);

    // The value shown for a name; empty when the page has no such row.
    QString valueOf(const QString& name) const;
    int rowCount() const;

    // Shows the page beside the program's other windows: in the main window's area when there
    // is one, else as a window of its own in front of `owner`.
    static PrinterValuesWindow* open(const QString& title,
                                     const QList<std::pair<QString, QString>>& values,
                                     QWidget* owner);

private:
    QTreeWidget* m_values;
};

} // namespace consoles
