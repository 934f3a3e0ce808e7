// Inventories 100 simulated computers in one run per window, with the run-wide log: 100 and
// then 200 local groups of 20 members each (the local-group window; the time per computer
// should grow no faster than the groups), 500 scheduled jobs (the job window) and 300 boolean
// and 300 numeric policy settings (the policy window). Prints per window the time per
// computer, the rows per second into SQLite, the member queries per second and the longest
// stretch during which no event was processed.
#include "InventoryBench.h"
#include "inventory/FullInvRSOP.h"
#include "inventory/FullInvSchedJob.h"
#include "inventory/FullInvUser.h"
#include "inventory/LocalGroupCollector.h"
#include "platform/simnet/Network.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kComputers = 100;
constexpr int kGroupCounts[] = {100, 200};
// Read by computer() while the network is built, so main must set it before each call to
// invbench::network.
int groups = 200; // of the network being built
constexpr int kMembers = 20;
constexpr int kJobs = 500;
constexpr int kSettings = 300; // of each class

QByteArray computer(int c) {
    const QString pc = invbench::computerName(c);
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.%2.%3",
      "wmi": {"root\\cimv2": {"Win32_Group": [)")
                          .arg(pc)
                          .arg(100 + c / 200)
                          .arg(1 + c % 200)
                          .toUtf8();
    for (int g = 0; g < groups; ++g) {
        if (g) json += ',';
        json += QStringLiteral(R"({"Name": "Group %1", "Caption": "%2\\Group %1",
          "Description": "Local group %1, members of the site", "SID": "S-1-5-21-1004-%1",
          "LocalAccount": true})")
                    .arg(g)
                    .arg(pc)
                    .toUtf8();
    }
    json += R"(], "Win32_GroupUser": [)";
    for (int g = 0; g < groups; ++g) {
        for (int m = 0; m < kMembers; ++m) {
            // A comma is left out only before the very first pair (g = 0, m = 0). User numbers g *
            // kMembers + m never repeat across groups: g = 3, m = 5 gives user65.
            if (g || m) json += ',';
            json +=
                QStringLiteral(
                    R"({"GroupComponent": "\\\\%1\\root\\cimv2:Win32_Group.Domain=\"%1\",Name=\"Group %2\"",
              "PartComponent": "\\\\%1\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"user%3\""})")
                    .arg(pc)
                    .arg(g)
                    .arg(g * kMembers + m)
                    .toUtf8();
        }
    }
    json += R"(], "Win32_ScheduledJob": [)";
    for (int j = 0; j < kJobs; ++j) {
        if (j) json += ',';
        // StartTime puts j % 24 as two digits and then j % 6 before "000": j = 25 gives
        // "********011000.000000+060".
        json += QStringLiteral(R"({"JobId": %1, "Name": "At%1", "JobStatus": "Success",
          "Command": "D:\\Jobs\\task %1.cmd /quiet, /log", "Description": "Job %1, nightly",
          "Owner": "LAB\\admin", "StartTime": "********%2%3000.000000+060", "Status": "OK"})")
                    .arg(j + 1)
                    .arg(j % 24, 2, 10, QLatin1Char('0'))
                    .arg(j % 6)
                    .toUtf8();
    }
    // Closes the root\cimv2 classes and opens the root\rsop\computer namespace.
    json += R"(]}, "root\\rsop\\computer": {"RSOP_SecuritySettingBoolean": [)";
    for (int s = 0; s < kSettings; ++s) {
        if (s) json += ',';
        json +=
            QStringLiteral(
                R"({"KeyName": "Boolean setting %1", "Precedence": 1, "Setting": %2, "Type": 1})")
                .arg(s)
                .arg(s % 2 ? QStringLiteral("true") : QStringLiteral("false"))
                .toUtf8();
    }
    json += R"(], "RSOP_SecuritySettingNumeric": [)";
    for (int s = 0; s < kSettings; ++s) {
        if (s) json += ',';
        json +=
            QStringLiteral(
                R"({"KeyName": "Numeric setting %1", "Precedence": 1, "Setting": %2, "Type": 2})")
                .arg(s)
                .arg(s * 7)
                .toUtf8();
    }
    // Closes the last class array, its namespace, the wmi object and the computer.
    json += "]}}}";
    return json;
}

// One run over every computer; false when the table did not get the rows expected.
template <class W>
bool runWindow(const char* what, const QStringList& computers, qint64 expected,
               qint64 (*queries)(W*) = nullptr) {
    auto* w = invbench::openWindow<W>();
    const invbench::WindowRun run = invbench::runWindow(w, computers);
    std::printf("%-12s %7lld rows  %8.0f ms  %7.1f ms/computer  %8.0f rows/s", what, run.rows,
                run.ms, run.ms / double(computers.size()), 1000.0 * double(run.rows) / run.ms);
    if (queries) std::printf("  %7.0f member queries/s", 1000.0 * double(queries(w)) / run.ms);
    std::printf("  longest without events %8.1f ms  peak %6.0f MB\n", run.longestMs,
                invbench::peakMegabytes());
    w->closeForm();
    // The figures are printed even when the row count is wrong.
    return run.rows == expected;
}

qint64 memberQueries(inventory::FullInvUser* w) {
    return w->collector().memberQueries;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    invbench::makeProgramFolder(
        dir.path(),
        {QStringLiteral("LocalAccount"), QStringLiteral("SchedJob"), QStringLiteral("RsopRights")});

    const QStringList computers = invbench::computerNames(kComputers);
    bool ok = true;
    // The network is rebuilt for each count, with groups set first so that computer() builds that
    // many.
    for (int count : kGroupCounts) {
        groups = count;
        QElapsedTimer t;
        t.start();
        const QByteArray json = invbench::network(kComputers, computer);
        simnet::loadNetwork(json);
        std::printf("%d computers, %d groups each: network of %.1f MB built and loaded in %.0f "
                    "ms, peak %.0f MB\n",
                    kComputers, groups, double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6,
                    invbench::peakMegabytes());
        const QByteArray what = QByteArray::number(groups) + " groups";
        // The window is run before ok is read, so a failed earlier run does not skip it. Each
        // group gives one row and each member one more: 100 computers × 100 groups × 21 = 210,000
        // rows.
        ok = runWindow<inventory::FullInvUser>(what.constData(), computers,
                                               qint64(kComputers) * groups * (kMembers + 1),
                                               &memberQueries) &&
             ok;
    }
    // These windows run against the network built last, the one with 200 groups; the jobs window
    // expects 100 × 500 = 50,000 rows, and the policy window 100 × 300 × 2 = 60,000 rows, one per
    // boolean and one per numeric setting.
    ok = runWindow<inventory::FullInvSchedJob>("jobs", computers, qint64(kComputers) * kJobs) && ok;
    ok = runWindow<inventory::FullInvRSOP>("policy", computers,
                                           qint64(kComputers) * kSettings * 2) &&
         ok;
    return invbench::finish(ok);
}
