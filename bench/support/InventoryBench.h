#pragma once

#include "consoles/ConnectionPanel.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace inventory {
class InventoryWindow;
}

// What the inventory benchmarks share: the simulated LAB network they fill, the program
// folder they write into, and one timed run of a window over its target list.
namespace invbench {

// Counts how long the event loop went without delivering anything: a posted event that posts
// itself again each time it is delivered.
class EventGap final : public QObject {
public:
    void start();
    double longestMs() const;

protected:
    bool event(QEvent* e) override;

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// "PC000", "PC001", ...: the names the benchmarks give their computers.
QString computerName(int c);
QStringList computerNames(int count);

// A network of the LAB domain seen from ADMIN01: computer(c) is the JSON object of computer c;
// more, when given, follows the computers as further members of the top object.
QByteArray network(int computers, const std::function<QByteArray(int)>& computer,
                   const QByteArray& more = {});

// The program folder at path with Inventory/<kind folder> for each kind and the SQLite
// inventory database.
void makeProgramFolder(const QString& path, const QStringList& kindFolders);

double peakMegabytes();

struct WindowRun {
    double ms = 0;        // ReadSelectedServer, start to end
    double longestMs = 0; // the longest stretch without an event delivered
    qint64 rows = 0;      // the kind's table after the run
};

// One run of w over computers with its settings as they are, as a discovery dialog's
// hand-over starts it.
WindowRun runWindow(inventory::InventoryWindow* w, const QStringList& computers);

// Closes every window; the exit code of the benchmark, with a word on stderr when a run did not
// store every row.
int finish(bool ok);

// The window W opened on the LAB domain.
template <class W> W* openWindow() {
    auto* w = ui::Forms::open<W>();
    w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    return w;
}

} // namespace invbench
