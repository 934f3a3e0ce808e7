// The SQL Server side of an inventory, against a private PostgreSQL server standing in for SQL
// Server (started and stopped here with the tests' script): 200 simulated computers of 300
// installer products each inventoried in SQL mode (rows per second into SoftwareTemp, against
// the same run without SQL), 1,000 listing decisions over a computer_inv of 10,000 rows
// (milliseconds per decision), and 1,000 calls that each open a connection, run one query and
// close it (milliseconds per call and the process's growth over them): with the sessions kept
// as the console keeps them, with a new login per call, and with the driver manager's pooling.
// "bench_sqlinventory stall [ROWS]" instead runs 20 of the computers in SQL mode beside ROWS
// (1,500,000 unless given) temp rows that earlier runs stored, and prints the run's time and the
// longest stretch the console went without an event delivered.
#include "InventoryBench.h"
#include "SqlBench.h"
#include "inventory/FullInvSoft.h"
#include "platform/db/SqlServer.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QFile>
#include <QProcess>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kComputers = 200;
constexpr int kItems = 300;
constexpr int kBookkept = 10000;
constexpr int kDecisions = 1000;
constexpr int kCalls = 1000;
constexpr int kLoginCalls = 100; // a new login each: tens of milliseconds

} // namespace

// The domain browser as the window reads it.
class FullInvSoft_Browser final : public sqlbench::Dialog {
    Q_OBJECT
};

namespace {

QByteArray computer(int c) {
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB",
          "wmi": {"root\\cimv2": {"Win32_Product": [)")
                          .arg(invbench::computerName(c))
                          .toUtf8();
    for (int i = 0; i < kItems; ++i) {
        if (i) json += ',';
        json += QStringLiteral(R"j({"Caption": "Product %1 of PC%2", "Version": "%1.0",
              "Vendor": "Acme Software, Inc.", "Description": "Acme product %1",
              "InstallDate": "20111201"})j")
                    .arg(i)
                    .arg(c)
                    .toUtf8();
    }
    json += "]}}}";
    return json;
}

// The process's resident size.
qint64 residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

// `count` calls as every SQL step makes them: open, one query, close. False when one failed.
bool calls(const char* what, int count) {
    sqlbench::scalar(QStringLiteral("Vastelin_computers"), QStringLiteral("SELECT 1")); // warm
    const qint64 before = residentKb();
    QElapsedTimer t;
    t.start();
    int answered = 0;
    for (int i = 0; i < count; ++i)
        if (sqlbench::scalar(QStringLiteral("Vastelin_computers"),
                             QStringLiteral("SELECT COUNT(*) FROM computer_inv")) >= 0)
            ++answered;
    const double ms = double(t.nsecsElapsed()) / 1e6 / count;
    std::printf("  %-36s %5d calls %8.2f ms per call  %+8lld KB\n", what, count, ms,
                residentKb() - before);
    return answered == count;
}

// One run over every computer: in SQL mode the browser has listed them all first.
invbench::WindowRun run(inventory::FullInvSoft* w, const QStringList& computers, bool sql) {
    w->blFromBrowser = sql;
    w->SQLSelectAction = sql;
    return invbench::runWindow(w, computers);
}

} // namespace

// 20 computers in SQL mode beside `earlier` temp rows of other computers; false when a row or a
// mark is missing, or an earlier row went.
bool stall(inventory::FullInvSoft* w, qint64 earlier) {
    constexpr int kStallComputers = 20;
    sqlbench::execute(
        QStringLiteral("Vastelin_Inventories"),
        QStringLiteral("INSERT INTO SoftwareTemp (Insert_Date, Domain, Computer, Software, "
                       "Version, Vendor, description, Install_Date) SELECT DATE '2011-12-01', "
                       "'LAB', 'WS' || (g / 300), 'Product_' || (g % 300), '1.0', 'Acme', 'D', "
                       "'20111201' FROM generate_series(1, %1) g")
            .arg(earlier));
    sqlbench::execute(QStringLiteral("Vastelin_Inventories"), QStringLiteral("ANALYZE"));
    const QStringList computers = invbench::computerNames(kStallComputers);
    for (const QString& c : computers) {
        w->StrComputers_Computer = c;
        w->Connect_Computers();
    }
    const invbench::WindowRun r = run(w, computers, true);
    const qint64 temp = sqlbench::scalar(QStringLiteral("Vastelin_Inventories"),
                                         QStringLiteral("SELECT COUNT(*) FROM SoftwareTemp"));
    const qint64 marked = sqlbench::scalar(
        QStringLiteral("Vastelin_computers"),
        QStringLiteral("SELECT COUNT(*) FROM computer_inv WHERE Inv_Softwares_Msi"));
    std::printf("%d computers x %d products beside %lld earlier temp rows: %.0f ms, longest "
                "stretch without an event %.0f ms\n",
                kStallComputers, kItems, earlier, r.ms, r.longestMs);
    return temp == earlier + qint64(kStallComputers) * kItems && marked == kStallComputers;
}

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "pooled") == 0) {
        // The calls again, with the driver manager's pooling in place of the console's kept
        // sessions.
        QCoreApplication app(argc, argv);
        if (!sqlbench::attach(QString::fromLocal8Bit(argv[2]), true)) return 1;
        db::SqlServerLimits limits = db::sqlServerLimits();
        limits.keepIdleMs = 0;
        db::setSqlServerLimits(limits);
        const bool answered = calls("the driver manager's pooling", kCalls);
        std::fflush(stdout);
        return answered ? 0 : 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString serverDir = dir.filePath(QStringLiteral("pgserver"));
    if (!sqlbench::start(serverDir)) {
        std::fprintf(stderr, "the private SQL server did not start\n");
        return 1;
    }
    invbench::makeProgramFolder(dir.filePath(QStringLiteral("program")),
                                {QStringLiteral("Software")});
    simnet::loadNetwork(invbench::network(kComputers, computer));
    ui::Forms::registerWindow(QStringLiteral("FullInvSoft_Browser"),
                              [] { return new FullInvSoft_Browser(); });

    const QStringList computers = invbench::computerNames(kComputers);
    auto* w = invbench::openWindow<inventory::FullInvSoft>();
    ui::Forms::openByName(QStringLiteral("FullInvSoft_Browser"));
    if (argc >= 2 && qstrcmp(argv[1], "stall") == 0) {
        const qint64 earlier = argc >= 3 ? QByteArray(argv[2]).toLongLong() : 1500000;
        const bool ok = stall(w, earlier);
        ui::Forms::unloadAll();
        sqlbench::stop(serverDir);
        if (!ok) std::fprintf(stderr, "a row or a mark is missing, or an earlier row went\n");
        return ok ? 0 : 1;
    }
    for (const QString& c : computers) { // listed: all requested
        w->StrComputers_Computer = c;
        w->Connect_Computers();
    }

    const double accessMs = run(w, computers, false).ms;
    const double sqlMs = run(w, computers, true).ms;
    const qint64 temp = sqlbench::scalar(QStringLiteral("Vastelin_Inventories"),
                                         QStringLiteral("SELECT COUNT(*) FROM SoftwareTemp"));
    const qint64 marked = sqlbench::scalar(
        QStringLiteral("Vastelin_computers"),
        QStringLiteral("SELECT COUNT(*) FROM computer_inv WHERE Inv_Softwares_Msi"));
    const double rows = double(kComputers) * kItems;
    std::printf("%d computers x %d products\n", kComputers, kItems);
    std::printf("  Access and log only  %8.0f ms  %8.0f rows/s\n", accessMs,
                1000.0 * rows / accessMs);
    std::printf("  with SQL Server      %8.0f ms  %8.0f rows/s  (%lld temp rows, %lld marked)\n",
                sqlMs, 1000.0 * rows / sqlMs, temp, marked);
    std::printf("  SQL share            %8.0f ms  %8.0f rows/s into SoftwareTemp\n",
                sqlMs - accessMs, 1000.0 * rows / (sqlMs - accessMs));

    // 10,000 bookkeeping rows, then 1,000 decisions on computers among them.
    sqlbench::execute(
        QStringLiteral("Vastelin_computers"),
        QStringLiteral("INSERT INTO computer_inv (Domains, Computer, Inv_Softwares_Msi, "
                       "Inv_Softwares_Msi_Insert_Date) SELECT 'LAB', 'WS' || g, true, "
                       "TIMESTAMP '2011-12-01 10:00:00' FROM generate_series(1, %1) g")
            .arg(kBookkept));
    const qint64 beforeKb = residentKb();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kDecisions; ++i) {
        w->StrComputers_Computer = QStringLiteral("WS%1").arg(1 + (i * 7919) % kBookkept);
        w->Connect_Computers();
    }
    const double decideMs = double(t.nsecsElapsed()) / 1e6;
    const qint64 grownKb = residentKb() - beforeKb;
    std::printf("%d decisions over %lld computer_inv rows: %.2f ms per decision, %+lld KB\n",
                kDecisions,
                sqlbench::scalar(QStringLiteral("Vastelin_computers"),
                                 QStringLiteral("SELECT COUNT(*) FROM computer_inv")),
                decideMs / kDecisions, grownKb);

    std::printf("Calls (open, one query, close) and the process's growth over them:\n");
    bool answered = calls("sessions kept (the console's way)", kCalls);
    db::SqlServerLimits limits = db::sqlServerLimits();
    limits.keepIdleMs = 0;
    db::setSqlServerLimits(limits);
    db::closeKeptSqlServerSessions();
    answered = calls("a new login each", kLoginCalls) && answered;
    // The driver manager reads its pooling setting once per process: a process of its own.
    std::fflush(stdout);
    QProcess pooled;
    pooled.setProcessChannelMode(QProcess::ForwardedChannels);
    pooled.start(QCoreApplication::applicationFilePath(), {QStringLiteral("pooled"), serverDir});
    answered = pooled.waitForFinished(600000) && pooled.exitCode() == 0 && answered;

    ui::Forms::unloadAll();
    sqlbench::stop(serverDir);
    const bool ok = temp == qint64(rows) && marked == kComputers && answered;
    if (!ok)
        std::fprintf(stderr, "the SQL run did not store every row and mark, or a call failed\n");
    return ok ? 0 : 1;
}

#include "main.moc"
