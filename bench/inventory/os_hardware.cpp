// Inventories 500 simulated computers with the operating-system window (one system each, half
// of the computers given by an address that the network names) and 500 with the hardware
// window (2 BIOS x 8 processors each), one run per window with the run-wide log: prints the
// total time, the rows per second and the longest stretch during which no event was processed.
#include "InventoryBench.h"
#include "inventory/FullInvHardware.h"
#include "inventory/FullInvOS.h"
#include "platform/simnet/Network.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kComputers = 500;
constexpr int kBioses = 2;
constexpr int kProcessors = 8;

// Maps a computer index to its address; for example, c = 250 gives 127.0.101.51. The same address
// appears in the computer's JSON, in reverseNames and in the systems list.
QString address(int c) {
    return QStringLiteral("127.0.%1.%2").arg(100 + c / 200).arg(1 + c % 200);
}

// One computer's JSON holds one operating system, one computer system, kBioses BIOS entries and
// kProcessors processors. The two-argument arg fills %1 and %2 together, and the next arg fills %3
// with c padded to four digits, so c = 7 gives serial "69712-640-0000000-40007".
QByteArray computer(int c) {
    const QString name = invbench::computerName(c);
    QByteArray json = QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "%2",
          "wmi": {"root\\cimv2": {"Win32_OperatingSystem": [{"Caption": "Windows Server 2003, Standard Edition",
            "BuildNumber": "3790", "BuildType": "Multiprocessor Free", "CSDVersion": "Service Pack 2",
            "Description": "Server %1", "SerialNumber": "69712-640-0000000-4%3", "RegisteredUser": "Lab admin",
            "WindowsDirectory": "C:\\WINDOWS", "Version": "5.2.3790", "Status": "OK"}],
          "Win32_ComputerSystem": [{"Name": "%1", "TotalPhysicalMemory": "17179869184", "Model": "Rack server 2850  ",
            "DomainRole": 3, "UserName": "LAB\\admin"}],
          "Win32_Bios": [)")
                          .arg(name, address(c))
                          .arg(c, 4, 10, QLatin1Char('0'))
                          .toUtf8();
    // The BIOS entries are named "Acme BIOS 1.0" and "Acme BIOS 1.1".
    for (int b = 0; b < kBioses; ++b) {
        if (b) json += ',';
        json += QStringLiteral(R"({"Name": "Acme BIOS 1.%1"})").arg(b).toUtf8();
    }
    json += R"(], "Win32_Processor": [)";
    for (int p = 0; p < kProcessors; ++p) {
        if (p) json += ',';
        json += QStringLiteral(R"({"DeviceID": "CPU%1", "Name": "  Xeon CPU 3.00GHz, core %1",
              "MaxClockSpeed": 2992})")
                    .arg(p)
                    .toUtf8();
    }
    // Closes the processor array, root\cimv2, wmi and the computer object.
    json += "]}}}";
    return json;
}

// Every other address named by the network.
QByteArray reverseNames() {
    // Names only even-indexed computers, which gives 250 entries. The "if (c)" comma test works
    // because c starts at 0 and steps by 2.
    QByteArray json = R"("reverse": {)";
    for (int c = 0; c < kComputers; c += 2) {
        if (c) json += ',';
        json += QStringLiteral(R"("%1": "%2.lab.example")")
                    .arg(address(c), invbench::computerName(c).toLower())
                    .toUtf8();
    }
    json += '}';
    return json;
}

// The expected count is passed in because the windows differ: 500 rows for the OS window and 8,000
// for hardware.
template <class W> bool runWindow(const char* what, const QStringList& computers, qint64 expected) {
    auto* w = invbench::openWindow<W>();
    const invbench::WindowRun run = invbench::runWindow(w, computers);
    // Rows per second is 1000 × rows / ms; for example, 8,000 rows in 400 ms prints 20,000 rows/s.
    std::printf("%-26s %6lld rows  %8.0f ms  %8.0f rows/s  longest without events %8.1f ms\n", what,
                run.rows, run.ms, 1000.0 * double(run.rows) / run.ms, run.longestMs);
    w->closeForm();
    return run.rows == expected;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    invbench::makeProgramFolder(dir.path(),
                                {QStringLiteral("OperatingSystem"), QStringLiteral("Hardware")});

    QElapsedTimer t;
    t.start();
    // The reverse-name block goes to network as its third argument, beside the computers.
    const QByteArray json = invbench::network(kComputers, computer, reverseNames());
    simnet::loadNetwork(json);
    std::printf("%d computers: network of %.1f MB built and loaded in %.0f ms\n", kComputers,
                double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6);

    // Half of the systems by address, each of which the network names.
    QStringList systems;
    QStringList hardware;
    for (int c = 0; c < kComputers; ++c) {
        // Even indexes are given by address, exactly the ones reverseNames maps to a name; odd
        // indexes are given by name.
        systems << (c % 2 == 0 ? address(c) : invbench::computerName(c));
        hardware << invbench::computerName(c);
    }
    bool ok = runWindow<inventory::FullInvOS>("systems (FullInvOS)", systems, kComputers);
    // The hardware window expects 500 × 2 × 8 = 8,000 rows, one per BIOS and processor pair of
    // each computer.
    ok = runWindow<inventory::FullInvHardware>("hardware (FullInvHardware)", hardware,
                                               qint64(kComputers) * kBioses * kProcessors) &&
         ok;
    return invbench::finish(ok);
}
