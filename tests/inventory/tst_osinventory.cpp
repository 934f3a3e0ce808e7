// The operating-system inventory: the shown and stored form of each value (blanks and commas,
// null and absent properties), the host name of a computer given by its address (looked up
// without the scanner), a run over every kind of computer with and without the run-wide log,
// the status texts of each outcome, Disconnect, the page made from a log, and the chooser's
// link that opens the window.
#include "InventoryTestBase.h"

#include "inventory/FullInvOS.h"
#include "inventory/OperatingSystemCollector.h"
#include "platform/resolver/SystemLookup.h"
#include "shell/AdvancedInventories.h"
#include "shell/WindowTable.h"
#include "support/FakeDiscoveryDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

using inventory::FullInvOS;
using inventory::OperatingSystemCollector;
using invtest::logLines;
using Browser = fakes::FullInvOS_Browser;

namespace {

// The machine's resolver, stood in for: one address with a padded name cut by a NUL, one
// without a name, and a name for any other address (so that a text that is no address and
// still reaches it shows).
class StubLookup final : public resolver::SystemLookup {
public:
    // Holds every address the stub was asked to name, in dotted form and in call order; hostNames
    // compares it to show which texts reached the resolver and which were turned away first.
    QStringList asked;
    std::optional<QString> nameOf(quint32 address) override {
        const QString dotted = QStringLiteral("%1.%2.%3.%4")
                                   .arg(address & 0xFF)
                                   .arg((address >> 8) & 0xFF)
                                   .arg((address >> 16) & 0xFF)
                                   .arg(address >> 24);
        // The address is recorded before any answer, so an address that gets no name is still
        // listed as asked.
        asked << dotted;
        // No name for this address, so the collector must give an empty host name here.
        if (dotted == QLatin1String("127.0.10.99")) return std::nullopt;
        // A name with a leading blank, then a NUL, then more text; the collector is expected to
        // cut at the NUL and trim, which leaves pc7.lab.example.
        if (dotted == QLatin1String("127.0.10.7"))
            return QStringLiteral(" pc7.lab.example") + QChar(0) + QStringLiteral("junk ");
        // Any other address gets a name, so a text that should have been turned away but still
        // reaches the resolver shows up in the result and in asked.
        return QStringLiteral("other.example");
    }
    // Names never turn into addresses here; the tests only count lookups by address.
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
};

// One Win32_OperatingSystem instance: the base values with `patch` applied ("<absent>"
// removes a property).
QString osInstance(const QJsonObject& patch = {}) {
    // The base values match kStored and kShown, so a test only has to change the one cell that its
    // patch touches.
    QJsonObject os{{"Caption", "Windows Server 2003"},
                   {"BuildNumber", "3790"},
                   {"BuildType", "Multiprocessor Free"},
                   {"CSDVersion", "Service Pack 2"},
                   {"Description", "File server"},
                   {"SerialNumber", "69713-640-0000000-45093"},
                   {"RegisteredUser", "Lab admin"},
                   {"WindowsDirectory", "C:\\WINDOWS"},
                   {"Version", "5.2.3790"},
                   {"Status", "OK"}};
    // A JSON null in the patch is inserted and kept as a null property; only the "<absent>" marker
    // removes the key.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value() == QJsonValue(QStringLiteral("<absent>")))
            os.remove(it.key());
        else
            os.insert(it.key(), it.value());
    }
    // Compact JSON, so the instance can be placed inside the array of the computer() template.
    return QString::fromUtf8(QJsonDocument(os).toJson(QJsonDocument::Compact));
}

// Builds one computer of the fake network; its instances are joined by commas into the
// Win32_OperatingSystem array, and faults is placed as written.
QString computer(const QString& name, const QString& address, const QStringList& instances,
                 const QString& faults = {}) {
    // The four-argument arg() fills every placeholder in one pass, so a "%" inside a value is not
    // read as another placeholder.
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "%2",
      "wmi": {"root\\cimv2": {"Win32_OperatingSystem": [%3]}}, "faults": [%4]})")
        .arg(name, address, instances.join(QLatin1Char(',')), faults);
}

// SRV01 one system (127.0.10.1, named srv01.lab.example); SRV02 does not answer; SRV03 has no
// system; SRV04's query fails.
QByteArray fixtureNetwork(const QString& pc1 = osInstance()) {
    // Only PC1 takes the caller's instance, so valueForms can vary one computer while the others
    // keep the fixed cases.
    const QStringList computers{computer("SRV01", "127.0.10.1", {osInstance()}),
                                InventoryTestBase::unreachable("SRV02"),
                                computer("SRV03", "127.0.10.3", {}),
                                computer("SRV04", "127.0.10.4", {osInstance()},
                                         R"({"class": "Win32_OperatingSystem", "at": "query"})"),
                                computer("PC1", "127.0.10.5", {pc1})};
    return InventoryTestBase::network(computers, R"("127.0.10.1": "srv01.lab.example")");
}

// Table and log order: Service_Pack comes fourth, blanks become "_", and the host name is a
// placeholder because each of these computers is given by name.
const QStringList kStored{"Windows_Server_2003", "3790",        "Multiprocessor_Free",
                          "Service_Pack_2",      "File_server", "69713-640-0000000-45093",
                          "Lab_admin",           "C:\\WINDOWS", "5.2.3790",
                          "No_Host_Name",        "OK"};
// The list puts Description before Service_Pack.
const QStringList kShown{"Windows Server 2003",
                         "3790",
                         "Multiprocessor Free",
                         "File server",
                         "Service Pack 2",
                         "69713-640-0000000-45093",
                         "Lab admin",
                         "C:\\WINDOWS",
                         "5.2.3790",
                         "No Host Name",
                         "OK"};
// One cell per value column, eleven in all, for a computer that does not answer.
const QStringList kNoAccess(11, QStringLiteral("No_Access"));
// The same eleven cells for a computer whose query fails or that has no system.
const QStringList kNoOS(11, QStringLiteral("No_Identified_Operating_System"));

} // namespace

class TestOsInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    // Owned by the test, so each test can read which addresses it was asked for.
    std::unique_ptr<StubLookup> m_lookup;
    // Makes the stub the machine's resolver while it exists; it refers to *m_lookup, so it must be
    // destroyed before the stub.
    std::unique_ptr<resolver::ScopedSystemLookup> m_scopedLookup;
    // A guarded pointer, because chooserLinks unloads every form and the window may be deleted
    // while the test still holds this member.
    QPointer<FullInvOS> m_w;

private slots:
    // A registered fake scanner can be found by name if the window opens one; several tests check
    // that none was opened.
    void initTestCase() { registerFakeDialog<fakes::FullInvOS_IPBrowser>(); }
    void init() {
        // The stub is installed before the fixture and the window are built.
        m_lookup = std::make_unique<StubLookup>();
        m_scopedLookup = std::make_unique<resolver::ScopedSystemLookup>(*m_lookup);
        // The fixture is set up for the OperatingSystem table and the files of this kind.
        m_fx = std::make_unique<InventoryTestBase>("OperatingSystem");
        // The default network, in which PC1 has the base instance.
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvOS>();
        // LAB is the domain that appears in every expected row, log line and page.
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    // Destroyed in the reverse order of init: the scoped lookup goes before the stub it refers to.
    void cleanup() {
        m_fx.reset();
        m_scopedLookup.reset();
        m_lookup.reset();
    }

    // Each value in all four places: shown as read in the list, stored with "_" for blanks and
    // "/" for commas in the table and the log; a null or absent property as its placeholder.
    void valueForms_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value"); // JSON text, or <absent>
        QTest::addColumn<int>("column");    // in table order
        QTest::addColumn<int>("listColumn");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Shown as read, while stored replaces blanks with "_" and the comma with "/": "A B, C"
        // becomes "A_B,_C" and then "A_B/_C".
        QTest::newRow("blank and comma") << "Caption"
                                         << "\"A B, C\"" << 0 << 0 << "A B, C"
                                         << "A_B/_C";
        // Service pack sits in table column 3 but in list column 4, because the list swaps it with
        // Description.
        QTest::newRow("null service pack") << "CSDVersion"
                                           << "null" << 3 << 4 << "No Version"
                                           << "No_Version";
        // Description sits in table column 4 and list column 3, so a null one lands next to the
        // directory column in the list.
        QTest::newRow("null description beside a directory") << "Description"
                                                             << "null" << 4 << 3 << "No Description"
                                                             << "No_Description";
        // A property missing from the instance gets the same placeholder as a null one.
        QTest::newRow("absent build type") << "BuildType"
                                           << "<absent>" << 2 << 2 << "No Build Type"
                                           << "No_Build_Type";
    }
    void valueForms() {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(int, listColumn);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // Wrapping the text in brackets lets a bare string or null be parsed as element 0 of an
        // array; "<absent>" is passed on as the string marker that osInstance removes.
        const QJsonValue v = value == "<absent>"
                                 ? QJsonValue(value)
                                 : QJsonDocument::fromJson(("[" + value + "]").toUtf8()).array()[0];
        // The network is rebuilt so that only PC1's instance carries the patched property.
        m_fx->setNetwork(fixtureNetwork(osInstance({{property, v}})));
        // With the box cleared, each computer gets its own log, which is where the PC1 log checked
        // below comes from.
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "PC1");

        // The expected list row is the base shown row with the single cell under test replaced.
        QStringList cells = kShown;
        cells[listColumn] = shown;
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), QList<QStringList>{cells});
        // The list row must carry an icon.
        QVERIFY(!m_w->list()->listModel()->rows().at(0).icon.isNull());
        // The table row and the log line share one stored form, so one list checks both.
        QStringList values = kStored;
        values[column] = stored;
        QCOMPARE(m_fx->rows("OperatingSystem"),
                 QList<QStringList>{InventoryTestBase::row("PC1", values)});
        QCOMPARE(m_fx->kindFile("PC1-12112011OperatingSystems.log"), logLines("PC1", {values}));
    }

    // The host name goes straight to the resolver: only a dotted address that it names gets
    // one, cut at a NUL and trimmed.
    void hostNames_data() {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("name");
        // Expected calls to the stub, as dotted addresses in order.
        QTest::addColumn<QStringList>("asked"); // of the machine's resolver
        // A computer name is no address: the host name is empty and the stub is never asked.
        QTest::newRow("computer name") << "DC01"
                                       << "" << QStringList();
        // An address that the network names itself gets its name without any call to the stub.
        QTest::newRow("address of the network") << "127.0.10.1"
                                                << "srv01.lab.example" << QStringList();
        // Cut at the NUL and trimmed: " pc7.lab.example" plus the NUL and "junk " ends up as
        // pc7.lab.example.
        QTest::newRow("padded name") << "127.0.10.7"
                                     << "pc7.lab.example" << QStringList{"127.0.10.7"};
        // The stub is asked but returns no name, so the result is empty.
        QTest::newRow("address without name") << "127.0.10.99"
                                              << "" << QStringList{"127.0.10.99"};
        // Three parts, a broadcast address and a part above 255 are each turned away before any
        // lookup.
        QTest::newRow("three parts") << "1.2.3"
                                     << "" << QStringList();
        QTest::newRow("broadcast") << "255.255.255.255"
                                   << "" << QStringList();
        QTest::newRow("part out of range") << "1.2.3.256"
                                           << "" << QStringList();
    }
    void hostNames() {
        QFETCH(QString, computer);
        QFETCH(QString, name);
        QFETCH(QStringList, asked);
        // The static lookup is called directly, without running an inventory.
        QCOMPARE(OperatingSystemCollector::hostNameOf(computer), name);
        QCOMPARE(m_lookup->asked, asked);
    }

    // A computer given by its address in a browser run: its host name is listed and stored,
    // no scanner is opened, and the run's flags and computer name stay as they were.
    void addressGetsItsHostName() {
        // Per-computer log, so the address gets a log named after it.
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::runOver<Browser>({"127.0.10.1"});
        // List rows start at 1; column 9 holds the host name.
        QCOMPARE(InventoryTestBase::listRow(m_w->list(), 1).value(9),
                 QStringLiteral("srv01.lab.example"));
        QStringList values = kStored;
        // In stored order the host name is also column 9, in place of No_Host_Name.
        values[9] = "srv01.lab.example";
        QCOMPARE(m_fx->rows("OperatingSystem"),
                 QList<QStringList>{InventoryTestBase::row("127.0.10.1", values)});
        QCOMPARE(m_fx->kindFile("127.0.10.1-12112011OperatingSystems.log"),
                 logLines("127.0.10.1", {values}));
        // The name came from the lookup, not from a scanner window.
        QVERIFY(!ui::Forms::findByName("FullInvOS_IPBrowser"));
        // The run still counts as a browser run and not as an address run, and the computer name
        // stays the address text as it was given.
        QVERIFY(m_w->blFromBrowser);
        QVERIFY(!m_w->blFromIP);
        QCOMPARE(m_w->StrComputers_Computer, QStringLiteral("127.0.10.1"));
    }

    // One run over every kind of computer: the table emptied once, the rows, the logs byte for
    // byte, the no-access lines and the last computer's (empty) list.
    void runOverEveryKindOfComputer_data() {
        QTest::addColumn<bool>("global");
        QTest::newRow("run-wide log") << true;
        QTest::newRow("log per computer") << false;
    }
    void runOverEveryKindOfComputer() {
        QFETCH(bool, global);
        // Checked means one run-wide log; cleared means one log per computer.
        m_w->checkOneFile()->setChecked(global);
        // A leftover row is inserted first; the expected rows below lack it, which shows the table
        // was emptied before the run.
        m_fx->exec("INSERT INTO OperatingSystem (Server) VALUES ('OLD')");
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03", "SRV04"});

        // One row per computer, in run order; a computer with no system or a failed query gets the
        // same row.
        QCOMPARE(m_fx->rows("OperatingSystem"),
                 (QList<QStringList>{InventoryTestBase::row("SRV01", kStored),
                                     InventoryTestBase::row("SRV02", kNoAccess),
                                     InventoryTestBase::row("SRV03", kNoOS),
                                     InventoryTestBase::row("SRV04", kNoOS)}));
        const QByteArray srv01 = logLines("SRV01", {kStored});
        // The computer's own log spells "No_access" with a small a, unlike the table and the
        // no-access log.
        const QByteArray srv02 = logLines("SRV02", {QStringList(11, "No_access")});
        const QByteArray srv03 = logLines("SRV03", {kNoOS});
        const QByteArray srv04 = logLines("SRV04", {kNoOS});
        if (global) {
            QCOMPARE(m_fx->kindFile("GlobalOperatingSystems.log"), srv01 + srv02 + srv03 + srv04);
            // With the run-wide log on, no per-computer log is written.
            QVERIFY(!m_fx->kindFileExists("SRV01-12112011OperatingSystems.log"));
        } else {
            QCOMPARE(m_fx->kindFile("SRV01-12112011OperatingSystems.log"), srv01);
            QCOMPARE(m_fx->kindFile("SRV02-12112011OperatingSystems.log"), srv02);
            QCOMPARE(m_fx->kindFile("SRV03-12112011OperatingSystems.log"), srv03);
            QCOMPARE(m_fx->kindFile("SRV04-12112011OperatingSystems.log"), srv04);
            // With per-computer logs, no run-wide log is written.
            QVERIFY(!m_fx->kindFileExists("GlobalOperatingSystems.log"));
        }
        // The dated no-access log, written in both modes, holds only the computer that did not
        // answer.
        QCOMPARE(m_fx->kindFile("12112011-InvOperatingSystems.log"),
                 logLines("SRV02", {kNoAccess}));

        // The list shows only the last computer, and SRV04's query listed nothing.
        QCOMPARE(m_w->list()->count(), 0); // SRV04 listed nothing
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    void statusOfEachOutcome_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("maximum");
        const QString start = "Enumerating system(s)...";
        // The leading blank is part of the expected text.
        const QString empty = " Empty or Missing Class";
        // One instance read, so the bar's maximum is 1.
        QTest::newRow("system") << "SRV01" << invtest::statusTexts("SRV01", start, {"Completed"})
                                << 1;
        QTest::newRow("no system")
            << "SRV03" << invtest::statusTexts("SRV03", start, {empty, "Completed"}) << 1;
        // A failed query shows the empty-class text with no Completed, and the maximum stays at
        // 100.
        QTest::newRow("query fails")
            << "SRV04" << invtest::statusTexts("SRV04", start, {empty}) << 100;
        QTest::newRow("unreachable") << "SRV02" << invtest::unreachableTexts("SRV02") << 100;
    }
    void statusOfEachOutcome() {
        QFETCH(QString, server);
        QFETCH(QStringList, texts);
        QFETCH(int, maximum);
        // Runs the window on the server and records each status text it shows.
        QCOMPARE(InventoryTestBase::statusShownFor(m_w, server), texts);
        QCOMPARE(m_w->progressBar()->maximum(), maximum);
        // Connect and the page export are usable again after each outcome.
        QVERIFY(m_w->cmdConnect()->isEnabled() && m_w->cmdExportIE()->isEnabled());
    }

    void emptyServerBox() {
        // An empty server box stops before any inventory: only panel 4 tells why, and nothing is
        // stored.
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected..."));
        QVERIFY(m_fx->rows("OperatingSystem").isEmpty());
    }

    // Disconnect empties the list, panels 2 and 3, the label and the bar; panel 4 stays.
    void disconnectKeepsPanel4() {
        InventoryTestBase::inventory(m_w, "SRV01");
        // One system was read, so the bar stands at 1 before Disconnect.
        QCOMPARE(m_w->progressBar()->value(), 1);
        m_w->panel()->disconnectButton()->click();
        QCOMPARE(m_w->list()->count(), 0);
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(m_w, 2), QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QString());
        // Panel 4 keeps its text through Disconnect.
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("Current session"));
        QCOMPARE(m_w->progressLabel()->text(), QString());
        QCOMPARE(m_w->progressBar()->value(), 0);
    }

    void page() {
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02"});
        // Queues the answer for the file dialog, so the export reads the run-wide log of this run.
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/OperatingSystem/GlobalOperatingSystems.log");
        m_w->cmdExportIE()->click();
        // The dialog is asked to offer only this kind's logs.
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName,
                 QStringLiteral("*OperatingSystems.log"));
        // Date, time and domain from the fixture's clock and the LAB domain, leading each expected
        // page row.
        const QStringList head{"12/11/2011", "14:05:09", "LAB"};
        // The header cells are compared byte for byte, including the last three with no blank
        // before the closing tag.
        QCOMPARE(m_fx->kindFile("GlobalOperatingSystems.htm"),
                 m_fx->expectedPage("operating systems",
                                    {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                                     "<th> Server </th>", "<th> Operating_System </th>",
                                     "<th> Build_Number </th>", "<th> Build_Type </th>",
                                     "<th> Service_Pack </th>", "<th> Description </th>",
                                     "<th> Serial_Number </th>", "<th> Registered_User </th>",
                                     "<th> Windows_Directory </th>", "<th> Version</th>",
                                     "<th> HostName_IP</th>", "<th> Status</th>"},
                                    "GlobalOperatingSystems",
                                    {head + QStringList{"SRV01"} + kStored,
                                     head + QStringList{"SRV02"} + QStringList(11, "No_access")}));
    }

    // The chooser's links open their window, which closes the chooser and starts from an
    // empty table of its own.
    void chooserLinks_data() {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        QTest::newRow("operating system") << 1 << "FullInvOS"
                                          << "Advanced Operating System Inventory"
                                          << "OperatingSystem";
        QTest::newRow("hardware") << 2 << "FullInvHardware"
                                  << " Advanced Hardware Inventory"
                                  << "Hardware";
    }
    void chooserLinks() {
        QFETCH(int, link);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, table);
        // Closing every form also deletes m_w, which the guarded pointer then reports as gone.
        ui::Forms::unloadAll();
        // The table is replaced by one of a foreign shape holding one row, so the check below
        // shows that the window rebuilds it with its own columns and no rows.
        m_fx->exec("DROP TABLE " + table);
        m_fx->exec("CREATE TABLE " + table + " (Old TEXT)");
        m_fx->exec("INSERT INTO " + table + " VALUES ('x')");
        // Registers the windows so the chooser's links can find them by name.
        WindowTable::registerWindows();
        auto* chooser = ui::Forms::open<AdvancedInventories>();
        // Links are numbered: 1 opens the operating-system window and 2 the hardware one.
        chooser->LabelLink_Click(link);
        ui::Form* w = ui::Forms::findByName(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        // Opening the window has closed the chooser.
        QVERIFY(!ui::Forms::find<AdvancedInventories>());
        // Five fixed columns, followed by the columns of the kind that the window's name selects.
        QCOMPARE(m_fx->columns(table), QStringList({"Number", "Date", "Time", "Domain", "Server"}) +
                                           inventory::findInventoryKind(window)->columnNames());
        QVERIFY(m_fx->rows(table).isEmpty());
    }
};

QTEST_MAIN(TestOsInventory)
#include "tst_osinventory.moc"
