// Runs of the inventory windows as the console lives with them: a close asked during a run
// (the computer finishes, its rows stay, then the window closes), two windows writing one
// database while one of them lets events through, a database another connection holds locked
// (at load and during a run: the previous run's rows stay, the console paints while it waits),
// the database file alone holding every computer after a run, and a run killed outright (the
// file stays sound and keeps every computer written before the kill).
#include "InventoryTestBase.h"

#include "inventory/FullInvOS.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/TargetList.h"
#include "platform/files/ProgramFolder.h"
#include "ui/RunPump.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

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

// Another program's connection to the inventory database.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        // Once it has read, it has the log open as any program using the file has.
        if (db.open()) exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    ~OtherProgram() {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    bool exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(kName, false));
        return q.exec(sql);
    }

private:
    static inline const QString kName = QStringLiteral("other-program");
};

// Counts the event-loop turns with a posted event that posts itself again when delivered;
// onTurn(n) runs at turn n.
class TurnCounter final : public QObject {
public:
    std::function<void(int)> onTurn;
    int turns = 0;
    void start() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++turns;
        if (onTurn) onTurn(turns);
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
};

// Rows of a table of a copy of the database file made without its "-wal" and "-shm".
int rowsInCopyOfFileAlone(const QString& file, const QString& table) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Inventory.sqlite"));
    if (!QFile::copy(file, copy)) return -1;
    db::LocalDatabase base;
    base.open(copy);
    QSqlQuery q(base.database());
    return q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) && q.next()
               ? q.value(0).toInt()
               : -1;
}

// The child of the kill test: inventories the computers into the program folder it is given in
// one run, saying each one as it shows "Completed".
int runChild(const QString& folder) {
    files::setProgramFolder(folder);
    simnet::reloadNetwork();
    ScriptedInteraction dialogs;
    InventoryWindow* w = openWindow(QStringLiteral("FullInvSoft"));
    const auto activity = InventoryTestBase::announceCompleted(w);
    QStringList all;
    for (int c = 1; c <= kCrashComputers; ++c)
        all << name(c);
    runOver(w, all);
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
    // The logs of the kind's folder by name, as written.
    QMap<QString, QByteArray> logs(const QString& folder) const {
        QMap<QString, QByteArray> out;
        const QString path = "Inventory/" + folder + "/";
        for (const QString& name :
             QDir(m_fx->folder().file(path)).entryList({QStringLiteral("*.log")}, QDir::Files))
            out.insert(name, m_fx->folder().readFile(path + name));
        return out;
    }
    // The cells of each row of a page "View" made, as the page shows them.
    static QList<QStringList> pageRows(const QByteArray& page) {
        QList<QStringList> out;
        QStringList row;
        const QString cellStart = QStringLiteral("<td valign=top>");
        for (const QString& line : QString::fromUtf8(page).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(cellStart) && line.endsWith(QLatin1String("</td>"))) {
                row << line.mid(cellStart.size()).chopped(5);
            } else if (line == QLatin1String("</tr>") && !row.isEmpty()) {
                out << row;
                row.clear();
            }
        }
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
        QTest::addColumn<int>("busyTimeoutMs");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("failures");   // how often panel 4 says it
        QTest::addColumn<QString>("runEnd"); // panel 4 at the run's end
        const QString locked = "2 computers not stored: database is locked";
        // Both computers end with the lock's words.
        QTest::newRow("during a run") << false << 0 << "database is locked" << 2 << locked;
        // The same after a wait in short steps.
        QTest::newRow("during a run, waiting")
            << false << 200 << "database is locked" << 2 << locked;
        // No table: neither computer can empty it (each says so) nor is stored.
        QTest::newRow("at load") << true << 0 << "No database to clean..." << 2
                                 << "2 computers not stored: no such table: SoftwareReg";
    }
    void databaseLockedByAnotherConnection() {
        QFETCH(bool, atLoad);
        QFETCH(int, busyTimeoutMs);
        QFETCH(QString, failure);
        QFETCH(int, failures);
        QFETCH(QString, runEnd);
        db::LocalDatabase::setBusyTimeoutMs(busyTimeoutMs);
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
            QVERIFY2(!shown.contains("Inventory completed"), qPrintable(shown.join('|')));
            QCOMPARE(InventoryTestBase::panel(w, 4), runEnd);
            QCOMPARE(shown.count(failure), failures);
            QCOMPARE(w->list()->count(), 2); // the list still shows the entries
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

    // The first computer of a run cannot be stored: another program takes the write lock as
    // the computer is collected, after the table was to be emptied. The previous run's rows
    // stay; once the lock is gone, the next computer empties the table with its own rows.
    void firstComputerNotStoredKeepsPreviousRows_data() {
        QTest::addColumn<QStringList>("computers");
        QTest::addColumn<bool>("releaseAfterFirst");
        QTest::addColumn<QStringList>("stored");
        const QStringList before{name(1), name(1), name(2), name(2), name(3), name(3)};
        QTest::newRow("lock over the whole run") << QStringList{name(1)} << false << before;
        QTest::newRow("lock over the first computer")
            << QStringList{name(1), name(2)} << true << QStringList{name(2), name(2)};
    }
    void firstComputerNotStoredKeepsPreviousRows() {
        QFETCH(QStringList, computers);
        QFETCH(bool, releaseAfterFirst);
        QFETCH(QStringList, stored);
        InventoryWindow* w = openWindow(QStringLiteral("FullInvSoftReg"));
        runOver(w, {name(1), name(2), name(3)});
        QCOMPARE(servers("SoftwareReg").size(), 6);

        db::LocalDatabase::setBusyTimeoutMs(0);
        OtherProgram other(m_fx->folder().file("Inventory/Inventory.sqlite"));
        const auto activity = InventoryTestBase::recordStatus(w);
        // The server's name in panel 2 comes once the computer's table is open and cleared.
        connect(activity->listModel(), &QAbstractItemModel::rowsInserted, w, [&] {
            const QString text = InventoryTestBase::shown(activity.get()).constLast();
            if (text == name(1)) QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
            if (text == QLatin1String("database is locked") && releaseAfterFirst)
                other.exec(QStringLiteral("ROLLBACK"));
        });
        runOver(w, computers);
        other.exec(QStringLiteral("ROLLBACK"));
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QCOMPARE(shown.count("database is locked"), 1);
        QCOMPARE(shown.count("Completed"), computers.size() - 1);
        QCOMPARE(servers("SoftwareReg"), stored);
    }

    // Another program holds the write lock over one computer in the middle of a run, in each
    // kind of run and with either log: that computer is not stored, the next one's texts
    // replace what panel 4 said of it, and the run's end says it instead of "Inventory
    // completed". Its log (its own, or the run's) ends its lines with one that says it was not
    // stored and why, in the shape of the kind's marker lines, and "View" shows that line as a
    // row of the page; every other line and every other computer's log is as a clean run
    // writes it.
    void lockOverOneComputerIsSaidAtTheRunEnd_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("logWord");
        QTest::addColumn<int>("rowsPerComputer");
        QTest::addColumn<int>("valuesPerLine");
        QTest::addColumn<bool>("trailingBlank");
        QTest::addColumn<bool>("oneFile");
        for (const bool oneFile : {true, false}) {
            const char* log = oneFile ? "run-wide log" : "own logs";
            QTest::addRow("installer products, pumping, %s", log)
                << "FullInvSoft"
                << "Software"
                << "Softwares" << kProducts << 4 << true << oneFile;
            QTest::addRow("uninstall entries, %s", log) << "FullInvSoftReg"
                                                        << "SoftwareReg"
                                                        << "SoftRegs" << 2 << 5 << false << oneFile;
            QTest::addRow("operating system, %s", log)
                << "FullInvOS"
                << "OperatingSystem"
                << "OperatingSystems" << 1 << 11 << false << oneFile;
        }
    }
    void lockOverOneComputerIsSaidAtTheRunEnd() {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, logWord);
        QFETCH(int, rowsPerComputer);
        QFETCH(int, valuesPerLine);
        QFETCH(bool, trailingBlank);
        QFETCH(bool, oneFile);
        db::LocalDatabase::setBusyTimeoutMs(0);
        InventoryWindow* w = openWindow(window);
        w->checkOneFile()->setChecked(oneFile);
        OtherProgram other(m_fx->folder().file("Inventory/Inventory.sqlite"));
        const auto activity = InventoryTestBase::recordStatus(w);
        const auto lockAtSecond =
            connect(activity->listModel(), &QAbstractItemModel::rowsInserted, w, [&] {
                const QString text = InventoryTestBase::shown(activity.get()).constLast();
                if (text == name(2)) QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
                if (text == QLatin1String("database is locked"))
                    other.exec(QStringLiteral("ROLLBACK"));
            });
        runOver(w, {name(1), name(2), name(3)});
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QCOMPARE(shown.count("database is locked"), 1);
        QCOMPARE(shown.count("Completed"), 2);
        QVERIFY2(!shown.contains("Inventory completed"), qPrintable(shown.join('|')));
        QCOMPARE(InventoryTestBase::panel(w, 4),
                 QStringLiteral("1 computer not stored: database is locked"));
        QCOMPARE(InventoryTestBase::panel(w, 1), QStringLiteral("Disconnected"));
        QStringList stored = QStringList(rowsPerComputer, name(1));
        stored += QStringList(rowsPerComputer, name(3));
        QCOMPARE(servers(table), stored);

        const QMap<QString, QByteArray> lossy = logs(table);
        const QString lostLog =
            oneFile ? "Global" + logWord + ".log" : name(2) + "-12112011" + logWord + ".log";
        const QStringList notStored = QStringList(valuesPerLine - 1, QStringLiteral("Not_Stored"))
                                      << QStringLiteral("database_is_locked");
        QStringList cells = QStringList{"12/11/2011", "14:05:09", "LAB", name(2)} + notStored;
        m_fx->dialogs().fileAnswers << m_fx->folder().file("Inventory/" + table + "/" + lostLog);
        w->cmdExportIE()->click();
        const QString page = lostLog.chopped(4) + ".htm";
        if (trailingBlank) cells << QStringLiteral(" Empty ");
        QVERIFY2(
            pageRows(m_fx->folder().readFile("Inventory/" + table + "/" + page)).contains(cells),
            qPrintable(cells.join('|')));

        // The next run that loses nothing ends as it always did.
        QObject::disconnect(lockAtSecond);
        runOver(w, {name(1), name(2), name(3)});
        QVERIFY(!InventoryTestBase::panel(w, 4).contains("not stored"));
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
        QMap<QString, QByteArray> expected = logs(table);
        QByteArray& lost = expected[lostLog];
        const QByteArray line =
            invtest::logLines(name(2), {notStored}, trailingBlank ? " \r\n" : "\r\n");
        const QByteArray lastOfLost = " " + name(2).toLatin1() + " ";
        const qsizetype at = lost.indexOf("\r\n", lost.lastIndexOf(lastOfLost)) + 2;
        QVERIFY(at > 1);
        lost.insert(at, line);
        QCOMPARE(lossy, expected);
    }

    // A close held while a computer's rows wait for another program's lock: that computer is not
    // stored, the run ends there and the window closes; the run's log keeps its lines and says
    // after them that it was not stored, and why.
    void closeDuringALockWaitIsSaidInTheLog() {
        QPointer<InventoryWindow> w = openWindow(QStringLiteral("FullInvOS"));
        runOver(w, {name(3)});
        w->list()->clear(); // the next row shown is the first computer's
        db::LocalDatabase::setBusyTimeoutMs(300);
        OtherProgram other(m_fx->folder().file("Inventory/Inventory.sqlite"));
        bool asked = false;
        bool refused = false;
        TurnCounter counter;
        counter.onTurn = [&](int turn) {
            if (turn == 1) QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
            // The first computer is collected: from here its rows only wait for the lock, and
            // the close is held over that wait, whatever its length.
            if (asked || !w || w->list()->count() == 0) return;
            asked = true;
            refused = !w->close();
        };
        counter.start();
        runOver(w, {name(1), name(2)});
        other.exec(QStringLiteral("ROLLBACK"));
        QVERIFY(refused);
        QVERIFY(!w || !w->isLoaded());
        QCOMPARE(servers("OperatingSystem"), QStringList{name(3)}); // the run before
        const QList<QByteArray> lines =
            m_fx->folder()
                .readFile("Inventory/OperatingSystem/GlobalOperatingSystems.log")
                .split('\n');
        QCOMPARE(lines.size(), 3); // the computer's line, the one that says, the end
        QVERIFY(lines[0].contains(" " + name(1).toLatin1() + " "));
        QCOMPARE(lines[1] + '\n',
                 invtest::logLines(name(1), {QStringList(10, QStringLiteral("Not_Stored"))
                                             << QStringLiteral("database_is_locked")}));
    }

    // The first computer's table cannot be opened at all (the database is not there as the run
    // starts, and back as the first computer is collected): that computer is lost, and the next
    // one empties the table with its own rows, so the previous run's rows do not mix in.
    void tableNotOpenedForTheFirstComputerOnly() {
        InventoryWindow* w = openWindow(QStringLiteral("FullInvSoftReg"));
        runOver(w, {name(1), name(2), name(3)});
        QCOMPARE(servers("SoftwareReg").size(), 6);
        const QString file = m_fx->folder().file("Inventory/Inventory.sqlite");
        const QString aside = file + QStringLiteral(".aside");
        QVERIFY(QFile::rename(file, aside));
        const auto activity = InventoryTestBase::recordStatus(w);
        connect(activity->listModel(), &QAbstractItemModel::rowsInserted, w, [&] {
            if (InventoryTestBase::shown(activity.get()).constLast() == name(1))
                QVERIFY(QFile::rename(aside, file));
        });
        runOver(w, {name(1), name(2)});
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QCOMPARE(shown.count("No database to clean..."), 1);
        QVERIFY2(shown.contains("No database to clean... (No such file or directory)"),
                 qPrintable(shown.join('|')));
        QCOMPARE(shown.count("Completed"), 1);
        QCOMPARE(InventoryTestBase::panel(w, 4),
                 QStringLiteral("1 computer not stored: No such file or directory"));
        QCOMPARE(servers("SoftwareReg"), (QStringList{name(2), name(2)}));
    }

    // While the computer's rows wait for another program's lock, the console keeps turning its
    // event loop: the other program here lets go only at a turn taken in that wait, and the
    // computer is then stored as if nobody had held the file.
    void lockWaitLetsTheConsolePaint() {
        InventoryWindow* w = openWindow(QStringLiteral("FullInvOS"));
        db::LocalDatabase::setBusyTimeoutMs(60 * 1000); // ends a wait that never turns
        OtherProgram other(m_fx->folder().file("Inventory/Inventory.sqlite"));
        bool released = false;
        TurnCounter counter;
        counter.onTurn = [&](int turn) {
            if (turn == 1) QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
            // A turn the console takes while its rows wait for the lock lets the lock go.
            if (!released && db::LocalDatabase::waitingForALock())
                released = other.exec(QStringLiteral("ROLLBACK"));
        };
        counter.start();
        const auto activity = InventoryTestBase::recordStatus(w);
        runOver(w, {name(2)});
        QVERIFY(released);
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QVERIFY2(shown.contains("Completed"), qPrintable(shown.join('|')));
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(servers("OperatingSystem"), QStringList{name(2)});
    }

    // After a run the database file alone, copied without its log, holds every computer stored,
    // though another connection (a viewer) has it open throughout. A reader that keeps an older
    // snapshot meanwhile leaves the log unfolded: the run says so instead of "Inventory
    // completed".
    void runEndFoldsLogIntoFile_data() {
        QTest::addColumn<bool>("oldSnapshot");
        QTest::newRow("another connection open") << false;
        QTest::newRow("a reader on an older snapshot") << true;
    }
    void runEndFoldsLogIntoFile() {
        QFETCH(bool, oldSnapshot);
        db::LocalDatabase::setBusyTimeoutMs(0);
        InventoryWindow* w = openWindow(QStringLiteral("FullInvSoftReg"));
        const QString file = m_fx->folder().file("Inventory/Inventory.sqlite");
        OtherProgram other(file);
        if (oldSnapshot)
            QVERIFY(other.exec(QStringLiteral("BEGIN")) &&
                    other.exec(QStringLiteral("SELECT count(*) FROM SoftwareReg")));
        const auto activity = InventoryTestBase::recordStatus(w);
        runOver(w, {name(1), name(2), name(3)});
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QCOMPARE(shown.count("Completed"), 3);
        QCOMPARE(servers("SoftwareReg").size(), 6);
        if (oldSnapshot) {
            QCOMPARE(InventoryTestBase::panel(w, 4), QStringLiteral("database is locked"));
            QVERIFY(!shown.contains("Inventory completed"));
            other.exec(QStringLiteral("ROLLBACK"));
        } else {
            QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
            QCOMPARE(rowsInCopyOfFileAlone(file, "SoftwareReg"), 6);
        }
    }

    // A child process inventories into the folder and is killed in the middle of its run. What
    // the console does when it starts folds the log the kill left into the file: the file
    // alone then passes the integrity check and holds every computer the child had finished.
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
        // However long the machine takes to start the child and to inventory the computers:
        // the wait ends with the fifth line or with the child.
        QStringList finished;
        while (finished.size() < 5 && child.waitForReadyRead(-1)) {
            while (child.canReadLine())
                finished << QString::fromLatin1(child.readLine()).trimmed();
        }
        QVERIFY(finished.size() >= 5);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QString file = m_fx->folder().file("Inventory/Inventory.sqlite");
        QCOMPARE(db::LocalDatabase::foldLeftoverLogs(m_fx->folder().path()), QStringList());
        QTemporaryDir dir;
        const QString copy = dir.filePath("Inventory.sqlite");
        QVERIFY(QFile::copy(file, copy));
        db::LocalDatabase base;
        base.open(copy);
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
