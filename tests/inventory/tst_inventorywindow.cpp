// The inventory window frame on its two software windows: the table re-created at load (over
// another layout, over a name in other letters), marker rows of every kind, the database
// missing, the chooser, the pages made from both logs, the run-wide log while the run goes,
// server names that are no file names, Disconnect, and what closing and reopening leaves.
#include "InventoryTestBase.h"

#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/InventoryTable.h"
#include "platform/db/InventoryLayout.h"
#include "support/SqliteTextCases.h"

#include "ui/RunPump.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using inventory::FullInvSoft;
using inventory::FullInvSoftReg;
using inventory::InventoryWindow;

// Stands for the inventory chooser that opens the windows.
class AdvancedInventories final : public ui::Form {
    Q_OBJECT
};

namespace {

// SRV01 one product and one uninstall entry; SRV02 does not answer; O'B one product.
QByteArray fixtureNetwork() {
    // The one product has a null InstallDate, which the expected log lines below show as
    // No_Install_Date, and its vendor "Acme Soft, Inc." comes out in logs as "Acme_Soft/_Inc.",
    // with the blank turned to an underscore and the comma to a slash.
    const QString products = QStringLiteral(
        R"({"Win32_Product": [{"Caption": "Acme Backup", "Version": "4.2", "Vendor": "Acme Soft, Inc.",
            "Description": "Backup", "InstallDate": null}]})");
    // The one uninstall key "Acme" has a DisplayName and a Publisher but no DisplayVersion, so
    // registryPage expects "No_Display_Version" in that cell and "Acme" as Soft_Name.
    const QString registry = QStringLiteral(
        R"({"HKLM": {"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme": {"values": {
            "DisplayName": {"type": "REG_SZ", "data": "Acme Backup"},
            "Publisher": {"type": "REG_SZ", "data": "Acme Soft, Inc."}}}}})");
    // The three-argument arg() fills %1, %2 and %3 in a single pass, so a percent sign inside the
    // JSON texts is not substituted again. O'B gets products but no accounts and no registry.
    return InventoryTestBase::network(
        {QStringLiteral(R"({"name": "SRV01", "domain": "LAB", "accounts": %1,
            "wmi": {"root\\cimv2": %2, "root\\default": {}}, "registry": %3})")
             .arg(InventoryTestBase::accounts(), products, registry),
         InventoryTestBase::unreachable("SRV02"),
         QStringLiteral(R"({"name": "%1", "domain": "LAB", "wmi": {"root\\cimv2": %2}})")
             .arg(QStringLiteral("O'B"), products)});
}

// Gives the full column list a re-created table must have, in order: the five shared columns,
// Number first, then the kind's own columns.
QStringList kindColumns(const QString& window) {
    return QStringList{"Number", "Date", "Time", "Domain", "Server"} +
           inventory::findInventoryKind(window)->columnNames();
}

} // namespace

// init and cleanup give every test slot its own fixture and network, so no test sees rows, files
// or logs from another.
class TestInventoryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;

    // Every window opened here runs against domain "LAB", which is why "LAB" is the domain cell in
    // the expected rows, logs and pages unless a test passes its own domain.
    template <class W> W* open() {
        W* w = ui::Forms::open<W>();
        w->panel()->comboDomaine()->setText("LAB");
        return w;
    }
    // Matches case-insensitively but returns the spelling stored in the database, or an empty
    // string when no table matches. That lets a test tell a re-created "Software" from a leftover
    // "software".
    QString tableName(const QString& table) {
        db::LocalDatabase base;
        base.open(m_fx->folder().file("Inventory/Inventory.sqlite"));
        for (const QString& t : base.tables())
            if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
        return {};
    }

    // The page of the software window's run-wide log holding one row.
    QByteArray globalSoftwarePage(const QStringList& row) const {
        // Builds the page expected from GlobalSoftwares.log with exactly one data row. The callers
        // pass nine cells: date, time, domain, server, then the four software cells, with " Empty
        // " last.
        return m_fx->expectedPage("MSI softwares",
                                  {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                                   "<th> Server </th>", "<th> Software </th>", "<th> Version </th>",
                                   "<th> Vendor </th>", "<th> Install_Date </th>"},
                                  "GlobalSoftwares", {row});
    }

private slots:
    // The network must be set before any window opens, because the windows query it while
    // inventorying.
    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
    }
    // Destroying the fixture after each slot keeps the next slot's init from building on state
    // from this one.
    void cleanup() { m_fx.reset(); }

    // The program folder ships every inventory table empty, as its window creates it: the
    // viewer opens each on a fresh folder, and a window's re-creation changes nothing.
    void shippedTablesAreWhatEachWindowCreates() {
        // The shipped database is removed first, so createMissingDatabases has to build it again
        // from the program's own schema.
        const QString path = m_fx->folder().file("Inventory/Inventory.sqlite");
        QVERIFY(QFile::remove(path));
        db::SchemaInstaller::createMissingDatabases(m_fx->folder().path());
        // Opens the file anew on each call, so the reading after each CreateInventoryTable sees
        // that call's table. sqlite_sequence is skipped because SQLite makes it by itself for
        // AUTOINCREMENT tables.
        const auto schema = [&] {
            QMap<QString, QString> out;
            db::LocalDatabase base;
            base.open(path);
            QSqlQuery q(base.database());
            q.exec("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> "
                   "'sqlite_sequence'");
            while (q.next())
                out.insert(q.value(0).toString(), q.value(1).toString());
            return out;
        };
        const QMap<QString, QString> shipped = schema();
        QStringList tables = db::InventoryLayout::tableNames();
        tables.sort();
        // QMap keys come back in ascending order, so sorting the layout's names makes the two
        // lists comparable element by element.
        QCOMPARE(shipped.keys(), tables);
        for (const inventory::InventoryKind& kind : inventory::inventoryKinds()) {
            QVERIFY(tables.contains(kind.folder));
            // Re-creating each kind's table must leave its CREATE statement text unchanged, so a
            // kind's definition and the shipped layout cannot drift apart.
            QVERIFY(inventory::InventoryTable::CreateInventoryTable(kind));
            QCOMPARE(schema().value(kind.folder), shipped.value(kind.folder));
        }
    }

    // Loading drops whatever table holds the kind's name, in any letters, and creates it empty.
    void loadRecreatesTheTable_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("existing");
        // The three rows cover a foreign column layout, the same name in lower case, and the
        // registry kind's name in upper case. Each existing layout has a Server column, so the
        // later INSERT works on all three.
        QTest::newRow("software over another layout")
            << "FullInvSoft"
            << "CREATE TABLE Software (Server TEXT, Size INTEGER)";
        QTest::newRow("software over \"software\"")
            << "FullInvSoft"
            << "CREATE TABLE software (Number INTEGER, Server TEXT)";
        QTest::newRow("registry over \"SOFTWAREREG\"") << "FullInvSoftReg"
                                                       << "CREATE TABLE SOFTWAREREG (Server TEXT)";
    }
    void loadRecreatesTheTable() {
        QFETCH(QString, window);
        QFETCH(QString, existing);
        const QString table = inventory::findInventoryKind(window)->folder;
        m_fx->exec(existing);
        // The 'OLD' row shows that the table was dropped, not merely emptied of matching rows,
        // once the window has loaded.
        m_fx->exec("INSERT INTO " + table + " (Server) VALUES ('OLD')");
        if (window == "FullInvSoft")
            open<FullInvSoft>();
        else
            open<FullInvSoftReg>();
        // Checks the exact spelling, so a table kept under the old "software" or "SOFTWAREREG"
        // name fails here even though SQLite would accept either spelling.
        QCOMPARE(tableName(table), table);
        QCOMPARE(m_fx->columns(table), kindColumns(window));
        QVERIFY(m_fx->rows(table).isEmpty());
        // Only Server is given, so Number is filled by the table. The second insert getting "2"
        // shows that numbering starts again after the re-creation.
        m_fx->exec("INSERT INTO " + table + " (Server) VALUES ('a'), ('B')");
        QCOMPARE(m_fx->rows(table, true).last().value(0), QStringLiteral("2")); // numbered
    }

    // Every kind's marker row: the marker in its text columns, NULL in its double columns.
    void markerRowsOfEveryKind_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("nulls");
        QTest::addColumn<int>("noAccessWords");
        // The columns are the marker count in the row, the number of NULL double cells, and the
        // kind's word count for a no-access log line. These are independent: software stores 5
        // markers but writes 4 No_Access words, as the expected log line in
        // serverNamesThatAreNoFileNames shows.
        QTest::newRow("software") << "FullInvSoft" << 5 << 0 << 4;
        QTest::newRow("registry") << "FullInvSoftReg" << 5 << 0 << 5;
        QTest::newRow("operating system") << "FullInvOS" << 11 << 0 << 11;
        QTest::newRow("hardware") << "FullInvHardware" << 5 << 2 << 7;
        QTest::newRow("disk") << "FullInvDisk" << 5 << 3 << 8;
        QTest::newRow("users") << "FullInvUser" << 4 << 0 << 4;
        QTest::newRow("scheduled jobs") << "FullInvSchedJob" << 8 << 0 << 8;
        QTest::newRow("policy") << "FullInvRSOP" << 4 << 0 << 4;
        QTest::newRow("network configuration") << "FullInvNetworkConf" << 5 << 3 << 5;
    }
    void markerRowsOfEveryKind() {
        QFETCH(QString, window);
        QFETCH(int, marked);
        QFETCH(int, nulls);
        QFETCH(int, noAccessWords);
        const inventory::InventoryKind& kind = *inventory::findInventoryKind(window);
        QVERIFY(inventory::InventoryTable::CreateInventoryTable(kind));
        {
            inventory::InventoryTable table(kind);
            QVERIFY(table.open());
            QVERIFY(table.addMarkerRow("LAB", "SRV02", "No_Access"));
        }
        // Drops the row's first four cells before counting, so only the remaining cells are
        // tallied for markers and "<NULL>".
        const QStringList values = m_fx->rows(kind.folder).value(0).mid(4);
        QCOMPARE(values.count("No_Access"), marked);
        QCOMPARE(values.count("<NULL>"), nulls);
        QCOMPARE(kind.noAccessLogWords, noAccessWords);
    }

    // Names and values from the network reach the table as they are, a leading mark included.
    void rowTextsStoredWhole_data() { sqliteTextCases_data(); }
    // Unlike the logs, which rewrite blanks and commas, the table must keep each text exactly.
    // storedBytes reads the raw bytes of Domain, Server and the kind's first column, and each must
    // equal the value's UTF-8.
    void rowTextsStoredWhole() {
        QFETCH(QString, value);
        const inventory::InventoryKind& kind = *inventory::findInventoryKind("FullInvSoft");
        QVERIFY(inventory::InventoryTable::CreateInventoryTable(kind));
        {
            inventory::InventoryTable table(kind);
            QVERIFY(table.open());
            QVERIFY(table.addRow(value, value, {value}));
        }
        const QString file = m_fx->folder().file("Inventory/Inventory.sqlite");
        const QList<QByteArray> stored =
            storedBytes(file, kind.folder, {"Domain", "Server", kind.columns.first().name});
        QCOMPARE(stored, QList<QByteArray>(3, value.toUtf8()));
    }

    void missingDatabaseStillRuns_data() {
        QTest::addColumn<bool>("registry");
        QTest::addColumn<QString>("message");
        // The two windows report a missing database with different messages, but both still finish
        // the run.
        QTest::newRow("software") << false << "No database found!";
        QTest::newRow("registry") << true << "No database to clean...";
    }
    void missingDatabaseStillRuns() {
        QFETCH(bool, registry);
        QFETCH(QString, message);
        QFile::remove(m_fx->folder().file("Inventory/Inventory.sqlite"));
        // Casting one arm to the base gives ?: a common pointer type, and the FullInvSoft* arm
        // converts to it implicitly.
        InventoryWindow* w =
            registry ? static_cast<InventoryWindow*>(open<FullInvSoftReg>()) : open<FullInvSoft>();
        const auto activity = InventoryTestBase::recordStatus(w);
        InventoryTestBase::inventory(w, "SRV01");
        QVERIFY(InventoryTestBase::shown(activity.get()).contains(message));
        // Even without a database, the list gets its one entry, the run-wide log is written, and
        // the database file is not created again.
        QCOMPARE(w->list()->count(), 1);
        const QString folder =
            registry ? "SoftwareReg/GlobalSoftRegs.log" : "Software/GlobalSoftwares.log";
        QVERIFY(!m_fx->folder().readFile("Inventory/" + folder).isEmpty());
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/Inventory.sqlite")));
    }

    void softwareWindowClosesTheChooserRegistryWindowLeavesIt() {
        // Order matters: the registry window opens first and must leave the chooser open. Only
        // then can opening the software window be seen to close it.
        ui::Forms::open<AdvancedInventories>();
        open<FullInvSoftReg>();
        QVERIFY(ui::Forms::findByName("AdvancedInventories"));
        open<FullInvSoft>();
        QVERIFY(!ui::Forms::findByName("AdvancedInventories"));
    }

    void softwarePage() {
        FullInvSoft* w = open<FullInvSoft>();
        InventoryTestBase::inventory(w, "SRV01");
        // SRV02 is unreachable, so its cells in the expected page read No_access four times, with
        // " Empty " in the install-date column.
        InventoryTestBase::inventory(w, "SRV02");
        const QString log = m_fx->folder().file("Inventory/Software/GlobalSoftwares.log");
        // The queued answer is what the file dialog returns on the export click. The request must
        // start in the Software folder and filter on "*Softwares.log".
        m_fx->dialogs().fileAnswers << log;
        w->cmdExportIE()->click();
        const ui::FileDialogRequest request = m_fx->dialogs().asked.first().request;
        QCOMPARE(request.initialFolder, m_fx->folder().file("Inventory/Software/"));
        QCOMPARE(request.fileName, QStringLiteral("*Softwares.log"));
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/GlobalSoftwares.htm"),
                 globalSoftwarePage({"12/11/2011", "14:05:09", "LAB", "SRV02", "No_access",
                                     "No_access", "No_access", "No_access", " Empty "}));
        // The generated .htm is handed to the document opener exactly once, under the same base
        // name as the chosen log.
        QCOMPARE(m_fx->dialogs().openedDocuments,
                 QStringList{m_fx->folder().file("Inventory/Software/GlobalSoftwares.htm")});
    }

    // The run-wide log is a real file from the run's start: each computer's lines are in it
    // once that computer is done, while the run goes on. A log linked elsewhere stays a link.
    void runWideLogGrowsWithTheRun() {
        FullInvSoft* w = open<FullInvSoft>();
        QVERIFY(QDir(m_fx->folder().path()).mkdir("Elsewhere"));
        const QString target = m_fx->folder().file("Elsewhere/run.log");
        m_fx->folder().writeFile("Elsewhere/run.log", "the run before\r\n");
        const QString log = m_fx->folder().file("Inventory/Software/GlobalSoftwares.log");
        // The link target is relative and resolves from the link's own folder:
        // Inventory/Software/../../Elsewhere/run.log is the Elsewhere folder made above.
        QVERIFY(QFile::link("../../Elsewhere/run.log", log));
        m_fx->folder().writeFile("Inventory/Software/SelectedServer.txt", "SRV01\r\nO'B\r\n");

        // What the log held once the run was on its second computer, and the folder then.
        QByteArray duringSecond;
        QStringList folderDuringSecond;
        // A zero-interval timer fires whenever ReadSelectedServer lets the event loop run. The
        // guard takes one snapshot, at the first tick after StrServer turns to O'B, and never
        // overwrites it.
        QTimer look;
        look.setInterval(0);
        connect(&look, &QTimer::timeout, this, [&] {
            if (w->StrServer != "O'B" || !duringSecond.isEmpty()) return;
            duringSecond = m_fx->folder().readFile("Elsewhere/run.log");
            // Hidden and system files are listed too, so a temporary side file written next to the
            // log during the run would show up in the check below.
            folderDuringSecond = QDir(m_fx->folder().file("Inventory/Software"))
                                     .entryList(QDir::Files | QDir::Hidden | QDir::System);
        });
        look.start();
        // RunPump's budget is static, so it is restored after the run; otherwise later slots in
        // the same process would keep a turn at every tick.
        ui::RunPump::setBudgetMs(0); // a turn at every tick
        w->StrClean = "0";
        w->GlobalFile = 0;
        w->ReadSelectedServer();
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);

        // Both lines use the same date and time, and the Description "Backup", which the table
        // stores, is not part of a log line.
        const QByteArray first = "12/11/2011 14:05:09 LAB SRV01 Acme_Backup 4.2 Acme_Soft/_Inc. "
                                 "No_Install_Date \r\n";
        const QByteArray second = "12/11/2011 14:05:09 LAB O'B Acme_Backup 4.2 Acme_Soft/_Inc. "
                                  "No_Install_Date \r\n";
        // By the time O'B is being inventoried, SRV01's line must already be in the target file,
        // and no "part" file may be in the folder.
        QCOMPARE(duringSecond, first);
        QVERIFY2(!folderDuringSecond.join(' ').contains("part"),
                 qPrintable(folderDuringSecond.join(' ')));
        QCOMPARE(QFileInfo(log).symLinkTarget(), target);
        // The old "the run before" text is gone: the run rewrote the target through the link and
        // left the link in place.
        QCOMPARE(m_fx->folder().readFile("Elsewhere/run.log"), first + second);
    }

    void registryPage() {
        FullInvSoftReg* w = open<FullInvSoftReg>();
        // With the one-file box unchecked, SRV01 gets its own log, named from the server and the
        // date 12/11/2011 with the slashes removed: SRV01-12112011SoftRegs.log.
        w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(w, "SRV01");
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/SoftwareReg/SRV01-12112011SoftRegs.log");
        w->cmdExportIE()->click();
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*SoftRegs.log"));
        QCOMPARE(
            m_fx->folder().readFile("Inventory/SoftwareReg/SRV01-12112011SoftRegs.htm"),
            m_fx->expectedPage("SoftwareReg infos",
                               {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                                "<th> Server </th>", "<th> Soft_Name </th>",
                                "<th> Display_Name </th>", "<th> Display_Version </th>",
                                "<th> Publisher</th>", "<th> Install_Date </th>"},
                               "SRV01-12112011SoftRegs",
                               {{"12/11/2011", "14:05:09", "LAB", "SRV01", "Acme", "Acme_Backup",
                                 "No_Display_Version", "Acme_Soft/_Inc.", "No_Install_Date"}}));
    }

    // No file answer is queued before the click, and afterwards the Software folder must hold no
    // .htm and nothing may have been opened.
    void cancelledPageWritesNothing() {
        FullInvSoft* w = open<FullInvSoft>();
        w->cmdExportIE()->click();
        QCOMPARE(QDir(m_fx->folder().file("Inventory/Software")).entryList({"*.htm"}),
                 QStringList());
        QVERIFY(m_fx->dialogs().openedDocuments.isEmpty());
    }

    // Names that are no file names are inventoried and stored, and their own logs are not
    // written outside the kind folder.
    void serverNamesThatAreNoFileNames() {
        FullInvSoft* w = open<FullInvSoft>();
        w->checkOneFile()->setChecked(false);
        // ".." and "a/b" are not in the network, so only O'B returns data. The two others end up
        // in the dated failure log checked at the end.
        for (const char* name : {"..", "a/b", "O'B"})
            InventoryTestBase::inventory(w, QLatin1String(name));
        // After the three runs, the selection file holds only O'B.
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/SelectedServer.txt"),
                 QByteArray("O'B\r\n"));
        const QStringList noAccess(5, "No_Access");
        QCOMPARE(m_fx->rows("Software"), QList<QStringList>{InventoryTestBase::row(
                                             "O'B", {"Acme_Backup", "4.2", "Acme_Soft/_Inc.",
                                                     "Backup", "No_Install_Date"})});
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/O'B-12112011Softwares.log"),
                 QByteArray("12/11/2011 14:05:09 LAB O'B Acme_Backup 4.2 Acme_Soft/_Inc. "
                            "No_Install_Date \r\n"));
        // ".." and "a/b" are no file-name components: no log of their own.
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/Software/..-12112011Softwares.log")));
        // Checks both places a slash in "a/b" could have led: a subfolder of Software and one of
        // Inventory.
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/Software/a")));
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/a")));
        QCOMPARE(
            m_fx->folder().readFile("Inventory/Software/12112011-InvSoftwares.log"),
            QByteArray("12/11/2011 14:05:09 LAB .. No_Access No_Access No_Access No_Access\r\n"
                       "12/11/2011 14:05:09 LAB a/b No_Access No_Access No_Access No_Access\r\n"));
    }

    // Every part of a log record is one token: a blank or a comma in a typed or listed name
    // gives no extra cell in the page made from the log.
    void namesWithBlanksAreOneCell_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("domainCell");
        QTest::addColumn<QString>("serverCell");
        // Each name is stored in the log with blanks and tabs turned into underscores and commas
        // into slashes, while quotes stay as they are. The domain column is rewritten the same
        // way.
        QTest::newRow("quotes and blanks") << "LAB" << "x' OR '1'='1" << "LAB" << "x'_OR_'1'='1";
        QTest::newRow("blank") << "LAB" << "a b" << "LAB" << "a_b";
        QTest::newRow("comma") << "LAB" << "a,b" << "LAB" << "a/b";
        QTest::newRow("tab") << "LAB" << "tab\there" << "LAB" << "tab_here";
        QTest::newRow("domain with a blank and a comma") << "MY LAB,EU" << "SRV02" << "MY_LAB/EU"
                                                         << "SRV02";
    }
    void namesWithBlanksAreOneCell() {
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(QString, domainCell);
        QFETCH(QString, serverCell);
        FullInvSoft* w = open<FullInvSoft>();
        // None of these servers answers, so each run writes one failure line. The page and the
        // dated failure log must both show the rewritten names.
        InventoryTestBase::inventory(w, server, domain);
        m_fx->dialogs().fileAnswers << m_fx->folder().file("Inventory/Software/GlobalSoftwares.log");
        w->cmdExportIE()->click();
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/GlobalSoftwares.htm"),
                 globalSoftwarePage({"12/11/2011", "14:05:09", domainCell, serverCell, "No_access",
                                     "No_access", "No_access", "No_access", " Empty "}));
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/12112011-InvSoftwares.log"),
                 QStringLiteral("12/11/2011 14:05:09 %1 %2 No_Access No_Access No_Access "
                                "No_Access\r\n")
                     .arg(domainCell, serverCell)
                     .toUtf8());
    }

    void targetListWithBlankLines() {
        FullInvSoft* w = open<FullInvSoft>();
        // The empty line between the two names must give exactly one "No server selected!" and
        // must not stop the list. Both servers are still inventoried, one product row each.
        m_fx->folder().writeFile("Inventory/Software/SelectedServer.txt", "SRV01\r\n\r\nO'B\r\n");
        w->StrClean = "0";
        w->GlobalFile = 0;
        const auto activity = InventoryTestBase::recordStatus(w);
        w->ReadSelectedServer();
        QCOMPARE(InventoryTestBase::shown(activity.get()).count("No server selected!"), 1);
        QCOMPARE(m_fx->rows("Software").size(), 2);
        // The server box ends on the list's last name.
        QCOMPARE(w->panel()->comboServer()->text(), QStringLiteral("O'B"));
    }

    void missingKindFolderStopsTheButton() {
        FullInvSoft* w = open<FullInvSoft>();
        // The kind folder is removed after the window opened, so the run fails while writing, with
        // error 76. Panel 1 stays empty and no rows are stored.
        QDir(m_fx->folder().file("Inventory/Software")).removeRecursively();
        InventoryTestBase::inventory(w, "SRV01");
        QCOMPARE(w->progressLabel()->text(), QStringLiteral("Error Number 76 Path not found"));
        QCOMPARE(InventoryTestBase::panel(w, 1), QString());
        QVERIFY(m_fx->rows("Software").isEmpty());
    }

    void disconnect_data() {
        QTest::addColumn<bool>("registry");
        QTest::newRow("software keeps the label and panel 4") << false;
        QTest::newRow("registry clears them") << true;
    }
    void disconnect() {
        QFETCH(bool, registry);
        InventoryWindow* w =
            registry ? static_cast<InventoryWindow*>(open<FullInvSoftReg>()) : open<FullInvSoft>();
        InventoryTestBase::inventory(w, "SRV01");
        // Panel 4 is set just before Disconnect, so the check shows which window clears it.
        w->ShowStatus4("Current session");
        w->panel()->disconnectButton()->click();
        // Both windows empty the list, reset the progress bar, set panel 1 and clear panel 3. Only
        // the registry window also clears panel 4 and the progress label.
        QCOMPARE(w->list()->count(), 0);
        QCOMPARE(InventoryTestBase::panel(w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(w, 3), QString());
        QCOMPARE(InventoryTestBase::panel(w, 4),
                 registry ? QString() : QStringLiteral("Current session"));
        QCOMPARE(w->progressLabel()->text(),
                 registry ? QString() : QStringLiteral("End enumerating..."));
        QCOMPARE(w->progressBar()->value(), 0);
    }

    void discoverWithoutDialogsOpensNothing() {
        FullInvSoft* w = open<FullInvSoft>();
        // No dialog answers are queued here. The click must ask nothing, leave FullInvBrowse at 0
        // and write nothing to panel 4.
        w->cmdDiscovery()->click();
        QVERIFY(m_fx->dialogs().asked.isEmpty());
        QCOMPARE(w->FullInvBrowse, 0);
        QCOMPARE(InventoryTestBase::panel(w, 4), QString());
    }

    void closingAndReopening() {
        FullInvSoft* w = open<FullInvSoft>();
        // Changes the connection option, user name and one-file box, then runs the unreachable
        // SRV02, so closing has both settings and a stored marker row to leave behind.
        w->panel()->option3()->click();
        w->panel()->txtUsername()->setText("admin");
        w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(w, "SRV02");
        w->closeButton()->click();
        QVERIFY(!ui::Forms::findByName("FullInvSoft"));
        QCOMPARE(m_fx->rows("Software").size(), 1); // the run's rows stay for the viewer

        // Reopening restores every default, and loading drops and re-creates the Software table,
        // so the row kept after closing is gone.
        w = open<FullInvSoft>();
        QVERIFY(w->panel()->option1()->isChecked());
        QVERIFY(w->panel()->txtUsername()->isHidden());
        QVERIFY(w->checkOneFile()->isChecked());
        QCOMPARE(w->panel()->comboServer()->text(), QString());
        QCOMPARE(w->panel()->connectButton()->text(), QStringLiteral("Inventory"));
        QVERIFY(m_fx->rows("Software").isEmpty());
        QVERIFY(!w->SQLSelectAction);
    }
};

// Both Q_OBJECT classes sit in this .cpp, so the .moc include supplies their meta-object code.
// QTEST_MAIN runs each private slot with init and cleanup around it.
QTEST_MAIN(TestInventoryWindow)
#include "tst_inventorywindow.moc"
