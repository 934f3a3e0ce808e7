// Inventories 500 simulated computers of 26 logical disks each with the disk window, in one
// run per mode: the run-wide log on and off, then the same two runs in SQL mode against a
// private PostgreSQL server standing in for SQL Server (started and stopped here with the
// tests' script; skipped when it cannot start). Prints the total time, the rows per second
// into SQLite, the bytes of log written, the peak memory and the longest stretch during which
// no event was processed.
#include "InventoryBench.h"
#include "SqlBench.h"
#include "inventory/FullInvDisk.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kComputers = 500;
constexpr int kDisks = 26;

} // namespace

// The disk window's domain browser as the window reads it in SQL mode.
class FullInvDisk_Browser final : public sqlbench::Dialog {
    Q_OBJECT
};

namespace {

// Every fourth disk an empty removable drive (null values), the others fixed disks whose
// descriptions hold blanks and commas.
QByteArray computer(int c) {
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB",
          "wmi": {"root\\cimv2": {"Win32_LogicalDisk": [)")
                          .arg(invbench::computerName(c))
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
    return json;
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

// One run over every computer, as a discovery dialog's hand-over starts it.
bool run(inventory::FullInvDisk* w, const char* what, bool global, bool sql,
         const QStringList& computers) {
    const QString folder = files::programPath(w->kind().kindFolderPath());
    logBytes(folder, true);
    w->checkOneFile()->setChecked(global);
    w->blFromBrowser = sql;
    w->SQLSelectAction = sql;
    const invbench::WindowRun run = invbench::runWindow(w, computers);
    std::printf("%-34s %6lld rows %8.0f ms %7.0f rows/s  log %6.2f MB  longest without events "
                "%7.0f ms  peak %5.0f MB\n",
                what, run.rows, run.ms, 1000.0 * double(run.rows) / run.ms,
                double(logBytes(folder, false)) / 1e6, run.longestMs, invbench::peakMegabytes());
    return run.rows == qint64(kComputers) * kDisks;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    invbench::makeProgramFolder(dir.filePath(QStringLiteral("program")),
                                {QStringLiteral("DiskInfo")});
    QElapsedTimer t;
    t.start();
    const QByteArray json = invbench::network(kComputers, computer);
    simnet::loadNetwork(json);
    std::printf("%d computers x %d disks: network of %.1f MB built and loaded in %.0f ms, peak "
                "%.0f MB\n",
                kComputers, kDisks, double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6,
                invbench::peakMegabytes());

    const QStringList computers = invbench::computerNames(kComputers);
    auto* w = invbench::openWindow<inventory::FullInvDisk>();
    bool ok = run(w, "Access and log, global log", true, false, computers);
    ok = run(w, "Access and log, a log per computer", false, false, computers) && ok;

    const QString serverDir = dir.filePath(QStringLiteral("pgserver"));
    if (!sqlbench::start(serverDir)) {
        std::printf("SQL mode skipped: the private SQL server did not start\n");
    } else {
        ui::Forms::registerWindow(QStringLiteral("FullInvDisk_Browser"),
                                  [] { return new FullInvDisk_Browser(); });
        ui::Forms::openByName(QStringLiteral("FullInvDisk_Browser"));
        for (bool global : {true, false}) {
            sqlbench::execute(QStringLiteral("Vastelin_computers"),
                              QStringLiteral("DELETE FROM computer_inv"));
            sqlbench::execute(QStringLiteral("Vastelin_Inventories"),
                              QStringLiteral("DELETE FROM DiskInfoTemp"));
            for (const QString& c : computers) { // listed: all requested
                w->StrComputers_Computer = c;
                w->Connect_Computers();
            }
            ok = run(w, global ? "SQL Server, global log" : "SQL Server, a log per computer",
                     global, true, computers) &&
                 ok;
            const qint64 temp =
                sqlbench::scalar(QStringLiteral("Vastelin_Inventories"),
                                 QStringLiteral("SELECT COUNT(*) FROM DiskInfoTemp"));
            const qint64 marked = sqlbench::scalar(
                QStringLiteral("Vastelin_computers"),
                QStringLiteral("SELECT COUNT(*) FROM computer_inv WHERE Inv_Disks"));
            std::printf("  %lld DiskInfoTemp rows, %lld computers marked\n", temp, marked);
            ok = ok && temp == qint64(kComputers) * kDisks && marked == kComputers;
        }
        ui::Forms::unloadAll();
        sqlbench::stop(serverDir);
    }
    return invbench::finish(ok);
}

#include "main.moc"
