// Runs of the inventory windows as the console lives with them: a close asked during a run
// (the computer finishes, its rows stay, then the window closes), two windows writing one
// database while one of them lets events through, a database another connection holds locked
// (at load and during a run), and a run killed outright (the file stays sound and keeps every
// computer written before the kill).
#include "InventoryTestBase.h"

#include "inventory/FullInvOS.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/TargetList.h"
#include "platform/files/ProgramFolder.h"
#include "ui/RunPump.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QtTest>

#include <cstdio>

#include <signal.h>

using inventory::FullInvOS;
using inventory::FullInvSoft;
using inventory::FullInvSoftReg;
using inventory::InventoryWindow;

namespace {

constexpr int kProducts = 3;
constexpr int kCrashComputers = 400;
constexpr int kCrashProducts = 40;
const char* const kChildVariable = "INVENTORY_RUN_CHILD";

QString name(int c) {
    return QStringLiteral("SRV%1").arg(c, 2, 10, QLatin1Char('0'));
}

// A computer with `products` installer products, two uninstall entries and one system.
QString computer(int c, int products) {
    QStringList items;
    for (int i = 0; i < products; ++i)
        items << QStringLiteral(R"({"Caption": "Product %1", "Version": "1.%1", "Vendor": "Acme",
            "Description": "Tool %1", "InstallDate": "20111201"})")
                     .arg(i);
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "wmi": {"root\\cimv2": {
        "Win32_Product": [%2],
        "Win32_OperatingSystem": [{"Caption": "Windows Server 2003", "Version": "5.2.3790"}]},
        "root\\default": {}},
      "registry": {"HKLM": {
        "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme": {"values": {
          "DisplayName": {"type": "REG_SZ", "data": "Acme"}}},
        "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tools": {"values": {
          "DisplayName": {"type": "REG_SZ", "data": "Tools"}}}}}})")
        .arg(name(c), items.join(QLatin1Char(',')));
}

QByteArray fixtureNetwork(int computers, int products) {
    QStringList all;
    for (int c = 1; c <= computers; ++c)
        all << computer(c, products);
    return InventoryTestBase::network(all);
}

InventoryWindow* openWindow(const QString& window) {
    InventoryWindow* w = nullptr;
    if (window == QLatin1String("FullInvSoft"))
        w = ui::Forms::open<FullInvSoft>();
    else if (window == QLatin1String("FullInvSoftReg"))
        w = ui::Forms::open<FullInvSoftReg>();
    else
        w = ui::Forms::open<FullInvOS>();
    w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    return w;
}

// A run over the computers as a discovery dialog hands them over; unless `clean`, the table
// keeps the rows it has.
void runOver(InventoryWindow* w, const QStringList& computers, bool clean = true) {
    inventory::TargetList::write(w->kind(), computers);
    w->StrClean = clean ? QStringLiteral("0") : QStringLiteral("1");
    w->GlobalFile = 0;
    w->ReadSelectedServer();
}

// The child of the kill test: inventories one computer after the other into the program folder
// it is given, saying each one once its run has returned.
int runChild(const QString& folder) {
    files::setProgramFolder(folder);
    simnet::reloadNetwork();
    ScriptedInteraction dialogs;
    InventoryWindow* w = openWindow(QStringLiteral("FullInvSoft"));
    for (int c = 1; c <= kCrashComputers; ++c) {
        runOver(w, {name(c)}, c == 1);
        std::printf("%s\n", qPrintable(name(c)));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

class TestInventoryRun : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;

    QStringList servers(const QString& table) const {
        QStringList out;
        for (const QStringList& row : m_fx->rows(table))
            out << row.value(3);
        return out;
    }

private slots:
    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork(3, kProducts));
        ui::RunPump::setBudgetMs(0); // a turn at every tick
    }
    void cleanup() {
        m_fx.reset();
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        db::LocalDatabase::setBusyTimeoutMs(db::LocalDatabase::kDefaultBusyTimeoutMs);
    }

    // A close asked while the first computer is collected, from the window's frame or with its
    // own Close button: that computer ends and keeps every row and log line, the others are not
    // started, and the window closes after the run.
    void closeDuringARun_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("rowsPerComputer");
        QTest::addColumn<bool>("byButton");
        for (const bool byButton : {false, true}) {
            const char* how = byButton ? "Close button" : "frame";
            QTest::addRow("installer products, pumping, %s", how)
                << "FullInvSoft"
                << "Software"
                << "GlobalSoftwares.log" << kProducts << byButton;
            QTest::addRow("uninstall entries, %s", how) << "FullInvSoftReg"
                                                        << "SoftwareReg"
                                                        << "GlobalSoftRegs.log" << 2 << byButton;
            QTest::addRow("operating system, %s", how)
                << "FullInvOS"
                << "OperatingSystem"
                << "GlobalOperatingSystems.log" << 1 << byButton;
        }
    }
    void closeDuringARun() {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, log);
        QFETCH(int, rowsPerComputer);
        QFETCH(bool, byButton);
        InventoryWindow* w = openWindow(window);
        QPointer<InventoryWindow> alive(w);
        bool refused = false;
        QTimer::singleShot(0, w, [&] {
            if (byButton) {
                w->closeButton()->click();
                refused = alive && w->isLoaded();
            } else {
                refused = !w->close();
            }
        });
        runOver(w, {name(1), name(2), name(3)});
        QVERIFY(refused);
        QVERIFY(!ui::Forms::findByName(window));
        QVERIFY(!ui::RunPump::running());
        QCOMPARE(servers(table), QStringList(rowsPerComputer, name(1)));
        const QByteArray lines = m_fx->folder().readFile("Inventory/" + table + "/" + log);
        QCOMPARE(lines.count(name(1).toLatin1()), rowsPerComputer);
        QVERIFY(!lines.contains(name(2).toLatin1()));
        // Loaded afresh, the window runs again.
        w = openWindow(window);
        runOver(w, {name(2)});
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
    }

    // The installer-product window lets events through between products; meanwhile the
    // registry window is opened for the first time and runs. Both tables are made, and every
    // row of both runs is kept.
    void twoWindowsOverOneDatabase() {
        db::LocalDatabase::setBusyTimeoutMs(50);
        InventoryWindow* soft = openWindow(QStringLiteral("FullInvSoft"));
        QPointer<InventoryWindow> registry;
        QTimer::singleShot(0, soft, [&] {
            registry = openWindow(QStringLiteral("FullInvSoftReg"));
            const auto activity = InventoryTestBase::recordStatus(registry);
            runOver(registry, {name(1), name(2)});
            QVERIFY(InventoryTestBase::shown(activity.get()).count("Completed") == 2);
        });
        runOver(soft, {name(1), name(2), name(3)});
        QVERIFY(registry);
        QCOMPARE(servers("SoftwareReg"), (QStringList{name(1), name(1), name(2), name(2)}));
        QCOMPARE(servers("Software").size(), 3 * kProducts);
        QCOMPARE(InventoryTestBase::panel(soft, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(InventoryTestBase::panel(soft, 4), QStringLiteral("Current session"));
    }

    // Another connection holds the database for writing. At load the table cannot be made and
    // the window says so; in a run no computer is "Completed", panel 4 gives the database's
    // words, and nothing half-written stays. Once the lock is gone, runs store again.
    void databaseLockedByAnotherConnection_data() {
        QTest::addColumn<bool>("atLoad");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("failures"); // how often panel 4 says it
        // Both computers end with the lock's words.
        QTest::newRow("during a run") << false << "database is locked" << 2;
        // No table: the first computer cannot empty it, and neither computer is stored.
        QTest::newRow("at load") << true << "No database to clean..." << 3;
    }
    void databaseLockedByAnotherConnection() {
        QFETCH(bool, atLoad);
        QFETCH(QString, failure);
        QFETCH(int, failures);
        db::LocalDatabase::setBusyTimeoutMs(0);
        const QString connection = QStringLiteral("other-program");
        QPointer<InventoryWindow> w;
        {
            if (!atLoad) w = openWindow(QStringLiteral("FullInvSoftReg"));
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            other.setDatabaseName(m_fx->folder().file("Inventory/Inventory.sqlite"));
            QVERIFY(other.open());
            QSqlQuery hold(other);
            QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            if (atLoad) {
                w = openWindow(QStringLiteral("FullInvSoftReg"));
                QVERIFY2(InventoryTestBase::panel(w, 4).contains("locked"),
                         qPrintable(InventoryTestBase::panel(w, 4)));
            }
            const auto activity = InventoryTestBase::recordStatus(w);
            runOver(w, {name(1), name(2)});
            const QStringList shown = InventoryTestBase::shown(activity.get());
            QVERIFY2(!shown.contains("Completed"), qPrintable(shown.join('|')));
            QCOMPARE(InventoryTestBase::panel(w, 4), failure);
            QCOMPARE(shown.count(failure), failures);
            QCOMPARE(w->list()->count(), 2);   // the list still shows the entries
            hold.exec(QStringLiteral("ROLLBACK"));
            hold.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (!atLoad) QVERIFY(servers("SoftwareReg").isEmpty());
        if (atLoad) {
            w->closeForm();
            w = openWindow(QStringLiteral("FullInvSoftReg"));
        }
        const auto activity = InventoryTestBase::recordStatus(w);
        runOver(w, {name(1), name(2)});
        QCOMPARE(InventoryTestBase::shown(activity.get()).count("Completed"), 2);
        QCOMPARE(servers("SoftwareReg"), (QStringList{name(1), name(1), name(2), name(2)}));
    }

    // A child process inventories into the folder and is killed in the middle of its run: the
    // file passes the integrity check and holds every computer the child had finished.
    void killedRunKeepsWhatWasWritten() {
        m_fx->setNetwork(fixtureNetwork(kCrashComputers, kCrashProducts));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), m_fx->folder().path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QStringList finished;
        while (finished.size() < 5 && child.waitForReadyRead(30000)) {
            while (child.canReadLine())
                finished << QString::fromLatin1(child.readLine()).trimmed();
        }
        QVERIFY(finished.size() >= 5);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        db::LocalDatabase base;
        base.open(m_fx->folder().file("Inventory/Inventory.sqlite"));
        QSqlQuery q(base.database());
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        for (const QString& server : finished) {
            q.prepare(QStringLiteral("SELECT count(*) FROM Software WHERE Server = ?"));
            q.addBindValue(server);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toInt(), kCrashProducts);
        }
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Software")) && q.next());
        QCOMPARE(q.value(0).toInt() % kCrashProducts, 0); // whole computers only
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runChild(qEnvironmentVariable(kChildVariable));
    TestInventoryRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inventoryrun.moc"
