// Inventories 500 simulated computers with the operating-system window, one row and one commit
// per computer, once with the program folder (and so the inventory database) on the disk and
// once on a RAM disk (/dev/shm): prints the rows per second of each and their ratio. A commit
// that waits for the disk shows as the gap between the two.
#include "InventoryBench.h"
#include "inventory/FullInvOS.h"
#include "platform/simnet/Network.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kComputers = 500;

QByteArray computer(int c) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.%2.%3",
      "wmi": {"root\\cimv2": {"Win32_OperatingSystem": [{"Caption": "Windows Server 2003",
        "BuildNumber": "3790", "CSDVersion": "Service Pack 2", "Version": "5.2.3790",
        "SerialNumber": "69712-640-0000000-4%4", "Status": "OK"}]}}})")
        .arg(invbench::computerName(c))
        .arg(100 + c / 200)
        .arg(1 + c % 200)
        .arg(c, 4, 10, QLatin1Char('0'))
        .toUtf8();
}

// Rows per second of one run with the program folder in `parent`; 0 when a row is missing.
double rowsPerSecond(const QString& parent, const char* what) {
    QTemporaryDir dir(QDir(parent).filePath(QStringLiteral("inventoryrun-XXXXXX")));
    invbench::makeProgramFolder(dir.path(), {QStringLiteral("OperatingSystem")});
    auto* w = invbench::openWindow<inventory::FullInvOS>();
    const invbench::WindowRun r = invbench::runWindow(w, invbench::computerNames(kComputers));
    w->closeForm();
    const double perSecond = 1000.0 * double(r.rows) / r.ms;
    std::printf("%-10s %-40s %5lld rows  %7.0f ms  %7.0f rows/s\n", what, qPrintable(dir.path()),
                r.rows, r.ms, perSecond);
    return r.rows == kComputers ? perSecond : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    simnet::loadNetwork(invbench::network(kComputers, computer));
    // The disk: a folder beside the benchmark unless one is given (never a RAM disk).
    const QString diskParent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const double disk = rowsPerSecond(diskParent, "disk");
    const double ram = rowsPerSecond(QStringLiteral("/dev/shm"), "RAM disk");
    std::printf("disk / RAM disk: %.0f%%  (aim: at least 400 rows/s and 60%%)\n",
                ram > 0 ? 100.0 * disk / ram : 0.0);
    return invbench::finish(disk > 0 && ram > 0);
}
