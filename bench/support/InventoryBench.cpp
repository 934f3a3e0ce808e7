/*
 * Helpers shared by the inventory benchmarks: they build the LAB network JSON, name computers,
 * prepare the program folder with its SQLite database, and time one window run. runWindow writes
 * the target list, flushes pending events, starts an EventGap probe and times ReadSelectedServer.
 * It then delivers the probe's last event so the open stretch closes, and counts the rows of the
 * kind's table through inventoryRows. EventGap keeps a User event cycling: each delivery measures
 * the time since the previous one and posts the next.
 */
#include "InventoryBench.h"

#include "inventory/InventoryWindow.h"
#include "inventory/TargetList.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QSqlQuery>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace invbench {

namespace {

// The rows of a table of the SQLite inventory database, or -1.
qint64 inventoryRows(const QString& table) {
    db::LocalDatabase base;
    base.open(db::LocalDatabase::pathFor(QStringLiteral("\\Inventory\\Inventory.mdb")));
    QSqlQuery q(base.database());
    // The double quotes make the table name an identifier. When the query gives no row, the
    // function returns -1.
    q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

// Resetting the counters before the first post means the first gap runs from start() to the first
// delivery.
void EventGap::start() {
    m_longest = 0;
    m_clock.start();
    m_last = 0;
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

double EventGap::longestMs() const {
    // The stretch still open since the last delivery counts too, so a stall in progress is not
    // missed.
    return double(std::max(m_longest, m_clock.nsecsElapsed() - m_last)) / 1e6;
}

bool EventGap::event(QEvent* e) {
    // Events other than the probe's go to QObject unchanged.
    if (e->type() != QEvent::User) return QObject::event(e);
    const qint64 now = m_clock.nsecsElapsed();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
    // Reposting from inside delivery makes the probe arrive again once the loop next gets to it.
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    return true;
}

QString computerName(int c) {
    // The number is zero-padded to at least three digits: 7 gives PC007, and 1234 gives PC1234.
    return QStringLiteral("PC%1").arg(c, 3, 10, QLatin1Char('0'));
}

QStringList computerNames(int count) {
    QStringList names;
    names.reserve(count);
    for (int c = 0; c < count; ++c)
        names << computerName(c);
    return names;
}

QByteArray network(int computers, const std::function<QByteArray(int)>& computer,
                   const QByteArray& more) {
    QByteArray json =
        R"({"workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}], "computers": [)";
    for (int c = 0; c < computers; ++c) {
        if (c) json += ',';
        json += computer(c);
    }
    json += ']';
    // `more` must be text of further members, such as "key": value, because it goes in after a
    // comma inside the top object.
    if (!more.isEmpty()) json += ", " + more;
    json += '}';
    return json;
}

void makeProgramFolder(const QString& path, const QStringList& kindFolders) {
    for (const QString& kind : kindFolders)
        QDir(path).mkpath(QStringLiteral("Inventory/") + kind);
    // The program folder is set before the database is created under it.
    files::setProgramFolder(path);
    db::SchemaInstaller::createDatabase(
        QDir(path).filePath(QStringLiteral("Inventory/Inventory.sqlite")), QString());
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
    return double(u.ru_maxrss) / 1024.0;
}

WindowRun runWindow(inventory::InventoryWindow* w, const QStringList& computers) {
    inventory::TargetList::write(w->kind(), computers);
    w->StrClean = QStringLiteral("0");
    w->GlobalFile = 0;
    // Events left over from setup are flushed before the probe starts, so they don't count as a
    // stall of the run.
    QCoreApplication::processEvents();
    EventGap gap;
    gap.start();
    QElapsedTimer t;
    t.start();
    w->ReadSelectedServer(); // what a discovery dialog's hand-over calls
    WindowRun run;
    run.ms = double(t.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents(); // the probe's last delivery ends the stretch
    run.longestMs = gap.longestMs();
    run.rows = inventoryRows(w->kind().folder);
    return run;
}

int finish(bool ok) {
    ui::Forms::unloadAll();
    if (ok) return 0;
    std::fprintf(stderr, "a run did not store every row\n");
    return 1;
}

} // namespace invbench
