// The software inventories in SQL Server, against the private server: the decision a listing
// gets for each computer (word, tick, the computer's row, the dialog's texts), the temp rows
// of a run, the purge and the mark of each completed computer only, names matched exactly
// without regard to case, failed logins and a temp table lacking a column.
#include "InventoryTestBase.h"
#include "SqlInventoryTest.h"

#include "consoles/ConsoleHelpers.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "platform/db/SqlServer.h"
#include "ui/EventTurn.h"

#include <QCloseEvent>
#include <QDirIterator>
#include <QScopeGuard>
#include <QtTest>

#include <optional>

using inventory::FullInvSoft;
using inventory::FullInvSoftReg;
using Rows = QList<QStringList>;
using namespace sqlinv;

namespace {

const QString kUninstall =
    QStringLiteral("Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall");

QString product(const QString& caption) {
    return QStringLiteral(R"({"Caption": "%1", "Version": "1.0", "Vendor": "Acme, Inc.",
                              "Description": "D", "InstallDate": "20111201"})")
        .arg(caption);
}

// A reachable computer with its products (installer) and uninstall subkeys (registry).
QString computer(const QString& name, const QStringList& products, const QStringList& subkeys,
                 const QString& faults = {}) {
    QStringList keys;
    for (const QString& k : subkeys)
        keys << QStringLiteral(R"("%1\\%2": {"values": {
                                   "DisplayName": {"type": "REG_SZ", "data": "%2 app"},
                                   "Publisher": {"type": "REG_SZ", "data": "O'Neil, Ltd"}}})")
                    .arg(kUninstall, k);
    if (subkeys.isEmpty() && faults.isEmpty())
        keys << QStringLiteral(R"("%1": {})").arg(kUninstall);
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "accounts": %2,
      "wmi": {"root\\cimv2": {"Win32_Product": [%3]}, "root\\default": {}},
      "registry": {"HKLM": {%4}}, "faults": [%5]})")
        .arg(name, InventoryTestBase::accounts(), products.join(QLatin1Char(',')),
             keys.join(QLatin1Char(',')), faults);
}

// SRV01 complete (two items); SRV02 does not answer; SRV03 has nothing (no products; the
// registry's uninstall key fails to enumerate). The odd names each have one item.
QByteArray fixtureNetwork() {
    QStringList computers{
        computer("SRV01", {product("Tool A"), product("Tool B")}, {"KeyA", "KeyB"}),
        InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", {}, {}, R"({"class": "StdRegProv", "at": "method", "method": "EnumKey",
                                     "error": -2147217407, "description": "Provider failure"})"),
    };
    for (const char* n : {"O'Brien-PC", "WS%", "WS_1", "WS*", "ws01"})
        computers << computer(QLatin1String(n), {product("P")}, {"K"});
    return InventoryTestBase::network(computers);
}

const QString kMsi = QStringLiteral("Inv_Softwares_Msi");

void seedComputer(const QString& name, const QVariant& date, bool flag = true) {
    sqltest::exec(sqltest::kComputers,
                  "INSERT INTO computer_inv (Domains, Computer, Inv_Softwares_Msi, "
                  "Inv_Softwares_Msi_Insert_Date) VALUES (?, ?, ?, ?)",
                  {"OLD", name, flag, date});
}

void seedSoftware(const QString& name) {
    sqltest::exec(sqltest::kInventories,
                  "INSERT INTO Software (Domain, Computer, Software) VALUES ('LAB', ?, 'old')",
                  {name});
}

// A complete computer's temp rows, under the name the run gave it: SRV01's two products, the
// one product of the others.
Rows itemsOf(const QString& name) {
    const QStringList rest{"1.0", "Acme/_Inc.", "D", "20111201"};
    if (name.compare("SRV01", Qt::CaseInsensitive) != 0)
        return {itemRow(name, QStringList{"P"} + rest)};
    return {itemRow(name, QStringList{"Tool_A"} + rest),
            itemRow(name, QStringList{"Tool_B"} + rest)};
}

// The computers database refuses every login while one lives. The sessions kept are cut too,
// so the next call has to log in.
struct ComputersRefused {
    ComputersRefused() {
        sqltest::exec(sqltest::kInventories,
                      "ALTER DATABASE \"Vastelin_computers\" CONNECTION LIMIT 0");
        sqltest::exec(sqltest::kInventories,
                      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                      "WHERE datname = 'Vastelin_computers'");
    }
    ~ComputersRefused() {
        sqltest::exec(sqltest::kInventories,
                      "ALTER DATABASE \"Vastelin_computers\" CONNECTION LIMIT -1");
    }
    ComputersRefused(const ComputersRefused&) = delete;
    ComputersRefused& operator=(const ComputersRefused&) = delete;
};

QStringList softwareComputers() {
    QStringList out;
    for (const QStringList& r :
         sqltest::rows(sqltest::kInventories, "SELECT Computer FROM Software ORDER BY Computer"))
        out << r.value(0);
    return out;
}

} // namespace

class TestSqlInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvSoft> m_w;
    QPointer<FakeDiscoveryDialog> m_browser;
    const db::SqlServerLimits m_limits = db::sqlServerLimits();

    // Every text written anywhere a user or a file can see during the test.
    QStringList visibleTexts(inventory::InventoryWindow* w, const FakeDiscoveryDialog* d) {
        QStringList out = d->labelHistory;
        out << d->StrCurrentSQLEntryBrowserInf << w->progressLabel()->text();
        for (int i = 1; i <= 4; ++i)
            out << InventoryTestBase::panel(w, i);
        QDirIterator it(m_fx->folder().file("Inventory"), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String(".sqlite")))
                out << QString::fromUtf8(
                    m_fx->folder().readFile(QDir(m_fx->folder().file(".")).relativeFilePath(path)));
        }
        return out;
    }

    // Each computer's lines in the run-wide log, in the run's order, "!" after the one that says
    // the computer was not stored on SQL Server; that line gives `why` (in the log's spelling).
    QStringList sqlLogOrder(const QString& why) {
        const QString word = "Not_Stored_On_SQL_Server";
        const QString field = consoles::safeLogField(why);
        const QStringList lines =
            QString::fromUtf8(m_fx->folder().readFile("Inventory/Software/GlobalSoftwares.log"))
                .split("\r\n", Qt::SkipEmptyParts);
        QStringList order;
        for (const QString& line : lines) {
            const QStringList cells = line.split(' ');
            if (!cells.contains(word)) {
                order << cells.value(3);
                continue;
            }
            order << cells.value(3) + "!";
            if (cells.mid(4) != QStringList{word, word, word, field, ""})
                order << "wrong line: " + line;
        }
        return order;
    }

    // The run's end in panel 4: "<n> computer(s) not stored on SQL Server: <reason>", on one
    // line; returns the reason.
    static QString notStoredOnSqlServer(inventory::InventoryWindow* w, int computers) {
        const QString end = InventoryTestBase::panel(w, 4);
        const QString said = QStringLiteral("%1 %2 not stored on SQL Server: ")
                                 .arg(computers)
                                 .arg(computers == 1 ? "computer" : "computers");
        if (!end.startsWith(said) || end.contains('\n') || end.contains('\r')) {
            qWarning("panel 4: %s", qPrintable(end));
            return {};
        }
        return end.mid(said.size());
    }

private slots:
    void initTestCase() {
        registerFakeDialog<fakes::FullInvSoft_Browser>();
        registerFakeDialog<fakes::FullInvSoft_IPBrowser>();
        registerFakeDialog<fakes::FullInvSoftReg_Browser>();
        registerFakeDialog<fakes::FullInvSoftReg_IPbrowser>();
    }
    void init() {
        SQLTEST_START_OR_SKIP();
        sqltest::clear();
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
        m_browser = openLoggedIn<fakes::FullInvSoft_Browser>();
    }
    void cleanup() {
        m_fx.reset();
        db::setSqlServerLimits(m_limits);
    }

    // --- The decision at listing --------------------------------------------------------

    void decision_data() {
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QVariant>("stored"); // invalid: no row; null: this kind's date empty
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<Rows>("after");
        const QVariant none;
        const QVariant empty = QVariant(QMetaType(QMetaType::QDateTime));
        const Rows requested{{"OLD", "SRV01", "0", kNever}};
        auto kept = [](const char* date) {
            return Rows{{"OLD", "SRV01", "1", QLatin1String(date)}};
        };
        QTest::newRow("no row") << "7" << none << "First_Request" << true
                                << Rows{{"LAB", "SRV01", "0", kNever}};
        QTest::newRow("never inventoried")
            << "7" << QVariant(at("1900-01-01 00:00:00")) << "First_Request" << true << requested;
        QTest::newRow("T=7, 8 days") << "7" << QVariant(at("2011-12-03 10:00:00"))
                                     << "Update_Requested" << true << requested;
        QTest::newRow("T=7, 6 days") << "7" << QVariant(at("2011-12-05 10:00:00")) << "Up_To_Date"
                                     << false << kept("2011-12-05 10:00:00");
        QTest::newRow("T=7, 7 days") << "7" << QVariant(at("2011-12-04 23:00:00")) << "Up_To_Date"
                                     << false << kept("2011-12-04 23:00:00");
        QTest::newRow("T=0, 23:59 yesterday") << "0" << QVariant(at("2011-12-10 23:59:00"))
                                              << "Update_Requested" << true << requested;
        QTest::newRow("T=0, 00:01 today") << "0" << QVariant(at("2011-12-11 00:01:00"))
                                          << "Up_To_Date" << false << kept("2011-12-11 00:01:00");
        QTest::newRow("T blank-padded") << " 30 " << QVariant(at("2011-11-20 10:00:00"))
                                        << "Up_To_Date" << false << kept("2011-11-20 10:00:00");
        QTest::newRow("a future date is not due")
            << "7" << QVariant(at("2012-01-01 00:00:00")) << "Up_To_Date" << false
            << kept("2012-01-01 00:00:00");
        QTest::newRow("this kind never ran")
            << "7" << empty << "Update_Requested" << true << requested;
        // "abc" keeps the 7 of the listing before: 6 days is up to date.
        QTest::newRow("threshold not a number")
            << "abc" << QVariant(at("2011-12-05 10:00:00")) << "Up_To_Date" << false
            << kept("2011-12-05 10:00:00");
    }
    void decision() {
        QFETCH(QString, elapsed);
        QFETCH(QVariant, stored);
        QFETCH(QString, word);
        QFETCH(bool, ticked);
        QFETCH(Rows, after);
        if (stored.isValid()) seedComputer("SRV01", stored);
        if (elapsed == "abc") {
            listComputer(m_w, m_browser, "SRVX"); // the 7 before
            sqltest::exec(sqltest::kComputers, "DELETE FROM computer_inv WHERE Computer = 'SRVX'");
        }
        m_browser->elapsed = elapsed;
        m_w->SQLSelectAction = false;
        m_browser->CurrentSQLEntryBrowser = !ticked;
        listComputer(m_w, m_browser, "SRV01");

        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, word);
        QCOMPARE(m_browser->CurrentSQLEntryBrowser, ticked);
        QCOMPARE(computerMarks(kMsi), after);
        QVERIFY(m_w->SQLSelectAction);
        QStringList labels{"Opening Computers Database...",
                           stored.isValid() ? "Found Record(s)..." : "No Current Record...",
                           "Checking Computers Database State...", "Searching for SRV01..."};
        if (!stored.isValid()) labels << "Adding Record SRV01...";
        labels << "Closing Computers Database..."
               << "";
        QCOMPARE(m_browser->labelHistory, labels);
        QVERIFY(m_browser->labelInfo().isEmpty());
    }

    // --- Listing, run, purge and mark -----------------------------------------------------

    void purgeWaitsForTheCompletedRun_data() {
        QTest::addColumn<int>("deleteEntries");
        QTest::newRow("Delete When Updated") << 1;
        QTest::newRow("rows kept") << 0;
    }
    void purgeWaitsForTheCompletedRun() {
        QFETCH(int, deleteEntries);
        m_browser->deleteEntries = deleteEntries;
        for (const char* name : {"SRV01", "SRV02", "SRV03"})
            seedSoftware(QLatin1String(name));
        for (const char* name : {"SRV01", "SRV02", "SRV03"})
            listComputer(m_w, m_browser, QLatin1String(name));
        // A listing alone deletes nothing.
        QCOMPARE(softwareComputers(), (QStringList{"SRV01", "SRV02", "SRV03"}));

        m_browser->labelHistory.clear();
        m_browser->inventorySelected();

        // Only the completed computer is purged and marked.
        const QStringList left =
            deleteEntries ? QStringList{"SRV02", "SRV03"} : QStringList{"SRV01", "SRV02", "SRV03"};
        QCOMPARE(softwareComputers(), left);
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "SRV01", "1", kNow},
                                            {"LAB", "SRV02", "0", kNever},
                                            {"LAB", "SRV03", "0", kNever}}));
        // Item rows carry the date; the markers none, and name their computer.
        QCOMPARE(
            tableRows("SoftwareTemp"),
            (Rows{{"2011-12-11", "LAB", "SRV01", "Tool_A", "1.0", "Acme/_Inc.", "D", "20111201"},
                  {"2011-12-11", "LAB", "SRV01", "Tool_B", "1.0", "Acme/_Inc.", "D", "20111201"},
                  {"<NULL>", "LAB", "SRV02", "No_Access", "No_Access", "No_Access", "No_Access",
                   "No_Access"},
                  {"<NULL>", "LAB", "SRV03", "No_Software_Info", "No_Software_Info",
                   "No_Software_Info", "No_Software_Info", "No_Software_Info"}}));
        QStringList expected{"Searching for SRV01..."};
        if (deleteEntries)
            expected << "Opening Inventories Database..."
                     << "Found Record(s)..."
                     << "Deleting Record(s)..."
                     << "Closing Inventories Database..."
                     << "";
        expected << "Closing Computers Database..."
                 << "";
        QCOMPARE(m_browser->labelHistory, expected);

        // The next listing finds it up to date; the others are still requested.
        listComputer(m_w, m_browser, "SRV01");
        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("Up_To_Date"));
        listComputer(m_w, m_browser, "SRV02");
        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("First_Request"));
    }

    void namesMatchExactlyWithoutCase() {
        m_browser->deleteEntries = 1;
        for (const char* name : {"OBrien-PC", "WSX1"})
            seedComputer(QLatin1String(name), at("2011-12-10 10:00:00"));
        seedComputer("WS01", at("2011-12-01 10:00:00")); // due
        for (const char* name : {"OBrien-PC", "WSX1", "WS01", "WS%", "WS_1"})
            seedSoftware(QLatin1String(name));
        const QStringList odd{"O'Brien-PC", "WS%", "WS_1", "WS*", "ws01"};
        for (const QString& name : odd)
            listComputer(m_w, m_browser, name);
        QCOMPARE(m_browser->rows.size(), 5);
        m_browser->inventorySelected();

        // (The server sorts bytewise.)
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "O'Brien-PC", "1", kNow},
                                            {"OLD", "OBrien-PC", "1", "2011-12-10 10:00:00"},
                                            {"LAB", "WS%", "1", kNow},
                                            {"LAB", "WS*", "1", kNow},
                                            {"LAB", "WS01", "1", kNow}, // one computer with ws01
                                            {"OLD", "WSX1", "1", "2011-12-10 10:00:00"},
                                            {"LAB", "WS_1", "1", kNow}}));
        QCOMPARE(softwareComputers(), (QStringList{"OBrien-PC", "WSX1"}));
    }

    void severalRowsOfOneNameAreOneComputer() {
        seedComputer("SRV01", at("2011-12-10 10:00:00"));
        seedComputer("srv01", QVariant(QMetaType(QMetaType::QDateTime)));
        listComputer(m_w, m_browser, "SRV01");
        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("Update_Requested"));
        m_browser->inventorySelected();
        QCOMPARE(computerMarks(kMsi),
                 (Rows{{"LAB", "SRV01", "1", kNow}, {"LAB", "srv01", "1", kNow}}));
    }

    void scannerNamesByLookupOrAddress() {
        ui::Forms::unloadAll();
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
        FakeDiscoveryDialog* scanner = openLoggedIn<fakes::FullInvSoft_IPBrowser>();
        scanner->hostNames.insert("127.0.10.1", "srv01.lab");
        m_w->StrComputers_Computer = "SRV09"; // a previous responder's name
        for (const char* address : {"127.0.10.1", "127.0.10.7"}) {
            scanner->StrServer = QLatin1String(address);
            m_w->Connect_Computers();
        }
        QCOMPARE(computerMarks(kMsi),
                 (Rows{{"LAB", "127.0.10.7", "0", kNever}, {"LAB", "srv01", "0", kNever}}));
    }

    // --- Both kinds over the three computers ------------------------------------------------

    void kinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tempRows");
        // SRV03 has no products; its uninstall key fails to enumerate (the registry's marker
        // row is written, but the computer is not complete).
        QTest::newRow("installer products") << "FullInvSoft" << 4;
        QTest::newRow("registry") << "FullInvSoftReg" << 4;
    }
    void kinds() {
        QFETCH(QString, kind);
        QFETCH(int, tempRows);
        inventory::InventoryWindow* w = m_w;
        FakeDiscoveryDialog* browser = m_browser;
        const char* flag = "Inv_Softwares_Msi";
        QString temp = "SoftwareTemp";
        if (kind == "FullInvSoftReg") {
            w = ui::Forms::open<FullInvSoftReg>();
            w->panel()->comboDomaine()->setText("LAB");
            browser = openLoggedIn<fakes::FullInvSoftReg_Browser>();
            flag = "Inv_Softwares_Registry";
            temp = "SoftRegTemp";
        }
        for (const char* name : {"SRV01", "SRV02", "SRV03"})
            listComputer(w, browser, QLatin1String(name));
        browser->inventorySelected();
        QCOMPARE(computerMarks(flag), (Rows{{"LAB", "SRV01", "1", kNow},
                                            {"LAB", "SRV02", "0", kNever},
                                            {"LAB", "SRV03", "0", kNever}}));
        QCOMPARE(tableRows(temp).size(), tempRows);
        if (kind == "FullInvSoftReg")
            QCOMPARE(tableRows(temp).first(),
                     (QStringList{"2011-12-11", "LAB", "SRV01", "KeyA", "KeyA_app",
                                  "No_Display_Version", "O'Neil/_Ltd", "No_Install_Date"}));
    }

    // --- Connections ---------------------------------------------------------------------

    void failedLogins_data() { sqltest::failedLogins_data(); }
    void failedLogins() {
        QFETCH(QString, instance);
        QFETCH(QString, user);
        QFETCH(QString, password);
        m_browser->instance = instance;
        if (!user.isEmpty()) m_browser->login = user;
        if (!password.isEmpty()) m_browser->password = password;
        m_browser->CurrentSQLEntryBrowser = true; // a previous computer's tick
        listComputer(m_w, m_browser, "SRV01");
        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("SQL Connection Error"));
        QCOMPARE(m_browser->labelHistory, (QStringList{"Computers Database Connection Error...",
                                                       "Closing Computers Database...", ""}));
        QVERIFY(!m_browser->CurrentSQLEntryBrowser);
        QVERIFY(!m_w->SQLSelectAction);

        m_browser->rows = {{"SRV01", true}};
        m_browser->inventorySelected();
        QCOMPARE(m_fx->rows("Software").size(), 2); // Access and logs as ever
        QVERIFY(tableRows("SoftwareTemp").isEmpty());
        QVERIFY(computerMarks(kMsi).isEmpty());
        for (const QString& text : visibleTexts(m_w, m_browser))
            QVERIFY2(!text.contains(m_browser->password), qPrintable(text));
    }

    // The computers database refuses the mark's connection: the dialog that started the run
    // says so, the computer's rows are taken back with its mark, SQL mode goes off for the rest
    // of the run, and the run's end counts both computers as not stored on SQL Server.
    void markFails_data() {
        QTest::addColumn<bool>("fromScanner");
        QTest::newRow("browser") << false;
        QTest::newRow("scanner") << true;
    }
    void markFails() {
        QFETCH(bool, fromScanner);
        FakeDiscoveryDialog* dialog = m_browser;
        if (fromScanner) {
            ui::Forms::unloadAll();
            m_w = ui::Forms::open<FullInvSoft>();
            m_w->panel()->comboDomaine()->setText("LAB");
            dialog = openLoggedIn<fakes::FullInvSoft_IPBrowser>();
            m_w->blFromAD = true; // a directory listing: names as listed
        }
        for (const char* name : {"SRV01", "ws01"}) {
            dialog->StrServer = QLatin1String(name);
            listComputer(m_w, dialog, QLatin1String(name));
        }
        const ComputersRefused refused;
        dialog->labelHistory.clear();
        dialog->inventorySelected();

        QCOMPARE(dialog->labelHistory,
                 (QStringList{fromScanner ? "Database Connection Parameters Error..."
                                          : "Computers Database Connection Error...",
                              "Closing Computers Database...", ""}));
        QCOMPARE(dialog->StrCurrentSQLEntryBrowserInf, QStringLiteral("SQL Connection Error"));
        QVERIFY(!m_w->SQLSelectAction);
        QVERIFY(tableRows("SoftwareTemp").isEmpty());
        QVERIFY(!notStoredOnSqlServer(m_w, 2).isEmpty());
        QVERIFY(InventoryTestBase::panel(m_w, 3) != QLatin1String("Inventory completed"));
    }

    // A run keeps its sessions from computer to computer and logs them out at its end, the
    // ones the listing left included.
    void aRunLogsOutItsSessions() {
        for (const char* name : {"SRV01", "SRV02", "SRV03"})
            listComputer(m_w, m_browser, QLatin1String(name));
        m_browser->inventorySelected();
        QCOMPARE(computerMarks(kMsi).value(0).value(2), QStringLiteral("1"));
        QTRY_COMPARE(sqltest::sessionsLeft(), 0);
    }

    // --- A server that does not answer in time ---------------------------------------------

    // computer_inv is locked while a computer is listed: the count gives up at its limit and
    // the listing reports a table it cannot open; nothing is decided or changed.
    void listingAgainstALockedTable() {
        seedComputer("SRV01", at("2011-12-01 10:00:00")); // due
        db::setSqlServerLimits({.statementSeconds = 1});
        m_browser->CurrentSQLEntryBrowser = true; // a previous computer's tick
        {
            sqltest::TableLock lock(sqltest::kComputers, "computer_inv");
            listComputer(m_w, m_browser, "SRV01");
        }
        QCOMPARE(m_browser->labelHistory,
                 (QStringList{"Opening Computers Database...", "Computers Database Unreachable...",
                              "Closing Computers Database...", ""}));
        QVERIFY(m_browser->StrCurrentSQLEntryBrowserInf.isEmpty());
        QVERIFY(!m_browser->CurrentSQLEntryBrowser);
        QVERIFY(!m_w->SQLSelectAction);
        QCOMPARE(computerMarks(kMsi), (Rows{{"OLD", "SRV01", "1", "2011-12-01 10:00:00"}}));
    }

    // The request of a due computer changes no row (a trigger skips it): the listing says so.
    void listingSaysARequestThatChangedNoRow() {
        seedComputer("SRV01", at("2011-12-01 10:00:00")); // due
        const auto dropTrigger = qScopeGuard([] {
            sqltest::exec(sqltest::kComputers, "DROP TRIGGER IF EXISTS skip_all ON computer_inv");
            sqltest::exec(sqltest::kComputers, "DROP FUNCTION IF EXISTS skip_all()");
        });
        sqltest::exec(sqltest::kComputers, "CREATE FUNCTION skip_all() RETURNS trigger "
                                           "LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$");
        sqltest::exec(sqltest::kComputers, "CREATE TRIGGER skip_all BEFORE UPDATE ON computer_inv "
                                           "FOR EACH ROW EXECUTE FUNCTION skip_all()");
        listComputer(m_w, m_browser, "SRV01");
        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("Update_Requested"));
        QCOMPARE(m_browser->labelHistory.mid(4),
                 (QStringList{"Computers Error Description computer_inv has no row for SRV01",
                              "Closing Computers Database...", ""}));
        QCOMPARE(computerMarks(kMsi), (Rows{{"OLD", "SRV01", "1", "2011-12-01 10:00:00"}}));
    }

    // A table the run needs is locked: the step that waits on it gives up at its limit as a
    // failed step, and the computer is not marked done.
    void runAgainstALockedTable_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("tempRows");
        QTest::addColumn<QString>("label"); // the first text after "Searching for SRV01..."
        // The temp rows cannot be opened: SQL mode goes off, the dialog says nothing, and the
        // run's end says the computer was not stored there. The mark cannot read its table:
        // the dialog says so and the rows go back with the mark.
        QTest::newRow("temp table") << sqltest::kInventories << "SoftwareTemp" << 0 << "";
        QTest::newRow("computers table")
            << sqltest::kComputers << "computer_inv" << 0 << "Computers Error Description ";
    }
    void runAgainstALockedTable() {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(int, tempRows);
        QFETCH(QString, label);
        listComputer(m_w, m_browser, "SRV01");
        m_browser->labelHistory.clear();
        db::setSqlServerLimits({.statementSeconds = 1});
        {
            sqltest::TableLock lock(qPrintable(database), table);
            m_browser->inventorySelected();
        }
        QVERIFY(!m_w->SQLSelectAction);
        QCOMPARE(tableRows("SoftwareTemp").size(), tempRows);
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "SRV01", "0", kNever}}));
        QVERIFY(notStoredOnSqlServer(m_w, 1).contains("statement timeout"));
        if (label.isEmpty()) {
            QVERIFY(m_browser->labelHistory.isEmpty());
        } else {
            QCOMPARE(m_browser->labelHistory.size(), 4);
            QVERIFY2(m_browser->labelHistory[1].startsWith(label),
                     qPrintable(m_browser->labelHistory[1]));
            QCOMPARE(m_browser->labelHistory.mid(2),
                     (QStringList{"Closing Computers Database...", ""}));
        }
        QCOMPARE(m_fx->rows("Software").size(), 2); // Access and logs as ever
    }

    // The temp table cannot be used as the run starts (another session holds it locked, or it
    // was renamed): no computer of the run reaches it or is marked, and the run ends saying so
    // with the server's reason, never "Inventory completed". The inventory database and the
    // logs keep every computer as ever, and each computer's lines in the log end with one that
    // says it was not stored on SQL Server, and why.
    void tempTableUnusableAtTheRunStart_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("reason"); // in the server's words
        QTest::newRow("locked by another session") << true << "statement timeout";
        QTest::newRow("renamed") << false << "does not exist";
    }
    void tempTableUnusableAtTheRunStart() {
        QFETCH(bool, locked);
        QFETCH(QString, reason);
        for (const char* name : {"SRV01", "SRV02", "SRV03"})
            listComputer(m_w, m_browser, QLatin1String(name));
        const Rows requested = computerMarks(kMsi);
        db::setSqlServerLimits({.statementSeconds = 1});
        const auto activity = InventoryTestBase::recordStatus(m_w);
        if (locked) {
            sqltest::TableLock lock(sqltest::kInventories, "SoftwareTemp");
            m_browser->inventorySelected();
        } else {
            sqltest::exec(sqltest::kInventories,
                          "ALTER TABLE SoftwareTemp RENAME TO SoftwareAside");
            const auto back = qScopeGuard([] {
                sqltest::exec(sqltest::kInventories,
                              "ALTER TABLE SoftwareAside RENAME TO SoftwareTemp");
            });
            m_browser->inventorySelected();
        }
        const QString end = InventoryTestBase::panel(m_w, 4);
        const QString said = "3 computers not stored on SQL Server: ";
        QVERIFY2(end.startsWith(said) && end.contains(reason), qPrintable(end));
        QVERIFY(!InventoryTestBase::shown(activity.get()).contains("Inventory completed"));
        QVERIFY(tableRows("SoftwareTemp").isEmpty());
        QCOMPARE(computerMarks(kMsi), requested);
        QCOMPARE(m_fx->rows("Software").size(), 4); // two products and the two markers

        QVERIFY2(consoles::safeLogField(end.mid(said.size()))
                     .contains(QString(reason).replace(' ', '_')),
                 qPrintable(end));
        QCOMPARE(sqlLogOrder(end.mid(said.size())),
                 (QStringList{"SRV01", "SRV01", "SRV01!", "SRV02", "SRV02!", "SRV03", "SRV03!"}));
    }

    void tempTableWithoutAColumn() {
        sqltest::exec(sqltest::kInventories, "ALTER TABLE SoftRegTemp DROP COLUMN Publisher");
        const auto restore = qScopeGuard([] {
            sqltest::exec(sqltest::kInventories,
                          "ALTER TABLE SoftRegTemp DROP COLUMN Install_Date");
            sqltest::exec(sqltest::kInventories,
                          "ALTER TABLE SoftRegTemp ADD COLUMN Publisher text");
            sqltest::exec(sqltest::kInventories,
                          "ALTER TABLE SoftRegTemp ADD COLUMN Install_Date text");
        });
        auto* w = ui::Forms::open<FullInvSoftReg>();
        w->panel()->comboDomaine()->setText("LAB");
        FakeDiscoveryDialog* browser = openLoggedIn<fakes::FullInvSoftReg_Browser>();
        listComputer(w, browser, "SRV01");
        browser->inventorySelected();
        QCOMPARE(tableRows("SoftRegTemp"), (Rows{{"2011-12-11", "LAB", "SRV01", "KeyA", "KeyA_app",
                                                  "No_Display_Version", "No_Install_Date"},
                                                 {"2011-12-11", "LAB", "SRV01", "KeyB", "KeyB_app",
                                                  "No_Display_Version", "No_Install_Date"}}));
        QCOMPARE(computerMarks("Inv_Softwares_Registry"), (Rows{{"LAB", "SRV01", "1", kNow}}));
    }

    // A complete computer goes in whole or not at all: a row the table refuses, or a table that
    // holds its rows past the statement limit, takes the computer's every row back (an earlier
    // run's rows stay), and it stays requested, said as not stored with the server's reason.
    // The next run stores it whole.
    void aFailedRowTakesTheComputerBack_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a refused row") << "refused"
                                       << "no_tool_b";
        QTest::newRow("a statement timeout") << "timeout"
                                             << "statement timeout";
    }
    void aFailedRowTakesTheComputerBack() {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        sqltest::exec(sqltest::kInventories,
                      "INSERT INTO SoftwareTemp (Domain, Computer, Software) "
                      "VALUES ('LAB', 'SRV01', 'Earlier')");
        const Rows earlier{
            {"<NULL>", "LAB", "SRV01", "Earlier", "<NULL>", "<NULL>", "<NULL>", "<NULL>"}};
        const auto restore = qScopeGuard([] {
            sqltest::exec(sqltest::kInventories,
                          "ALTER TABLE SoftwareTemp DROP CONSTRAINT IF EXISTS no_tool_b");
        });
        listComputer(m_w, m_browser, "SRV01");
        db::setSqlServerLimits({.statementSeconds = 1});
        if (how == "refused") {
            // The first row goes in before the second is refused.
            sqltest::exec(sqltest::kInventories, "ALTER TABLE SoftwareTemp ADD CONSTRAINT "
                                                 "no_tool_b CHECK (Software <> 'Tool_B')");
            m_browser->inventorySelected();
        } else {
            // Readers pass; rows wait.
            const sqltest::HeldLock lock(sqltest::kInventories,
                                         "LOCK TABLE SoftwareTemp IN SHARE MODE");
            m_browser->inventorySelected();
        }
        QCOMPARE(tableRows("SoftwareTemp"), earlier);
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "SRV01", "0", kNever}}));
        const QString why = notStoredOnSqlServer(m_w, 1);
        QVERIFY2(why.contains(reason), qPrintable(why));
        QCOMPARE(sqlLogOrder(why), (QStringList{"SRV01", "SRV01", "SRV01!"}));
        QVERIFY(InventoryTestBase::panel(m_w, 3) != QLatin1String("Inventory completed"));

        sqltest::exec(sqltest::kInventories, "ALTER TABLE SoftwareTemp DROP CONSTRAINT IF EXISTS "
                                             "no_tool_b");
        m_browser->rows.clear();
        listComputer(m_w, m_browser, "SRV01");
        m_browser->inventorySelected();
        QCOMPARE(tableRows("SoftwareTemp"), earlier + itemsOf("SRV01"));
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "SRV01", "1", kNow}}));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
    }

    // A run adds its rows and deletes none: a computer inventoried again before the job outside
    // moved its rows keeps the earlier run's rows beside the new ones, and rows left without a
    // mark stay too. Its main rows go only at a run it was requested for, with "Delete When
    // Updated" ticked.
    void aRunAddsBesideEarlierRuns_data() {
        QTest::addColumn<int>("deleteEntries");
        QTest::addColumn<bool>("due"); // listed again as due, or ticked by hand up to date
        QTest::newRow("rows kept, due") << 0 << true;
        QTest::newRow("rows kept, ticked by hand") << 0 << false;
        QTest::newRow("Delete When Updated, due") << 1 << true;
        QTest::newRow("Delete When Updated, ticked by hand") << 1 << false;
    }
    void aRunAddsBesideEarlierRuns() {
        QFETCH(int, deleteEntries);
        QFETCH(bool, due);
        m_browser->deleteEntries = deleteEntries;
        seedSoftware("SRV01");
        // Left by a run killed between its rows and its mark, under another case of the name.
        sqltest::exec(sqltest::kInventories, "INSERT INTO SoftwareTemp (Domain, Computer, "
                                             "Software) VALUES ('LAB', 'srv01', 'Left')");
        const Rows left{{"<NULL>", "LAB", "srv01", "Left", "<NULL>", "<NULL>", "<NULL>", "<NULL>"}};

        listComputer(m_w, m_browser, "SRV01");
        m_browser->inventorySelected();
        const Rows first = itemsOf("SRV01");
        QCOMPARE(tableRows("SoftwareTemp", "Computer, Insert_Date, 4"), first + left);
        QCOMPARE(softwareComputers(), deleteEntries ? QStringList{} : QStringList{"SRV01"});

        // The job outside moved the rows; the computer is listed again.
        seedSoftware("SRV01");
        m_browser->rows.clear();
        if (due) Clock::setNow(QDateTime(QDate(2011, 12, 19), QTime(9, 0, 0)));
        listComputer(m_w, m_browser, "SRV01");
        QCOMPARE(m_browser->CurrentSQLEntryBrowser, due);
        m_browser->rows.last().checked = true; // "Select all"
        m_browser->inventorySelected();
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));

        Rows second = itemsOf("SRV01");
        if (due)
            for (QStringList& r : second)
                r[0] = "2011-12-19";
        Rows both = first + second;
        if (!due) // one date: the server orders them by their product
            std::stable_sort(
                both.begin(), both.end(),
                [](const QStringList& a, const QStringList& b) { return a[3] < b[3]; });
        QCOMPARE(tableRows("SoftwareTemp", "Computer, Insert_Date, 4"), both + left);
        QStringList main{"SRV01", "SRV01"};
        if (deleteEntries) main = due ? QStringList{} : QStringList{"SRV01"};
        QCOMPARE(softwareComputers(), main);
        QCOMPARE(computerMarks(kMsi),
                 (Rows{{"LAB", "SRV01", "1", due ? "2011-12-19 09:00:00" : kNow}}));
    }

    // A login with only the rights the README names stores and marks every computer: no DELETE
    // on the temp table, none on the main table unless "Delete When Updated" is ticked.
    void leastRightsLogin_data() {
        QTest::addColumn<int>("deleteEntries");
        QTest::newRow("rows kept") << 0;
        QTest::newRow("Delete When Updated") << 1;
    }
    void leastRightsLogin() {
        QFETCH(int, deleteEntries);
        m_browser->deleteEntries = deleteEntries;
        for (const char* name : {"SRV01", "SRV02"})
            seedSoftware(QLatin1String(name));
        const QString login = sqltest::user();
        const auto grant = [&login](const char* database, const char* table, const char* rights) {
            sqltest::exec(database, QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(table, login));
            if (*rights)
                sqltest::exec(database,
                              QStringLiteral("GRANT %1 ON %2 TO %3").arg(rights, table, login));
        };
        {
            const auto restore = qScopeGuard([&login] {
                sqltest::exec(
                    sqltest::kInventories,
                    QStringLiteral("GRANT ALL ON SoftwareTemp, Software TO %1").arg(login));
                sqltest::exec(sqltest::kComputers,
                              QStringLiteral("GRANT ALL ON computer_inv TO %1").arg(login));
            });
            grant(sqltest::kInventories, "SoftwareTemp", "SELECT, INSERT");
            grant(sqltest::kInventories, "Software", deleteEntries ? "SELECT, DELETE" : "");
            grant(sqltest::kComputers, "computer_inv", "SELECT, INSERT, UPDATE");
            for (const char* name : {"SRV01", "SRV02", "SRV03"})
                listComputer(m_w, m_browser, QLatin1String(name));
            m_browser->inventorySelected();
        }
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        const QStringList mainLeft =
            deleteEntries ? QStringList{"SRV02"} : QStringList{"SRV01", "SRV02"};
        QCOMPARE(softwareComputers(), mainLeft);
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "SRV01", "1", kNow},
                                            {"LAB", "SRV02", "0", kNever},
                                            {"LAB", "SRV03", "0", kNever}}));
        QCOMPARE(tableRows("SoftwareTemp").size(), 4);
    }

    // --- A mark that does not go in ---------------------------------------------------------

    // The mark of one computer is refused (by a trigger, by another session holding its row, or
    // only at its commit): that computer and every later one of the run are not stored on SQL
    // Server, the run's end says how many and why, never "Inventory completed", and each one's
    // log says it. The server keeps a refused computer as the listing left it: requested, its
    // old main rows there, none of this run's rows. Only a refusal at the mark's own commit,
    // the last step, leaves the new rows and the purge without the mark; the run says it all
    // the same.
    void markRefused_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("middle, by a trigger") << "WS_1"
                                              << "trigger"
                                              << "mark refused for WS_1";
        QTest::newRow("last, by a trigger") << "ws01"
                                            << "trigger"
                                            << "mark refused for ws01";
        QTest::newRow("middle, its row held") << "WS_1"
                                              << "row held"
                                              << "statement timeout";
        QTest::newRow("middle, at the commit") << "WS_1"
                                               << "at commit"
                                               << "mark refused for WS_1";
        // Its computer_inv row deleted by another session between the mark's read and its
        // update; a trigger that skips the update.
        QTest::newRow("middle, its row deleted meanwhile") << "WS_1"
                                                           << "row deleted"
                                                           << "computer_inv has no row for WS_1";
        QTest::newRow("middle, skipped by a trigger") << "WS_1"
                                                      << "trigger skips"
                                                      << "computer_inv has no row for WS_1";
    }
    void markRefused() {
        QFETCH(QString, refused);
        QFETCH(QString, how);
        QFETCH(QString, reason);
        const QStringList run{"SRV01", "WS_1", "ws01"};
        m_browser->deleteEntries = 1;
        for (const QString& name : run) {
            seedSoftware(name);
            listComputer(m_w, m_browser, name);
        }
        const auto dropTrigger = qScopeGuard([] {
            sqltest::exec(sqltest::kComputers,
                          "DROP TRIGGER IF EXISTS refuse_mark ON computer_inv");
            sqltest::exec(sqltest::kComputers, "DROP FUNCTION IF EXISTS refuse_mark()");
        });
        sqltest::exec(sqltest::kComputers,
                      "CREATE FUNCTION refuse_mark() RETURNS trigger LANGUAGE plpgsql AS $$ "
                      "BEGIN IF NEW.Inv_Softwares_Msi AND NEW.Computer = TG_ARGV[0] THEN "
                      "IF TG_NARGS > 1 THEN RETURN NULL; END IF; "
                      "RAISE EXCEPTION 'mark refused for %', TG_ARGV[0]; END IF; "
                      "RETURN NEW; END $$");
        if (how == "trigger" || how == "trigger skips")
            sqltest::exec(sqltest::kComputers,
                          QStringLiteral("CREATE TRIGGER refuse_mark BEFORE INSERT OR UPDATE ON "
                                         "computer_inv FOR EACH ROW EXECUTE FUNCTION "
                                         "refuse_mark('%1'%2)")
                              .arg(refused, how == "trigger skips" ? ", 'skip'" : ""));
        if (how == "at commit")
            sqltest::exec(sqltest::kComputers,
                          QStringLiteral("CREATE CONSTRAINT TRIGGER refuse_mark AFTER INSERT OR "
                                         "UPDATE ON computer_inv DEFERRABLE INITIALLY DEFERRED "
                                         "FOR EACH ROW EXECUTE FUNCTION refuse_mark('%1')")
                              .arg(refused));
        if (how == "row held") db::setSqlServerLimits({.statementSeconds = 1});
        const auto activity = InventoryTestBase::recordStatus(m_w);
        m_browser->labelHistory.clear();
        std::optional<sqltest::CommitWhenWaitedOn> deleted;
        {
            std::optional<sqltest::HeldLock> row;
            if (how == "row held")
                row.emplace(sqltest::kComputers,
                            QStringLiteral("SELECT * FROM computer_inv WHERE Computer = '%1' "
                                           "FOR UPDATE")
                                .arg(refused));
            int reads = 0;
            if (how == "row deleted")
                m_browser->onLoginRead = [&] {
                    // Its second login, the mark's: its read still sees the row.
                    if (m_w->StrServer != refused || ++reads != 2) return;
                    deleted.emplace(sqltest::kComputers,
                                    QStringLiteral("DELETE FROM computer_inv WHERE Computer = '%1'")
                                        .arg(refused));
                };
            m_browser->inventorySelected();
            m_browser->onLoginRead = nullptr;
        }
        if (how == "row deleted") QVERIFY(deleted && deleted->committedUnderAWait());

        const qsizetype at = run.indexOf(refused);
        const QString why = notStoredOnSqlServer(m_w, int(run.size() - at));
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY(!InventoryTestBase::shown(activity.get()).contains("Inventory completed"));
        QVERIFY(m_browser->labelHistory.contains("Computers Error Description " + why));
        QStringList order;
        for (qsizetype i = 0; i < run.size(); ++i) {
            order << QStringList(int(itemsOf(run[i]).size()), run[i]);
            if (i >= at) order << run[i] + "!";
        }
        QCOMPARE(sqlLogOrder(why), order);

        // On the server: the computers before it stored, marked and purged; the refused one and
        // those after it as the listing left them.
        const bool atCommit = how == "at commit";
        Rows marks;
        Rows temp;
        QStringList mainRows;
        for (qsizetype i = 0; i < run.size(); ++i) {
            const bool stored = i < at;
            if (stored)
                marks << QStringList{"LAB", run[i], "1", kNow};
            else if (how != "row deleted" || i != at)
                marks << QStringList{"LAB", run[i], "0", kNever};
            if (stored || (atCommit && i == at))
                temp << itemsOf(run[i]);
            else
                mainRows << run[i];
        }
        QCOMPARE(computerMarks(kMsi), marks);
        QCOMPARE(tableRows("SoftwareTemp"), temp);
        QCOMPARE(softwareComputers(), mainRows);
        QCOMPARE(m_fx->rows("Software").size(), 4); // the Access table has every computer
    }

    // The server stops once a computer's rows are in, before its mark: the mark cannot log in.
    // That computer and the next are not stored, and their logs say so.
    void serverStoppedBeforeAMark() {
        const QStringList run{"SRV01", "WS_1", "ws01"};
        for (const QString& name : run)
            listComputer(m_w, m_browser, name);
        db::setSqlServerLimits({.loginSeconds = 1, .statementSeconds = 1});
        std::optional<sqltest::SilentServer> stopped;
        int reads = 0;
        m_browser->onLoginRead = [&] {
            // WS_1's second login: its mark, after its temp rows.
            if (!m_w->isRunning() || m_w->StrServer != "WS_1" || ++reads != 2) return;
            sqltest::exec(sqltest::kComputers,
                          "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE usename = current_user AND application_name <> 'sqltest'");
            stopped.emplace();
        };
        m_browser->inventorySelected();
        m_browser->onLoginRead = nullptr;
        QVERIFY(stopped && stopped->stopped());
        stopped.reset();

        const QString why = notStoredOnSqlServer(m_w, 2);
        QVERIFY(!why.isEmpty());
        QCOMPARE(sqlLogOrder(why),
                 (QStringList{"SRV01", "SRV01", "WS_1", "WS_1!", "ws01", "ws01!"}));
        QCOMPARE(computerMarks(kMsi), (Rows{{"LAB", "SRV01", "1", kNow},
                                            {"LAB", "WS_1", "0", kNever},
                                            {"LAB", "ws01", "0", kNever}}));
        QCOMPARE(tableRows("SoftwareTemp"), itemsOf("SRV01"));
    }

    // The last computer's listing lost SQL Server: the run goes without it, and says so of
    // every computer it inventories, with the listing's reason; so does the next run from the
    // same listing. A run from the window's own button asks nothing of SQL Server.
    void listingLostSqlServer() {
        for (const char* name : {"SRV01", "WS_1"})
            listComputer(m_w, m_browser, QLatin1String(name));
        {
            const ComputersRefused refused;
            listComputer(m_w, m_browser, "ws01");
        }
        QCOMPARE(m_browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("SQL Connection Error"));
        QVERIFY(!m_w->SQLSelectAction);
        m_browser->rows.last().checked = true; // ticked by hand
        const Rows listed = computerMarks(kMsi);

        for (int runs = 1; runs <= 2; ++runs) {
            m_browser->inventorySelected();
            const QString why = notStoredOnSqlServer(m_w, 3);
            QVERIFY2(why.contains("Vastelin_computers") || why.contains("connection"),
                     qPrintable(why));
            QCOMPARE(sqlLogOrder(why),
                     (QStringList{"SRV01", "SRV01", "SRV01!", "WS_1", "WS_1!", "ws01", "ws01!"}));
            QVERIFY(tableRows("SoftwareTemp").isEmpty());
            QCOMPARE(computerMarks(kMsi), listed);
        }

        m_w->panel()->comboServer()->setText("SRV01");
        m_w->cmdConnect()->click();
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
    }

    // The window is closed while the listing's name lookup waits: the decision is dropped with
    // it, and nothing is written to computer_inv.
    void closedDuringTheListingLookup() {
        ui::Forms::unloadAll();
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
        auto* scanner = openLoggedIn<fakes::FullInvSoft_IPBrowser>();
        m_w->blFromIP = true;
        scanner->StrServer = "127.0.0.9";
        scanner->hostNames["127.0.0.9"] = "srv09.lab";
        scanner->duringLookup = [this] {
            QWidget* frame = m_w->parentWidget() ? m_w->parentWidget() : m_w.data();
            QCoreApplication::postEvent(frame, new QCloseEvent);
            ui::EventTurn::turn();
        };
        listComputer(m_w, scanner, "SRV01");
        QVERIFY(!m_w || !m_w->isLoaded());
        QVERIFY(computerMarks(kMsi).isEmpty());
        QVERIFY(!scanner->labelHistory.contains("Searching for srv09..."));
        QTRY_VERIFY(!m_w);
    }
};

QTEST_MAIN(TestSqlInventory)
#include "tst_sqlinventory.moc"
