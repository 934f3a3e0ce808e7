// Inventories 200 simulated computers of 300 installer products each (the software window) and
// of 300 uninstall subkeys each (the registry window), all in one run per window with the
// run-wide log: prints the total time, the rows per second into SQLite (the whole run, and the
// table alone), the peak memory and the longest stretch during which no event was processed.
#include "consoles/ConnectionPanel.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/InventoryTable.h"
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
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kComputers = 200;
constexpr int kItems = 300;

QByteArray network() {
    QByteArray json =
        R"({"workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}], "computers": [)";
    for (int c = 0; c < kComputers; ++c) {
        if (c) json += ',';
        json += QStringLiteral(R"({"name": "PC%1", "domain": "LAB", "address": "127.0.%2.%3",
          "wmi": {"root\\cimv2": {"Win32_Product": [)")
                    .arg(c, 3, 10, QLatin1Char('0'))
                    .arg(100 + c / 200)
                    .arg(1 + c % 200)
                    .toUtf8();
        for (int i = 0; i < kItems; ++i) {
            if (i) json += ',';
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
        json += R"(]}, "root\\default": {}}, "registry": {"HKLM": {)";
        for (int i = 0; i < kItems; ++i) {
            if (i) json += ',';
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
        json += "}}}";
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

template <class W> bool runWindow(const char* what, EventGap& gap, const QStringList& computers) {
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
    const QString log = inventory::InventoryLog::globalLogPath(w->kind());
    std::printf("%-22s %7lld rows  %9.0f ms  %8.0f rows/s  log %6.1f MB  longest without events "
                "%8.1f ms  peak %6.0f MB\n",
                what, rows, ms, 1000.0 * double(rows) / ms, double(QFileInfo(log).size()) / 1e6,
                longest, peakMegabytes());
    w->closeForm();
    return rows == qint64(kComputers) * kItems;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    for (const char* sub : {"Inventory/Software", "Inventory/SoftwareReg"})
        QDir(dir.path()).mkpath(QLatin1String(sub));
    files::setProgramFolder(dir.path());
    db::SchemaInstaller::createDatabase(dir.filePath(QStringLiteral("Inventory/Inventory.sqlite")),
                                        QString());

    QElapsedTimer t;
    t.start();
    const QByteArray json = network();
    simnet::loadNetwork(json);
    std::printf(
        "%d computers x %d items: network of %.1f MB built and loaded in %.0f ms, peak %.0f MB\n",
        kComputers, kItems, double(json.size()) / 1e6, double(t.nsecsElapsed()) / 1e6,
        peakMegabytes());

    QStringList computers;
    for (int c = 0; c < kComputers; ++c)
        computers << QStringLiteral("PC%1").arg(c, 3, 10, QLatin1Char('0'));
    EventGap gap;
    bool ok = runWindow<inventory::FullInvSoft>("products (FullInvSoft)", gap, computers);
    ok = runWindow<inventory::FullInvSoftReg>("subkeys (FullInvSoftReg)", gap, computers) && ok;

    // The table alone: the same number of rows, one transaction per computer.
    const inventory::InventoryKind& kind =
        *inventory::findInventoryKind(QStringLiteral("FullInvSoft"));
    inventory::InventoryTable::CreateInventoryTable(kind);
    const QVariantList values{QStringLiteral("Product_1_of_PC001"), QStringLiteral("1.1.0"),
                              QStringLiteral("Acme_Software/_Inc._(Division_1)"),
                              QStringLiteral("Acme_product_1/_corporate_edition"),
                              QStringLiteral("20111001")};
    t.restart();
    for (int c = 0; c < kComputers; ++c) {
        inventory::InventoryTable table(kind);
        table.open();
        for (int i = 0; i < kItems; ++i)
            table.addRow(QStringLiteral("LAB"), QStringLiteral("PC001"), values);
    }
    const double tableMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("%-22s %7d rows  %9.0f ms  %8.0f rows/s\n", "table alone", kComputers * kItems,
                tableMs, 1000.0 * kComputers * kItems / tableMs);
    ui::Forms::unloadAll();
    if (!ok) {
        std::fprintf(stderr, "a run did not store every row\n");
        return 1;
    }
    return 0;
}
