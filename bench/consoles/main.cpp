// Lists a simulated computer's 1,000 processes in the process console and its 5,000 installed
// products in the software console, each listing writing its day's log: prints the time per
// listing (median of several runs) and the size of the log written.
#include "consoles/ConnectionPanel.h"
#include "consoles/ProcessManagerNow.h"
#include "consoles/SoftwareManagerNow.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds the network as compact JSON: one computer, BIG01 in domain LAB, whose root\cimv2 holds
// processes Win32_Process entries and products CIM_Product entries.
QByteArray network(int processes, int products) {
    QJsonArray procs;
    for (int i = 0; i < processes; ++i) {
        // Process ids are multiples of four: i = 0 gives 4 and i = 999 gives 4000.
        const int pid = 4 * (i + 1);
        // Some fields are left null on a fixed schedule: ExecutablePath for every 10th process and
        // $owner for every 3rd. The six digits after the date in CreationDate are 100000 + i %
        // 900, so they run from 100000 to 100899.
        procs.append(QJsonObject{
            {"Name", QStringLiteral("worker %1.exe").arg(i)},
            {"ProcessId", pid},
            {"Handle", QString::number(pid)},
            {"ExecutablePath", i % 10 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("C:\\Program Files\\Acme, Inc\\worker%1.exe").arg(i))},
            {"CreationDate", QStringLiteral("20240131%1.000000+060").arg(100000 + i % 900, 6, 10, QLatin1Char('0'))},
            {"WorkingSetSize", QString::number(4096000 + 1000 * i)},
            {"KernelModeTime", QString::number(36000000000LL + i)},
            {"UserModeTime", QString::number(9000000000LL * (i % 7))},
            {"HandleCount", 100 + i},
            {"$owner", i % 3 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("LAB\\user%1").arg(i % 50))}});
    }
    QJsonArray prods;
    for (int i = 0; i < products; ++i) {
        // IdentifyingNumber is null for every 25th product and Vendor for every 9th. Elsewhere the
        // first group of IdentifyingNumber is i in eight hex digits (26 gives 0000001a). Version
        // is i % 10, i % 100 and i, so i = 123 gives 3.23.123.
        prods.append(QJsonObject{
            {"IdentifyingNumber", i % 25 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("{%1-0C3E-4B7A-9E21-7A4C2B6F0D11}").arg(i, 8, 16, QLatin1Char('0')))},
            {"Name", QStringLiteral("Product %1").arg(i)},
            {"Description", QStringLiteral("Acme product %1, corporate edition").arg(i)},
            {"Vendor", i % 9 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("Acme Software, Inc. (Division %1)").arg(i % 12))},
            {"Version", QStringLiteral("%1.%2.%3").arg(i % 10).arg(i % 100).arg(i)}});
    }
    const QJsonObject computer{
        {"name", "BIG01"}, {"domain", "LAB"}, {"address", "127.0.20.1"},
        {"wmi", QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Process", procs}, {"CIM_Product", prods}}}}}};
    const QJsonObject root{
        {"workstation", QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}}},
        {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
        {"computers", QJsonArray{computer}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Runs work runs times and returns element size / 2 of the sorted times, which is the 4th fastest
// for 7 runs. runs must be at least 1.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The per-row cost is in microseconds: 50 ms over 1,000 rows gives 50.0 us/row. max(1, rows) keeps
// a zero row count from dividing by zero.
void report(const char* what, int rows, double ms, const QString& log) {
    std::printf("%-30s %6d rows  %9.1f ms  %7.1f us/row  log %8lld bytes\n", what, rows, ms,
                1000.0 * ms / std::max(1, rows), QFileInfo(log).size());
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen is forced here, replacing any platform already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The inventory folders are created under the temporary folder before it becomes the program
    // folder and before any listing runs.
    for (const char* sub : {"Inventory/Process", "Inventory/Software/All"})
        QDir(dir.path()).mkpath(QLatin1String(sub));
    files::setProgramFolder(dir.path());
    constexpr int kProcesses = 1000;
    constexpr int kProducts = 5000;
    constexpr int kRuns = 7;
    simnet::loadNetwork(network(kProcesses, kProducts));

    auto* processes = ui::Forms::open<consoles::ProcessManagerNow>();
    processes->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    processes->panel()->comboServer()->setText(QStringLiteral("BIG01"));
    QElapsedTimer first;
    first.start();
    // The first click both connects and lists, so it is timed apart from the repeated listings.
    processes->panel()->connectButton()->click();
    const double firstProcesses = double(first.nsecsElapsed()) / 1e6;
    // A wrong row count ends the program with status 1 before any figure is printed.
    if (processes->list()->count() != kProcesses) {
        std::fprintf(stderr, "process listing gave %d rows\n", processes->list()->count());
        return 1;
    }
    // Repeats only ListProcess on the connection already made, passing the panel's services.
    const double processMs = medianMs(kRuns, [&] { processes->ListProcess(processes->panel()->services()); });

    auto* software = ui::Forms::open<consoles::SoftwareManagerNow>();
    software->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    software->panel()->comboServer()->setText(QStringLiteral("BIG01"));
    first.restart();
    software->panel()->connectButton()->click();
    const double firstSoftware = double(first.nsecsElapsed()) / 1e6;
    if (software->list()->count() != kProducts) {
        std::fprintf(stderr, "software listing gave %d rows\n", software->list()->count());
        return 1;
    }
    // Times refreshClicked on the console that is already connected.
    const double softwareMs = medianMs(kRuns, [&] { software->refreshClicked(); });

    // The log names expected here begin with "BIG01-" and today's date as MMddyyyy. report prints
    // the sizes of the files at these paths.
    const QString stamp = QStringLiteral("BIG01-") + QDate::currentDate().toString(QStringLiteral("MMddyyyy"));
    std::printf("Listing and log, median of %d runs (first run incl. connection in brackets)\n", kRuns);
    report("processes (ListProcess)", kProcesses, processMs,
           dir.filePath(QStringLiteral("Inventory/Process/") + stamp + QStringLiteral("Processes.log")));
    std::printf("%-30s %23.1f ms\n", "  [connect + first listing]", firstProcesses);
    report("products (ListSoftware)", kProducts, softwareMs,
           dir.filePath(QStringLiteral("Inventory/Software/All/") + stamp + QStringLiteral("AllSoftwares.log")));
    std::printf("%-30s %23.1f ms\n", "  [connect + first listing]", firstSoftware);
    // Unloads the open consoles before the application object is destroyed.
    ui::Forms::unloadAll();
    return 0;
}
