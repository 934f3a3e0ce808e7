// Runs each of the eight inventory windows over 50 simulated computers, one run per window with
// the run-wide log, and prints how long the console went at most without an event-loop turn
// (the time during which nothing repaints), beside the run's time and rows. Then the same
// figure for a run while another process holds the database's write lock for 5 s, and for an
// IP scanner's hand-over while the name server answers nothing (HandOverPauses).
#include "HandOverPauses.h"
#include "InventoryBench.h"
#include "inventory/FullInvDisk.h"
#include "inventory/FullInvHardware.h"
#include "inventory/FullInvOS.h"
#include "inventory/FullInvRSOP.h"
#include "inventory/FullInvSchedJob.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/FullInvUser.h"
#include "platform/db/LocalDatabase.h"
#include "platform/simnet/Network.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kComputers = 50;
constexpr int kAim = 100; // ms

// Items of one class, `make(i)` giving item i.
QByteArray items(int count, const std::function<QString(int)>& make) {
    // Joins count pieces with commas and no brackets; the callers wrap the result in "[ ... ]".
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << make(i);
    return out.join(QLatin1Char(',')).toUtf8();
}

// Every class the eight windows read, at a size a busy server has.
QByteArray computer(int c) {
    // Builds one computer with every class the eight windows read. The address rule matches the
    // other benchmarks: c = 49 gives 127.0.100.50.
    const QString pc = invbench::computerName(c);
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.%2.%3",
      "wmi": {"root\\default": {}, "root\\cimv2": {)")
                          .arg(pc)
                          .arg(100 + c / 200)
                          .arg(1 + c % 200)
                          .toUtf8();
    // Adds 200 installer products for the software window.
    json += R"("Win32_Product": [)" + items(200, [](int i) {
        return QStringLiteral(R"({"Caption": "Product %1", "Version": "%1.0", "Vendor": "Acme",
          "Description": "Acme product %1", "InstallDate": "20111201"})")
            .arg(i);
    }) + "],";
    // Adds a single operating-system entry, which gives one row per computer for the OS window.
    json += R"("Win32_OperatingSystem": [{"Caption": "Windows Server 2003", "BuildNumber": "3790",
      "Version": "5.2.3790", "Status": "OK"}],)";
    json += R"("Win32_Bios": [{"Name": "BIOS A"}, {"Name": "BIOS B"}],)";
    // Adds eight processors beside the two BIOS entries above.
    json += R"("Win32_Processor": [)" + items(8, [](int i) {
        return QStringLiteral(R"({"Name": "Xeon core %1", "MaxClockSpeed": 2992})").arg(i);
    }) + "],";
    json += R"("Win32_ComputerSystem": [{"TotalPhysicalMemory": "17179869184", "Model": "Rack",
      "DomainRole": 3, "UserName": "LAB\\admin"}],)";
    // Adds twelve disks whose letters run from 'C' to 'N', since 'C' + 11 is 'N'. The volume
    // serial ends in the same letter.
    json += R"("Win32_LogicalDisk": [)" + items(12, [](int i) {
        return QStringLiteral(R"({"Caption": "%1:", "Description": "Local Fixed Disk",
          "FreeSpace": "1073741824", "Size": "8589934592", "FileSystem": "NTFS",
          "VolumeSerialNumber": "1A2B3C%1", "DriveType": 3})")
            .arg(QChar('C' + i));
    }) + "],";
    // pc is captured by reference; this is fine because items calls the lambda at once, while pc
    // is still alive.
    json += R"("Win32_Group": [)" + items(40, [&pc](int g) {
        return QStringLiteral(R"({"Name": "Group %1", "Caption": "%2\\Group %1",
          "SID": "S-1-5-21-1004-%1", "LocalAccount": true})")
            .arg(g)
            .arg(pc);
    }) + "],";
    // Adds 400 links, ten per group: i / 10 picks the group and i the user, so i = 37 links user37
    // to Group 3.
    json += R"("Win32_GroupUser": [)" + items(40 * 10, [&pc](int i) {
        return QStringLiteral(
                   R"({"GroupComponent": "\\\\%1\\root\\cimv2:Win32_Group.Domain=\"%1\",Name=\"Group %2\"",
          "PartComponent": "\\\\%1\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"user%3\""})")
            .arg(pc)
            .arg(i / 10)
            .arg(i);
    }) + "],";
    // JobId runs from 1 to 100, since j starts at 0.
    json += R"("Win32_ScheduledJob": [)" + items(100, [](int j) {
        return QStringLiteral(R"({"JobId": %1, "Name": "At%1", "JobStatus": "Success",
          "Command": "task.cmd", "Owner": "LAB\\admin", "StartTime": "********0300", "Status": "OK"})")
            .arg(j + 1);
    }) + "]},";
    // Adds 100 boolean and 100 numeric settings in the root\rsop\computer namespace. The final
    // "]}}," closes that namespace and wmi.
    json += R"("root\\rsop\\computer": {"RSOP_SecuritySettingBoolean": [)" + items(100, [](int s) {
        return QStringLiteral(
                   R"({"KeyName": "Boolean %1", "Precedence": 1, "Setting": true, "Type": 1})")
            .arg(s);
    }) + R"(], "RSOP_SecuritySettingNumeric": [)" + items(100, [](int s) {
        return QStringLiteral(R"({"KeyName": "Numeric %1", "Precedence": 1, "Setting": %1, "Type": 2})")
            .arg(s);
    }) + "]}},";
    // Adds 200 uninstall subkeys named by i as eight hex digits, then closes HKLM, registry and
    // the computer.
    json += R"("registry": {"HKLM": {)" + items(200, [](int i) {
        return QStringLiteral(
                   R"("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{%1}": {"values": {
          "DisplayName": {"type": "REG_SZ", "data": "Product %1"},
          "DisplayVersion": {"type": "REG_SZ", "data": "%1.0"},
          "Publisher": {"type": "REG_SZ", "data": "Acme"}}})")
            .arg(i, 8, 16, QLatin1Char('0'));
    }) + "}}}";
    return json;
}

// Holds the worst stretch over the eight run<> calls only; lockHolder does not update it.
double g_worst = 0;

// One run of the window over every computer; false when it stored nothing.
template <class W> bool run(const char* what) {
    auto* w = invbench::openWindow<W>();
    const invbench::WindowRun r = invbench::runWindow(w, invbench::computerNames(kComputers));
    std::printf("%-36s %7lld rows  %8.0f ms  longest without an event-loop turn %7.1f ms\n", what,
                r.rows, r.ms, r.longestMs);
    g_worst = std::max(g_worst, r.longestMs);
    w->closeForm();
    // Succeeds when any row was stored; the exact count is not checked.
    return r.rows > 0;
}

// The other process of lockHolder(): takes the database's write lock, says so, keeps it for the
// time given and lets it go.
const char* const kLockHolderVariable = "BENCH_HOLD_LOCK";
constexpr int kLockHeldMs = 5000;

// Runs in the second process. BEGIN IMMEDIATE takes SQLite's write lock, so the other process's
// writers wait or hit their busy timeout. It prints "held" and flushes so the parent's read sees
// it at once, then rolls back after kLockHeldMs to release the lock. If open or begin fails it
// returns 1 without printing "held".
int holdLock(const QString& database) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(database);
    QSqlQuery q(db);
    if (!db.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    QThread::msleep(kLockHeldMs);
    q.exec(QStringLiteral("ROLLBACK"));
    return 0;
}

// The operating-system window over 10 computers while another process holds the write lock for
// the first 5 s: the computers whose rows wait for it, and the longest stretch meanwhile.
bool lockHolder() {
    constexpr int computers = 10;
    // The window is opened before the holder starts, so the holder is started and waited for after
    // the window exists.
    auto* w = invbench::openWindow<inventory::FullInvOS>();
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the database path in this variable. main sees it and runs holdLock
    // instead of the benchmark, so no arguments are needed.
    env.insert(QString::fromLatin1(kLockHolderVariable),
               db::LocalDatabase::pathFor(QStringLiteral("\\Inventory\\Inventory.mdb")));
    holder.setProcessEnvironment(env);
    // Only stderr is forwarded; stdout stays piped so the "held" line can be read.
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QCoreApplication::applicationFilePath(), {});
    // Gives the holder up to 30 s to print its first line; a line that does not start with "held"
    // also fails.
    if (!holder.waitForReadyRead(30000) || !holder.readLine().startsWith("held")) {
        std::printf("the lock holder did not start\n");
        return false;
    }
    // The run starts only after the lock is held, so the first computers' writes meet the lock for
    // up to about 5 s.
    const invbench::WindowRun r = invbench::runWindow(w, invbench::computerNames(computers));
    // Waits for the holder to end, so it does not outlive the measurement.
    holder.waitForFinished(30000);
    std::printf("%-36s %7lld rows  %8.0f ms  longest without an event-loop turn %7.1f ms\n",
                "lock held 5 s by another process", r.rows, r.ms, r.longestMs);
    std::printf("  (busy timeout %d ms: the computers waiting longer are not stored)\n",
                db::LocalDatabase::busyTimeoutMs());
    w->closeForm();
    return r.rows > 0;
}

} // namespace

int main(int argc, char** argv) {
    // Checked before anything else and with a QCoreApplication, so the lock holder needs no GUI
    // platform.
    if (qEnvironmentVariableIsSet(kLockHolderVariable)) {
        QCoreApplication app(argc, argv);
        return holdLock(qEnvironmentVariable(kLockHolderVariable));
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The hand-over copy is dispatched after the offscreen default is set, because runInNamespace
    // builds its own QApplication.
    if (argc > 1 && std::strcmp(argv[1], handoverbench::kChildArgument) == 0)
        return handoverbench::runInNamespace(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Creates the eight program subfolders, one for each window run below.
    invbench::makeProgramFolder(
        dir.path(), {QStringLiteral("Software"), QStringLiteral("SoftwareReg"),
                     QStringLiteral("OperatingSystem"), QStringLiteral("Hardware"),
                     QStringLiteral("DiskInfo"), QStringLiteral("LocalAccount"),
                     QStringLiteral("SchedJob"), QStringLiteral("RsopRights")});
    simnet::loadNetwork(invbench::network(kComputers, computer));
    std::printf("%d computers, aim: at most %d ms without a turn\n", kComputers, kAim);

    // Each later call comes before "&& ok", so every window runs even after one fails.
    bool ok = run<inventory::FullInvSoft>("installer products (FullInvSoft)");
    ok = run<inventory::FullInvSoftReg>("uninstall entries (FullInvSoftReg)") && ok;
    ok = run<inventory::FullInvOS>("operating system (FullInvOS)") && ok;
    ok = run<inventory::FullInvHardware>("hardware (FullInvHardware)") && ok;
    ok = run<inventory::FullInvDisk>("disks (FullInvDisk)") && ok;
    ok = run<inventory::FullInvUser>("local groups (FullInvUser)") && ok;
    ok = run<inventory::FullInvSchedJob>("scheduled jobs (FullInvSchedJob)") && ok;
    ok = run<inventory::FullInvRSOP>("security policy (FullInvRSOP)") && ok;
    // The aim verdict is printed, but exceeding it does not fail the run on its own.
    std::printf("longest of all windows %.1f ms: %s\n", g_worst,
                g_worst <= kAim ? "within the aim" : "OVER THE AIM");
    // The lock run and the hand-over figure come last, after the eight windows have set g_worst.
    ok = lockHolder() && ok;
    ok = handoverbench::printFigure(kAim) && ok;
    return invbench::finish(ok);
}
