// Inventories 500 simulated computers of 26 logical disks each with the disk window, in one
// run per mode: the run-wide log on and off, then the same two runs in SQL mode against a
// private PostgreSQL server standing in for SQL Server (started and stopped here with the
// tests' script; skipped when it cannot start). Prints the total time, the rows per second
// into SQLite, the bytes of log written, the peak memory and the longest stretch during which
// no event was processed.
#include "consoles/ConnectionPanel.h"
#include "inventory/DiscoveryLink.h"
#include "inventory/FullInvDisk.h"
#include "inventory/InventoryLog.h"
#include "inventory/TargetList.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlServer.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kComputers = 500;
constexpr int kDisks = 26;

QHash<QString, QString> g_server;

} // namespace

// The disk window's domain browser as the window reads it in SQL mode.
class FullInvDisk_Browser final : public ui::Form, public inventory::DiscoveryDialog {
    Q_OBJECT
public:
    int rowCount() const override { return 0; }
    bool rowChecked(int) const override { return false; }
    QString rowText(int) const override { return {}; }
    int CheckReadFile() const override { return 0; }
    QString comboElapsedText() const override { return QStringLiteral("7"); }
    QString sqlInstance() const override { return QStringLiteral("127.0.0.1"); }
    QString sqlUser() const override { return g_server.value(QStringLiteral("SQL_USER")); }
    QString sqlPassword() const override { return g_server.value(QStringLiteral("SQL_PASSWORD")); }
    int DeleteEntries() const override { return 1; }
    void setLabelInfo(const QString& text) override { m_label = text; }
    QString labelInfo() const override { return m_label; }
    QString AddressToName(const QString&) override { return {}; }
    void ShowStatus1(const QString&) override {}
    void minimizeDialog() override {}

private:
    QString m_label;
};

namespace {

// Every fourth disk an empty removable drive (null values), the others fixed disks whose
// descriptions hold blanks and commas.
QByteArray network() {
    QByteArray json =
        R"({"workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}], "computers": [)";
    for (int c = 0; c < kComputers; ++c) {
        if (c) json += ',';
        json += QStringLiteral(R"({"name": "PC%1", "domain": "LAB",
          "wmi": {"root\\cimv2": {"Win32_LogicalDisk": [)")
                    .arg(c, 3, 10, QLatin1Char('0'))
                    .toUtf8();
        for (int d = 0; d < kDisks; ++d) {
            if (d) json += ',';
            const QChar letter(u'A' + d);
            if (d % 4 == 0)
                json += QStringLiteral(R"({"Caption": "%1:", "Description": "Removable Disk",
                  "FreeSpace": null, "Size": null, "FileSystem": null,
                  "VolumeSerialNumber": null, "DriveType": 2})")
                            .arg(letter)
                            .toUtf8();
            else
                json += QStringLiteral(R"({"Caption": "%1:", "Description": "Local Fixed Disk, %2",
                  "FreeSpace": "%3", "Size": "%4", "FileSystem": "NTFS",
                  "VolumeSerialNumber": "%5", "DriveType": 3})")
                            .arg(letter)
                            .arg(d)
                            .arg(qint64(1000003) * (c + 1) * (d + 7))
                            .arg(qint64(42943138304) + d)
                            .arg(c * 100 + d, 8, 16, QLatin1Char('0'))
                            .toUtf8();
        }
        json += "]}}}";
    }
    json += "]}";
    return json;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Counts how long the event loop went without delivering anything: a posted event that posts
// itself again each time it is delivered.
class EventGap final : public QObject {
public:
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    double longestMs() const {
        return double(std::max(m_longest, m_clock.nsecsElapsed() - m_last)) / 1e6;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

qint64 accessRows() {
    db::LocalDatabase base;
    base.open(db::LocalDatabase::pathFor(QStringLiteral("\\Inventory\\Inventory.mdb")));
    QSqlQuery q(base.database());
    q.exec(QStringLiteral("SELECT count(*) FROM DiskInfo"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The bytes of every disk log of the kind folder, which is emptied of them first.
qint64 logBytes(const QString& folder, bool remove) {
    qint64 bytes = 0;
    QDirIterator it(folder, {QStringLiteral("*DiskInfos.log")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
        if (remove) QFile::remove(it.filePath());
    }
    return bytes;
}

bool startServer(const QString& dir) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(VASTELIN_PGSERVER_SCRIPT), {QStringLiteral("start"), dir});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return false;
    QFile env(dir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly)) return false;
    while (!env.atEnd()) {
        const QString line = QString::fromUtf8(env.readLine()).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) g_server.insert(line.left(eq), line.mid(eq + 1));
    }
    qputenv("ODBCSYSINI", g_server.value(QStringLiteral("ODBCSYSINI")).toLocal8Bit());
    qputenv("PGPORT", g_server.value(QStringLiteral("PGPORT")).toLocal8Bit());
    return true;
}

void stopServer(const QString& dir) {
    QProcess::execute(QStringLiteral(VASTELIN_PGSERVER_SCRIPT), {QStringLiteral("stop"), dir});
}

qint64 sqlScalar(const QString& database, const QString& sql) {
    db::SqlServerConnection c;
    if (!c.open(QStringLiteral("127.0.0.1"), g_server.value(QStringLiteral("SQL_USER")),
                g_server.value(QStringLiteral("SQL_PASSWORD")), database))
        return -1;
    QSqlQuery q(c.database());
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
}

void sqlExec(const QString& database, const QString& sql) {
    db::SqlServerConnection c;
    c.open(QStringLiteral("127.0.0.1"), g_server.value(QStringLiteral("SQL_USER")),
           g_server.value(QStringLiteral("SQL_PASSWORD")), database);
    QSqlQuery q(c.database());
    q.exec(sql);
}

// One run over every computer, as a discovery dialog's hand-over starts it.
bool run(inventory::FullInvDisk* w, const char* what, bool global, bool sql, EventGap& gap,
         const QStringList& computers) {
    const QString folder = files::programPath(w->kind().kindFolderPath());
    logBytes(folder, true);
    w->checkOneFile()->setChecked(global);
    w->blFromBrowser = sql;
    w->SQLSelectAction = sql;
    inventory::TargetList::write(w->kind(), computers);
    w->StrClean = QStringLiteral("0");
    w->GlobalFile = 0;
    QCoreApplication::processEvents();
    gap.start();
    QElapsedTimer t;
    t.start();
    w->ReadSelectedServer();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents(); // the probe's last delivery ends the stretch
    const double longest = gap.longestMs();
    const qint64 rows = accessRows();
    std::printf("%-34s %6lld rows %8.0f ms %7.0f rows/s  log %6.2f MB  longest without events "
                "%7.0f ms  peak %5.0f MB\n",
                what, rows, ms, 1000.0 * double(rows) / ms, double(logBytes(folder, false)) / 1e6,
                longest, peakMegabytes());
    return rows == qint64(kComputers) * kDisks;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("program/Inventory/DiskInfo"));
    files::setProgramFolder(dir.filePath(QStringLiteral("program")));
    db::SchemaInstaller::createDatabase(
        dir.filePath(QStringLiteral("program/Inventory/Inventory.sqlite")), QString());
    QElapsedTimer t;
    t.start();
    const QByteArray json = network();
    simnet::loadNetwork(json);
    std::printf("%d computers x %d disks: network of %.1f MB built and loaded in %.0f ms, peak "
                "%.0f MB\n",
                kComputers, kDisks, double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6,
                peakMegabytes());

    QStringList computers;
    for (int c = 0; c < kComputers; ++c)
        computers << QStringLiteral("PC%1").arg(c, 3, 10, QLatin1Char('0'));
    auto* w = ui::Forms::open<inventory::FullInvDisk>();
    w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    EventGap gap;
    bool ok = run(w, "Access and log, global log", true, false, gap, computers);
    ok = run(w, "Access and log, a log per computer", false, false, gap, computers) && ok;

    const QString serverDir = dir.filePath(QStringLiteral("pgserver"));
    if (!startServer(serverDir)) {
        std::printf("SQL mode skipped: the private SQL server did not start\n");
    } else {
        ui::Forms::registerWindow(QStringLiteral("FullInvDisk_Browser"),
                                  [] { return new FullInvDisk_Browser(); });
        ui::Forms::openByName(QStringLiteral("FullInvDisk_Browser"));
        for (bool global : {true, false}) {
            sqlExec(QStringLiteral("Vastelin_computers"),
                    QStringLiteral("DELETE FROM computer_inv"));
            sqlExec(QStringLiteral("Vastelin_Inventories"),
                    QStringLiteral("DELETE FROM DiskInfoTemp"));
            for (const QString& c : computers) { // listed: all requested
                w->StrComputers_Computer = c;
                w->Connect_Computers();
            }
            ok = run(w, global ? "SQL Server, global log" : "SQL Server, a log per computer",
                     global, true, gap, computers) &&
                 ok;
            const qint64 temp = sqlScalar(QStringLiteral("Vastelin_Inventories"),
                                          QStringLiteral("SELECT COUNT(*) FROM DiskInfoTemp"));
            const qint64 marked =
                sqlScalar(QStringLiteral("Vastelin_computers"),
                          QStringLiteral("SELECT COUNT(*) FROM computer_inv WHERE Inv_Disks"));
            std::printf("  %lld DiskInfoTemp rows, %lld computers marked\n", temp, marked);
            ok = ok && temp == qint64(kComputers) * kDisks && marked == kComputers;
        }
        ui::Forms::unloadAll();
        stopServer(serverDir);
    }
    ui::Forms::unloadAll();
    if (!ok) {
        std::fprintf(stderr, "a run did not store every row\n");
        return 1;
    }
    return 0;
}

#include "main.moc"
