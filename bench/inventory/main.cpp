// Inventories 200 simulated computers of 300 installer products each (the software window) and
// of 300 uninstall subkeys each (the registry window), all in one run per window with the
// run-wide log: prints the total time, the rows per second into SQLite (the whole run, and the
// table alone), the peak memory and the longest stretch during which no event was processed.
#include "InventoryBench.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/InventoryTable.h"
#include "platform/simnet/Network.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each window is expected to store 200 × 300 = 60,000 rows. runWindow checks the row count against
// this product, and the table-alone pass writes the same number.
constexpr int kComputers = 200;
constexpr int kItems = 300;

QByteArray computer(int c) {
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.%2.%3",
          "wmi": {"root\\cimv2": {"Win32_Product": [)")
                          .arg(invbench::computerName(c))
                          .arg(100 + c / 200)
                          .arg(1 + c % 200)
                          .toUtf8();
    for (int i = 0; i < kItems; ++i) {
        // A comma goes before every entry but the first, which keeps the array valid JSON.
        if (i) json += ',';
        // %1 appears twice and takes i both times. For i = 30, c = 5 this gives "Product 30 of
        // PC5", version "30.0.0", Division 6 and InstallDate "20111002", since 1000 + 30 % 28 =
        // 1002.
        json += QStringLiteral(R"j({"Caption": "Product %1 of PC%2", "Version": "%1.%3.0",
              "Vendor": "Acme Software, Inc. (Division %4)", "Description": "Acme product %1, corporate edition",
              "InstallDate": "2011%5"})j")
                    .arg(i)
                    .arg(c)
                    .arg(i % 10)
                    .arg(i % 12)
                    .arg(1000 + i % 28)
                    .toUtf8();
    }
    // Closes the product array and root\cimv2, adds an empty root\default namespace, and opens
    // HKLM under registry.
    json += R"(]}, "root\\default": {}}, "registry": {"HKLM": {)";
    for (int i = 0; i < kItems; ++i) {
        if (i) json += ',';
        // The subkey name carries i as eight zero-padded hex digits, so i = 255 gives
        // {000000ff-4B7A-9E21}. Each item's key is distinct within a computer.
        json +=
            QStringLiteral(
                R"("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{%1-4B7A-9E21}": {"values": {
              "DisplayName": {"type": "REG_SZ", "data": "Product %2, corporate edition"},
              "DisplayVersion": {"type": "REG_SZ", "data": "%2.1.0"},
              "Publisher": {"type": "REG_SZ", "data": "Acme Software, Inc."},
              "InstallDate": {"type": "REG_SZ", "data": "20111201"}}})")
                .arg(i, 8, 16, QLatin1Char('0'))
                .arg(i)
                .toUtf8();
    }
    // Closes HKLM, registry and the computer object, in that order.
    json += "}}}";
    return json;
}

// Opens window W and runs it once over every computer. The log size is read only after the run,
// from the window kind's run-wide log path. The result is true only when exactly 60,000 rows were
// stored.
template <class W> bool runWindow(const char* what, const QStringList& computers) {
    auto* w = invbench::openWindow<W>();
    const invbench::WindowRun run = invbench::runWindow(w, computers);
    const QString log = inventory::InventoryLog::globalLogPath(w->kind());
    // Rows per second is 1000 × rows / ms; for example, 60,000 rows in 3,000 ms prints 20,000
    // rows/s.
    std::printf("%-22s %7lld rows  %9.0f ms  %8.0f rows/s  log %6.1f MB  longest without events "
                "%8.1f ms  peak %6.0f MB\n",
                what, run.rows, run.ms, 1000.0 * double(run.rows) / run.ms,
                double(QFileInfo(log).size()) / 1e6, run.longestMs, invbench::peakMegabytes());
    // The form is closed before the next window is opened.
    w->closeForm();
    return run.rows == qint64(kComputers) * kItems;
}

} // namespace

int main(int argc, char** argv) {
    // Uses offscreen only when the caller has not chosen a platform, so the benchmark runs without
    // a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program folder lives in this directory, which is removed when main returns.
    QTemporaryDir dir;
    invbench::makeProgramFolder(dir.path(),
                                {QStringLiteral("Software"), QStringLiteral("SoftwareReg")});

    QElapsedTimer t;
    t.start();
    // The timer covers both building the JSON and loading it into the simulated network.
    const QByteArray json = invbench::network(kComputers, computer);
    simnet::loadNetwork(json);
    std::printf(
        "%d computers x %d items: network of %.1f MB built and loaded in %.0f ms, peak %.0f MB\n",
        kComputers, kItems, double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6,
        invbench::peakMegabytes());

    const QStringList computers = invbench::computerNames(kComputers);
    bool ok = runWindow<inventory::FullInvSoft>("products (FullInvSoft)", computers);
    // The call comes before "&& ok", so the registry window runs even when the software window
    // failed.
    ok = runWindow<inventory::FullInvSoftReg>("subkeys (FullInvSoftReg)", computers) && ok;

    // The table alone: the same number of rows, one transaction per computer.
    const inventory::InventoryKind& kind =
        *inventory::findInventoryKind(QStringLiteral("FullInvSoft"));
    // For the table-alone pass, the FullInvSoft table is created and written directly, with no
    // network and no window.
    inventory::InventoryTable::CreateInventoryTable(kind);
    // One fixed set of five field values is written for every row under domain LAB and server
    // PC001, so only the table's writing is timed.
    const QVariantList values{QStringLiteral("Product_1_of_PC001"), QStringLiteral("1.1.0"),
                              QStringLiteral("Acme_Software/_Inc._(Division_1)"),
                              QStringLiteral("Acme_product_1/_corporate_edition"),
                              QStringLiteral("20111001")};
    t.restart();
    for (int c = 0; c < kComputers; ++c) {
        // A new table object is made per computer. It is destroyed at the end of each pass, so its
        // teardown falls inside the timing.
        inventory::InventoryTable table(kind);
        table.open();
        for (int i = 0; i < kItems; ++i)
            table.addRow(QStringLiteral("LAB"), QStringLiteral("PC001"), values);
    }
    const double tableMs = double(t.nsecsElapsed()) / 1e6;
    // The rate uses the planned count rather than a stored one; for example, 60,000 rows in 1,500
    // ms prints 40,000 rows/s.
    std::printf("%-22s %7d rows  %9.0f ms  %8.0f rows/s\n", "table alone", kComputers * kItems,
                tableMs, 1000.0 * kComputers * kItems / tableMs);
    return invbench::finish(ok);
}
