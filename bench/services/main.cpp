// Lists a simulated computer's 2,000 services in the service console and writes its log:
// prints the time per listing and the longest stretch without event processing.
#include "consoles/ConnectionPanel.h"
#include "consoles/ServiceManagerNow.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Builds the compact JSON network: workstation ADMIN01 in domain LAB and one computer, BIG01,
// whose Win32_Service class holds `services` entries named Svc0 upward. State takes i % 4, so
// Running comes up twice in every four; StartMode takes i % 3. For example, service 5 gets Stopped
// (5 % 4 = 1) and Disabled (5 % 3 = 2).
QByteArray network(int services) {
    const char* states[] = {"Running", "Stopped", "Paused", "Running"};
    const char* modes[] = {"Auto", "Manual", "Disabled"};
    QJsonArray list;
    for (int i = 0; i < services; ++i) {
        list.append(QJsonObject{{"Name", QStringLiteral("Svc%1").arg(i)},
                                {"DisplayName", QStringLiteral("Acme service %1, worker").arg(i)},
                                {"State", states[i % 4]},
                                {"StartMode", modes[i % 3]},
                                {"ServiceType", "Own Process"}});
    }
    // The service list sits under the WMI namespace, then the class name, inside the computer
    // object.
    const QJsonObject computer{
        {"name", "BIG01"},
        {"domain", "LAB"},
        {"address", "127.0.20.1"},
        {"wmi", QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Service", list}}}}}};
    const QJsonObject root{
        {"workstation",
         QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}}},
        {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
        {"computers", QJsonArray{computer}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Times between event pumps while `work` runs.
struct PumpWatch {
    QElapsedTimer clock;
    // Nanoseconds at the previous pump. Because it starts at 0, the first gap is measured from
    // start().
    qint64 last = 0;
    // The largest gap between consecutive pumps, including the gap from start() to the first pump.
    qint64 longest = 0;
    qint64 first = 0; // from the click to the first pump: connection, query, counting pass
    int pumps = 0;
    void start() {
        clock.start();
        last = 0;
        longest = 0;
        first = 0;
        pumps = 0;
    }
    // Called on each dispatcher wake-up while a run is watched.
    void pumped() {
        const qint64 now = clock.nsecsElapsed();
        if (pumps == 0) first = now;
        longest = std::max(longest, now - last);
        last = now;
        ++pumps;
    }
    // The stretch after the last pump: rows, log lines and column fit in one sweep.
    qint64 stop() {
        // The sweep is read before pumped() moves `last`. The extra pumped() call then folds this
        // trailing stretch into `longest`, but it also adds one pump that main subtracts when
        // printing.
        const qint64 sweep = clock.nsecsElapsed() - last;
        pumped();
        return sweep;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform plugin is chosen when QApplication is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int services = 2000;
    QTemporaryDir dir;
    // The log is read back from Inventory/Service inside the temporary program folder.
    QDir(dir.path()).mkpath(QStringLiteral("Inventory/Service"));
    files::setProgramFolder(dir.path());
    simnet::loadNetwork(network(services));

    PumpWatch watch;
    bool watching = false;
    // awake fires each time the dispatcher returns from waiting. The flag keeps setup and printing
    // between runs out of the counts.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] {
        if (watching) watch.pumped();
    });

    // Filling in the domain and server before the first run lets the connect button reach BIG01.
    auto* w = ui::Forms::open<consoles::ServiceManagerNow>();
    w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    w->panel()->comboServer()->setText(QStringLiteral("BIG01"));

    std::printf("service console, %d services\n", services);
    std::printf("%-8s %9s %15s %13s %12s %6s %7s\n", "run", "total ms", "longest gap ms",
                "to 1st pump", "final sweep", "pumps", "log KiB");
    // Run 1 connects through the panel; runs 2 to 5 list again on the same connection.
    for (int run = 1; run <= 5; ++run) {
        watch.start();
        watching = true;
        if (run == 1)
            w->panel()->connectButton()->click(); // connect and list
        else
            w->RefreshSvc_Load(); // list again, replacing the log
        const qint64 sweep = watch.stop();
        // The watch is switched off only after stop(), so every pump of the run is counted.
        watching = false;
        // The log name is BIG01-, then today's date as month, day and four-digit year, then
        // Services.log.
        const QString log = dir.path() + QStringLiteral("/Inventory/Service/BIG01-") +
                            QDate::currentDate().toString(QStringLiteral("MMddyyyy")) +
                            QStringLiteral("Services.log");
        // The pump count drops the one added by stop(). Dividing nanoseconds by 1e6 gives
        // milliseconds, and the log size is truncated to whole KiB.
        std::printf("%-8s %9.1f %15.2f %13.2f %12.2f %6d %7lld\n", run == 1 ? "connect" : "refresh",
                    watch.clock.nsecsElapsed() / 1e6, watch.longest / 1e6, watch.first / 1e6,
                    sweep / 1e6, watch.pumps - 1, QFile(log).size() / 1024);
        if (w->list()->count() != services) std::printf("  listed %d rows!\n", w->list()->count());
    }
    // The forms are closed while QApplication still exists.
    ui::Forms::unloadAll();
    return 0;
}
