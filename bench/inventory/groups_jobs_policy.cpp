// Inventories 100 simulated computers in one run per window, with the run-wide log: 200 local
// groups of 20 members each (the local-group window), 500 scheduled jobs (the job window) and
// 300 boolean and 300 numeric policy settings (the policy window). Prints per window the time
// per computer, the rows per second into SQLite, the member queries per second and the longest
// stretch during which no event was processed.
#include "inventory/FullInvRSOP.h"
#include "inventory/FullInvSchedJob.h"
#include "inventory/FullInvUser.h"
#include "inventory/InventoryLog.h"
#include "inventory/LocalGroupCollector.h"
#include "inventory/TargetList.h"
#include "consoles/ConnectionPanel.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kComputers = 100;
constexpr int kGroups = 200;
constexpr int kMembers = 20;
constexpr int kJobs = 500;
constexpr int kSettings = 300; // of each class

QString name(int c) {
    return QStringLiteral("PC%1").arg(c, 3, 10, QLatin1Char('0'));
}

QByteArray computer(int c) {
    const QString pc = name(c);
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.%2.%3",
      "wmi": {"root\\cimv2": {"Win32_Group": [)")
                          .arg(pc)
                          .arg(100 + c / 200)
                          .arg(1 + c % 200)
                          .toUtf8();
    for (int g = 0; g < kGroups; ++g) {
        if (g) json += ',';
        json += QStringLiteral(R"({"Name": "Group %1", "Caption": "%2\\Group %1",
          "Description": "Local group %1, members of the site", "SID": "S-1-5-21-1004-%1",
          "LocalAccount": true})")
                    .arg(g)
                    .arg(pc)
                    .toUtf8();
    }
    json += R"(], "Win32_GroupUser": [)";
    for (int g = 0; g < kGroups; ++g) {
        for (int m = 0; m < kMembers; ++m) {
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
        json += QStringLiteral(R"({"JobId": %1, "Name": "At%1", "JobStatus": "Success",
          "Command": "D:\\Jobs\\task %1.cmd /quiet, /log", "Description": "Job %1, nightly",
          "Owner": "LAB\\admin", "StartTime": "********%2%3000.000000+060", "Status": "OK"})")
                    .arg(j + 1)
                    .arg(j % 24, 2, 10, QLatin1Char('0'))
                    .arg(j % 6)
                    .toUtf8();
    }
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
    json += "]}}}";
    return json;
}

QByteArray network() {
    QByteArray json =
        R"({"workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}], "computers": [)";
    for (int c = 0; c < kComputers; ++c) {
        if (c) json += ',';
        json += computer(c);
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

qint64 rowCount(const QString& table) {
    db::LocalDatabase base;
    base.open(db::LocalDatabase::pathFor(QStringLiteral("\\Inventory\\Inventory.mdb")));
    QSqlQuery q(base.database());
    q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// One run over every computer; false when the table did not get the rows expected.
template <class W>
bool runWindow(const char* what, EventGap& gap, const QStringList& computers, qint64 expected,
               qint64 (*queries)(W*) = nullptr) {
    auto* w = ui::Forms::open<W>();
    w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    inventory::TargetList::write(w->kind(), computers);
    w->StrClean = QStringLiteral("0");
    w->GlobalFile = 0;
    QCoreApplication::processEvents();
    gap.start();
    QElapsedTimer t;
    t.start();
    w->ReadSelectedServer(); // what a discovery dialog's hand-over calls
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents(); // the probe's last delivery ends the stretch
    const double longest = gap.longestMs();
    const qint64 rows = rowCount(w->kind().folder);
    std::printf("%-12s %7lld rows  %8.0f ms  %7.1f ms/computer  %8.0f rows/s", what, rows, ms,
                ms / double(computers.size()), 1000.0 * double(rows) / ms);
    if (queries) std::printf("  %7.0f member queries/s", 1000.0 * double(queries(w)) / ms);
    std::printf("  longest without events %8.1f ms  peak %6.0f MB\n", longest, peakMegabytes());
    w->closeForm();
    return rows == expected;
}

qint64 memberQueries(inventory::FullInvUser* w) {
    return w->collector().memberQueries;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    for (const char* sub : {"Inventory/LocalAccount", "Inventory/SchedJob", "Inventory/RsopRights"})
        QDir(dir.path()).mkpath(QLatin1String(sub));
    files::setProgramFolder(dir.path());
    db::SchemaInstaller::createDatabase(dir.filePath(QStringLiteral("Inventory/Inventory.sqlite")),
                                        QString());

    QElapsedTimer t;
    t.start();
    const QByteArray json = network();
    simnet::loadNetwork(json);
    std::printf("%d computers: network of %.1f MB built and loaded in %.0f ms, peak %.0f MB\n",
                kComputers, double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6,
                peakMegabytes());

    QStringList computers;
    for (int c = 0; c < kComputers; ++c)
        computers << name(c);
    EventGap gap;
    bool ok = runWindow<inventory::FullInvUser>("local groups", gap, computers,
                                                qint64(kComputers) * kGroups * (kMembers + 1),
                                                &memberQueries);
    ok =
        runWindow<inventory::FullInvSchedJob>("jobs", gap, computers, qint64(kComputers) * kJobs) &&
        ok;
    ok = runWindow<inventory::FullInvRSOP>("policy", gap, computers,
                                           qint64(kComputers) * kSettings * 2) &&
         ok;
    ui::Forms::unloadAll();
    if (!ok) {
        std::fprintf(stderr, "a run did not store every row\n");
        return 1;
    }
    return 0;
}
