// The system-information window, the live counters and the socket tester at scale:
//  - a computer with 2,000 logical disks, 300 network adapters and 64 processors: the time of
//    each category, of a click on "Network Information" (adapter nodes and sheet) and of one
//    adapter's sheet;
//  - the counter window sampling 1,000 and 10,000 counters: the time of one sample;
//  - the socket tester's activity list growing to 1,000 and 50,000 rows, the column fitted at
//    every row: the time per row.
// Medians of several runs, offscreen.
#include "consoles/ConnectionPanel.h"
#include "consoles/FrmSystemInfo.h"
#include "consoles/PerfCounter.h"
#include "consoles/WinsockManagerNow.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/TreeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Adapters get Index 40000 + i, so with 300 adapters the indexes run from 40000 to 40299. The
// "netadapter40150" node clicked below matches adapter 150's index.
constexpr int kDisks = 2000;
constexpr int kAdapters = 300;
constexpr int kProcessors = 64;

// Builds one computer's JSON: WMI tables under root\cimv2, plus `counters` counter series. Every
// tenth disk (i = 0, 10, 20, …) gets DriveType 4 and the rest get 3. FreeSpace is a decimal string
// of 1,000,000 × (i + 1), so disk 1999 reports 2,000,000,000.
QJsonObject bigComputer(int counters) {
    QJsonArray disks;
    for (int i = 0; i < kDisks; ++i)
        disks.append(QJsonObject{{"DeviceID", QStringLiteral("V%1:").arg(i)},
                                 {"DriveType", i % 10 == 0 ? 4 : 3},
                                 {"FreeSpace", QString::number(1000000LL * (i + 1))}});
    QJsonArray adapters;
    QJsonArray configurations;
    for (int i = 0; i < kAdapters; ++i) {
        const QString name = QStringLiteral("Virtual adapter %1").arg(i);
        // Odd-numbered adapters list two NetworkAddresses and even ones carry null. All adapters
        // share one MACAddress, so no view can tell them apart by it.
        adapters.append(QJsonObject{
            {"Name", name},
            {"Index", 40000 + i},
            {"ProductName", name},
            {"Manufacturer", "Acme"},
            {"AdapterType", "Ethernet 802.3"},
            {"MACAddress", "00:0C:29:00:00:01"},
            {"NetworkAddresses",
             i % 2 ? QJsonValue(QJsonArray{"000C29000001", "000C29000002"}) : QJsonValue()},
            {"MaxSpeed", QJsonValue()},
            {"Speed", "1000000000"},
            {"PermanentAddress", QJsonValue()},
            {"PNPDeviceID", "ROOT\\NET\\0000"},
            {"ServiceName", "vnet"}});
        configurations.append(QJsonObject{
            {"Index", 40000 + i},
            {"Description", name},
            {"IPAddress", QJsonArray{QStringLiteral("127.0.%1.1").arg(i % 250), "127.1.0.1"}},
            {"IPSubnet", QJsonArray{"255.255.255.0", "255.0.0.0"}},
            {"DNSHostName", "big01"},
            {"DNSDomain", "lab.example"},
            {"DHCPEnabled", i % 3 == 0},
            {"DHCPServer", QJsonValue()}});
    }
    QJsonArray processors;
    for (int i = 0; i < kProcessors; ++i)
        processors.append(QJsonObject{{"Name", QStringLiteral("CPU %1").arg(i)},
                                      {"DeviceID", QStringLiteral("CPU%1").arg(i)},
                                      {"LoadPercentage", i % 100},
                                      {"CpuStatus", i % 6},
                                      {"CurrentClockSpeed", 2992},
                                      {"CurrentVoltage", 13},
                                      {"DataWidth", 64}});
    const QJsonObject os{{"Caption", "Windows Server"},
                         {"Description", "Big"},
                         {"RegisteredUser", "Admin"},
                         {"Organization", "Lab"},
                         {"SerialNumber", "1"},
                         {"Version", "5.2"},
                         {"CSDVersion", QJsonValue()},
                         {"Locale", "0409"},
                         {"NumberOfProcesses", 900},
                         {"Status", "OK"},
                         {"SystemDevice", "x"},
                         {"BootDevice", "x"},
                         {"WindowsDirectory", "C:\\W"},
                         {"SystemDirectory", "C:\\W\\S"},
                         {"LocalDateTime", "20240131120000.000000+060"},
                         {"LastBootUpTime", "20240130120000.000000+060"},
                         {"FreePhysicalMemory", "123456789"},
                         {"FreeSpaceInPagingFiles", "987654321"}};
    // Instance names are the decimal index, which matches the \\BIG01\Bench(i)\Value paths that
    // counters() adds. Each series holds three values: i×0.5, i×1.5 and i×2.5.
    QJsonArray series;
    for (int i = 0; i < counters; ++i)
        series.append(QJsonObject{{"object", "Bench"},
                                  {"instance", QString::number(i)},
                                  {"counter", "Value"},
                                  {"values", QJsonArray{i * 0.5, i * 1.5, i * 2.5}}});
    return {{"name", "BIG01"},
            {"domain", "LAB"},
            {"address", "127.0.20.1"},
            {"wmi", QJsonObject{{"root\\cimv2",
                                 QJsonObject{{"Win32_LogicalDisk", disks},
                                             {"Win32_NetworkAdapter", adapters},
                                             {"Win32_NetworkAdapterConfiguration", configurations},
                                             {"Win32_Processor", processors},
                                             {"Win32_OperatingSystem", QJsonArray{os}}}}}},
            {"counters", series}};
}

// Wraps the single big computer with a workstation and the LAB domain, then serialises the
// document compactly for simnet::loadNetwork.
QByteArray network(int counters) {
    const QJsonObject root{
        {"workstation",
         QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}}},
        {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
        {"computers", QJsonArray{bigComputer(counters)}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Runs `work` the given number of times and sorts the durations. It returns element size/2: for 5
// runs that is the third fastest, and for an even count it is the upper of the two middle values.
// Requires runs of at least 1.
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

// Loads the network with no counter series, then connects to BIG01 by typing the name and clicking
// butConnect. It returns 1 if the form is not connected afterwards, which also makes main stop.
int systemInformation() {
    simnet::loadNetwork(network(0));
    auto* w = ui::Forms::open<consoles::FrmSystemInfo>();
    w->panel()->comboServer()->setText(QStringLiteral("BIG01"));
    w->findChild<QPushButton*>(QStringLiteral("butConnect"))->click();
    if (!w->isConnected()) {
        std::fprintf(stderr, "no connection to BIG01\n");
        return 1;
    }
    std::printf("System information: %d logical disks, %d adapters, %d processors\n", kDisks,
                kAdapters, kProcessors);
    const struct {
        const char* key;
        const char* what;
    } nodes[] = {
        {"diskfree", "Disk Free Space"},         {"procinfo", "Processor Information"},
        {"netconfig", "Network Configuration"},  {"netinfo", "Network Information (click)"},
        {"netadapter40150", "one adapter node"}, {"osinfo", "Operating System Information"}};
    for (const auto& n : nodes) {
        const QString key = QString::fromLatin1(n.key);
        // The five runs repeat the same node click. The row count and status-bar panel 3 printed
        // after the loop are what the last of those clicks left.
        const double ms = medianMs(5, [&] { w->treMenu()->clickNode(key); });
        const QString outcome = w->BarStatus()->panelText(3);
        std::printf("  %-32s %6d rows  %8.2f ms  %s\n", n.what, w->lstDisplay()->count(), ms,
                    qPrintable(outcome));
    }
    // Counted after all node clicks, including the "netinfo" click that builds the adapter nodes.
    std::printf("  %-32s %6d nodes\n", "adapter nodes", w->treMenu()->childCount("netinfo"));
    // Closes every form so the next benchmark opens its own window on a fresh network.
    ui::Forms::unloadAll();
    return 0;
}

// Loads a network with `count` series and adds one counter per instance. It then times the timer
// handler directly.
int counters(int count) {
    simnet::loadNetwork(network(count));
    auto* w = ui::Forms::open<consoles::PerfCounter>();
    if (!w) return 1;
    // Stopping the timer means samples happen only through the explicit Timer1_Timer calls below,
    // not on the event loop.
    w->Timer1->stop();
    QElapsedTimer adding;
    adding.start();
    for (int i = 0; i < count; ++i)
        w->AddCounterToTable(QStringLiteral("\\\\BIG01\\Bench(%1)\\Value").arg(i),
                             w->queryHandle());
    const double addMs = double(adding.nsecsElapsed()) / 1e6;
    const double sampleMs = medianMs(7, [&] { w->Timer1_Timer(); });
    // Passes only if there is one row per counter and the last row (row `count`) has text in
    // column 1 after sampling.
    if (w->ListPerf->count() != count || w->ListPerf->cellText(count, 1).isEmpty()) {
        std::fprintf(stderr, "sample gave %d rows\n", w->ListPerf->count());
        return 1;
    }
    std::printf("  %6d counters  %8.2f ms per sample  (%.3f us per counter; adding all %.1f ms)\n",
                count, sampleMs, 1000.0 * sampleMs / count, addMs);
    ui::Forms::unloadAll();
    return 0;
}

// A tick's worth of rows while not connected: the state row and "Not currently connected".
void tickRows(consoles::WinsockManagerNow* w) {
    w->AddLogRow(QStringLiteral("close "));
    w->AddLogRow(QStringLiteral("Not currently connected to host"));
}

void activity(int rows) {
    auto* w = ui::Forms::open<consoles::WinsockManagerNow>();
    // Empties the list and drains events left from opening, so neither counts toward the timed
    // loop.
    w->ListLog->clear();
    QCoreApplication::processEvents();
    // Every row appended and the column fitted to it; the view follows once the loop turns.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rows; i += 2)
        tickRows(w);
    // Kept inside the timed span so that work deferred to the event loop is included in the total.
    QCoreApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // One more tick once the list is that long, the event loop turning after it as in use.
    const double tickMs = medianMs(7, [&] {
        tickRows(w);
        QCoreApplication::processEvents();
    });
    // Compares the selected item with count, i.e. checks whether the newest (last, 1-based) row is
    // selected.
    const bool followed = w->ListLog->selectedItem() == w->ListLog->count();
    std::printf("  %6d rows  %9.1f ms  %6.2f us per row;  a tick at that length %6.2f ms%s\n", rows,
                ms, 1000.0 * ms / rows, tickMs, followed ? "" : "  (newest row NOT selected)");
    ui::Forms::unloadAll();
}

} // namespace

// The offscreen platform must be set before QApplication is constructed. The temporary folder
// serves as the program folder for the whole run. The run stops at the first failing
// system-information or counter benchmark; activity() reports no failure.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    if (systemInformation() != 0) return 1;
    std::printf("Performance counters, median of 7 samples\n");
    for (int n : {1000, 10000})
        if (counters(n) != 0) return 1;
    std::printf("Socket tester activity list: rows appended and fitted one by one\n");
    for (int n : {1000, 50000})
        activity(n);
    return 0;
}
