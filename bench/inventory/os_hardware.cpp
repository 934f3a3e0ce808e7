// Inventories 500 simulated computers with the operating-system window (one system each, half
// of the computers given by an address that the network names) and 500 with the hardware
// window (2 BIOS x 8 processors each), one run per window with the run-wide log: prints the
// total time, the rows per second and the longest stretch during which no event was processed.
#include "consoles/ConnectionPanel.h"
#include "inventory/FullInvHardware.h"
#include "inventory/FullInvOS.h"
#include "inventory/InventoryLog.h"
#include "inventory/TargetList.h"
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

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kComputers = 500;
constexpr int kBioses = 2;
constexpr int kProcessors = 8;

QString name(int c) {
    return QStringLiteral("PC%1").arg(c, 3, 10, QLatin1Char('0'));
}
QString address(int c) {
    return QStringLiteral("127.0.%1.%2").arg(100 + c / 200).arg(1 + c % 200);
}

QByteArray network() {
    QByteArray json =
        R"({"workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}], "computers": [)";
    for (int c = 0; c < kComputers; ++c) {
        if (c) json += ',';
        json += QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "%2",
          "wmi": {"root\\cimv2": {"Win32_OperatingSystem": [{"Caption": "Windows Server 2003, Standard Edition",
            "BuildNumber": "3790", "BuildType": "Multiprocessor Free", "CSDVersion": "Service Pack 2",
            "Description": "Server %1", "SerialNumber": "69712-640-0000000-4%3", "RegisteredUser": "Lab admin",
            "WindowsDirectory": "C:\\WINDOWS", "Version": "5.2.3790", "Status": "OK"}],
          "Win32_ComputerSystem": [{"Name": "%1", "TotalPhysicalMemory": "17179869184", "Model": "Rack server 2850  ",
            "DomainRole": 3, "UserName": "LAB\\admin"}],
          "Win32_Bios": [)")
                    .arg(name(c), address(c))
                    .arg(c, 4, 10, QLatin1Char('0'))
                    .toUtf8();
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
        json += "]}}}";
    }
    json += R"(], "reverse": {)";
    for (int c = 0; c < kComputers; c += 2) {
        if (c) json += ',';
        json +=
            QStringLiteral(R"("%1": "%2.lab.example")").arg(address(c), name(c).toLower()).toUtf8();
    }
    json += "}}";
    return json;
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

template <class W>
bool runWindow(const char* what, EventGap& gap, const QStringList& computers, qint64 expected) {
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
    std::printf("%-26s %6lld rows  %8.0f ms  %8.0f rows/s  longest without events %8.1f ms\n", what,
                rows, ms, 1000.0 * double(rows) / ms, longest);
    w->closeForm();
    return rows == expected;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    for (const char* sub : {"Inventory/OperatingSystem", "Inventory/Hardware"})
        QDir(dir.path()).mkpath(QLatin1String(sub));
    files::setProgramFolder(dir.path());
    db::SchemaInstaller::createDatabase(dir.filePath(QStringLiteral("Inventory/Inventory.sqlite")),
                                        QString());

    QElapsedTimer t;
    t.start();
    const QByteArray json = network();
    simnet::loadNetwork(json);
    std::printf("%d computers: network of %.1f MB built and loaded in %.0f ms\n", kComputers,
                double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6);

    // Half of the systems by address, each of which the network names.
    QStringList systems;
    QStringList hardware;
    for (int c = 0; c < kComputers; ++c) {
        systems << (c % 2 == 0 ? address(c) : name(c));
        hardware << name(c);
    }
    EventGap gap;
    bool ok = runWindow<inventory::FullInvOS>("systems (FullInvOS)", gap, systems, kComputers);
    ok = runWindow<inventory::FullInvHardware>("hardware (FullInvHardware)", gap, hardware,
                                               qint64(kComputers) * kBioses * kProcessors) &&
         ok;
    ui::Forms::unloadAll();
    if (!ok) {
        std::fprintf(stderr, "a run did not store every row\n");
        return 1;
    }
    return 0;
}
