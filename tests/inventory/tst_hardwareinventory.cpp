// The hardware inventory: each value's shown and stored form (memory in whole megabytes from
// the decimal byte count, domain roles, trims, nulls, the two number columns), the records of
// BIOS x processor x computer system (a second processor, no processor, no or two
// computer-system records), a run over every kind of computer with and without the run-wide
// log, the status texts, the connection kept between computers, Disconnect and the page made
// from a computer's log.
#include "InventoryTestBase.h"

#include "inventory/FullInvHardware.h"
#include "support/FakeDiscoveryDialog.h"
#include "ui/Lamp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

using inventory::FullInvHardware;
using invtest::logLines;
using Browser = fakes::FullInvHardware_Browser;

namespace {

// Wraps the value in a one-element array so that QJsonDocument can serialize a scalar or an array,
// then strips the outer brackets; for example an array holding one object serializes as [[{...}]],
// and the result is [{...}], ready to paste into the computer template.
QString json(const QJsonValue& v) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The base object is taken by value and each patch key overwrites or adds the same key. A patch
// value of JSON null is kept as null, which is how the null cases below are built.
QJsonObject patched(QJsonObject base, const QJsonObject& patch) {
    for (auto it = patch.begin(); it != patch.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// A BIOS record whose fields can be replaced by a patch; the default name is the first column of
// kStored and kShown.
QJsonObject bios(const QJsonObject& patch = {}) {
    return patched({{"Name", "Phoenix BIOS 4.0"}, {"Manufacturer", "Phoenix"}}, patch);
}
QJsonObject cpu(const QJsonObject& patch = {}) {
    return patched(
        {{"DeviceID", "CPU0"}, {"Name", "Intel(R) Xeon(TM) CPU 3.00GHz"}, {"MaxClockSpeed", 2992}},
        patch);
}
// The memory is a decimal string of bytes: 2146951168 / 1048576 = 2047.49, which the expected
// columns show as 2047. DomainRole 3 is expected as "Member_Server".
QJsonObject computerSystem(const QJsonObject& patch = {}) {
    return patched({{"Name", "PC"},
                    {"TotalPhysicalMemory", "2146951168"},
                    {"Model", "PowerEdge 2850"},
                    {"DomainRole", 3},
                    {"UserName", "LAB\\admin"}},
                   patch);
}

// Each class defaults to exactly one record; tests empty an array or add a second record to get
// the no-record and cross-product cases.
struct Sets {
    QJsonArray bioses{bios()};
    QJsonArray cpus{cpu()};
    QJsonArray systems{computerSystem()};
};

// The faults text is spliced into the faults array as it stands, so a caller passes zero or more
// comma-separated fault objects.
QString computer(const QString& name, const Sets& sets, const QString& faults = {}) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "wmi": {"root\\cimv2": {
      "Win32_Bios": %2, "Win32_Processor": %3, "Win32_ComputerSystem": %4}}, "faults": [%5]})")
        .arg(name, json(sets.bioses), json(sets.cpus), json(sets.systems), faults);
}

// SRV01 one BIOS and two processors; SRV02 does not answer; SRV03 has no BIOS; SRV04's BIOS
// query fails; PC1 what a test gives.
QByteArray fixtureNetwork(const QString& pc1 = {}) {
    // SRV01's second processor has leading blanks in its name, which must come out trimmed as in
    // kSecondCpu.
    Sets two;
    two.cpus = {cpu(), cpu({{"DeviceID", "CPU1"}, {"Name", "  Xeon MP"}, {"MaxClockSpeed", 3000}})};
    // No BIOS record at all, used for SRV03.
    Sets none;
    none.bioses = {};
    // SRV04 has full records, but its Win32_Bios query is made to fail.
    QStringList computers{computer("SRV01", two), InventoryTestBase::unreachable("SRV02"),
                          computer("SRV03", none),
                          computer("SRV04", Sets(), R"({"class": "Win32_Bios", "at": "query"})")};
    // PC1 is added only when a test supplies it, so the default network has four computers.
    if (!pc1.isEmpty()) computers << pc1;
    return InventoryTestBase::network(computers);
}

// Stored form: blanks become underscores, memory is whole megabytes and the role is a word. This
// form goes to the table and to the log lines.
const QStringList kStored{"Phoenix_BIOS_4.0",
                          "Intel(R)_Xeon(TM)_CPU_3.00GHz",
                          "2992",
                          "2047",
                          "PowerEdge_2850",
                          "Member_Server",
                          "LAB\\admin"};
// Shown form: the list keeps blanks but still shows the role with its underscore.
const QStringList kShown{"Phoenix BIOS 4.0",
                         "Intel(R) Xeon(TM) CPU 3.00GHz",
                         "2992",
                         "2047",
                         "PowerEdge 2850",
                         "Member_Server",
                         "LAB\\admin"};
// The second processor pairs with the same BIOS and computer-system record, so all other columns
// repeat the first record.
const QStringList kSecondCpu{"Phoenix_BIOS_4.0", "Xeon_MP",       "3000",      "2047",
                             "PowerEdge_2850",   "Member_Server", "LAB\\admin"};

// The table's view of stored values: the number columns hold numbers or nothing.
QStringList tableValues(QStringList stored) {
    // Columns 2 and 3 are clock speed and memory. A text such as "No_Max_Clock_Speed" does not
    // parse as a number and is expected as <NULL> in the table. "17592186044415" parses and stays
    // as it is.
    for (int i : {2, 3}) {
        bool number = false;
        stored[i].toLongLong(&number);
        if (!number) stored[i] = QStringLiteral("<NULL>");
    }
    return stored;
}
// A marker row: the five text columns marked, the two number columns empty.
QStringList markerRow(const QString& marker) {
    // Columns 2 and 3 are empty because the number columns cannot hold the marker word. The log
    // form of a marker repeats the word in all seven columns.
    return {marker, marker, "<NULL>", "<NULL>", marker, marker, marker};
}

} // namespace

class TestHardwareInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    // QPointer becomes null if the window object is deleted, so a closed window leaves no dangling
    // pointer between tests.
    QPointer<FullInvHardware> m_w;

    // Inventories PC1 alone, with its own log.
    void inventoryPc1(const Sets& sets) {
        m_fx->setNetwork(fixtureNetwork(computer("PC1", sets)));
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "PC1");
    }
    // Each expected record is turned into its table view with tableValues, then prefixed by the
    // row helper for that server.
    QList<QStringList> tableRows(const QString& server, const QList<QStringList>& records) {
        QList<QStringList> out;
        for (const QStringList& r : records)
            out << InventoryTestBase::row(server, tableValues(r));
        return out;
    }

private slots:
    // Every test gets a fresh fixture, the default four-computer network and a newly opened window
    // with domain LAB.
    void init() {
        m_fx = std::make_unique<InventoryTestBase>("Hardware");
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvHardware>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    // One value of one class in all four places.
    void valueForms_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value"); // JSON
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Shown and stored memory are the same number of whole megabytes. The division truncates:
        // 1000000000 / 1048576 = 953.67 gives 953, and 67000000 gives 63.9, so 63.
        const auto memory = [](const char* row, const char* bytes, const char* mb) {
            QTest::newRow(row) << "cs"
                               << "TotalPhysicalMemory"
                               << QStringLiteral("\"%1\"").arg(QLatin1String(bytes)) << 3 << mb
                               << mb;
        };
        memory("512 MB", "536870912", "512");
        memory("not a whole MB", "1000000000", "953");
        memory("just under 64 MB", "67000000", "63");
        // 17179869184 is 16 × 1073741824, which is 16384 MB. The count must be read wider than 32
        // bits.
        memory("above 32 bits", "17179869184", "16384");
        // 18446744073709551615 / 1048576 = 17592186044415.99, truncated. The count is the largest
        // unsigned 64-bit value.
        memory("largest 64-bit count", "18446744073709551615", "17592186044415");
        // A null memory value gives a text in place of a number, shown with blanks and stored with
        // underscores.
        QTest::newRow("null memory") << "cs"
                                     << "TotalPhysicalMemory"
                                     << "null" << 3 << "No Total Physical Memory"
                                     << "No_Total_Physical_Memory";
        // The index is the DomainRole value: 0 to 5 name the roles, and 6 is expected as
        // "Unknown".
        const char* roles[] = {"Standalone_Workstation",
                               "Member_Workstation",
                               "Standalone_Server",
                               "Member_Server",
                               "Backup_Domain_Controller",
                               "Primary_Domain_Controller",
                               "Unknown"};
        for (int r = 0; r <= 6; ++r)
            QTest::addRow("role %d", r)
                << "cs"
                << "DomainRole" << QString::number(r) << 5 << roles[r] << roles[r];
        QTest::newRow("null role") << "cs"
                                   << "DomainRole"
                                   << "null" << 5 << "No Domain Role"
                                   << "No_Domain_Role";
        // Trailing blanks are trimmed before both forms.
        QTest::newRow("model trailing blanks") << "cs"
                                               << "Model"
                                               << "\"Model  \"" << 4 << "Model"
                                               << "Model";
        QTest::newRow("null model") << "cs"
                                    << "Model"
                                    << "null" << 4 << "No Name"
                                    << "No_Name";
        // In JSON the value is LAB\a b, c. The stored form turns the blank into an underscore and
        // the comma into a slash, giving LAB\a_b/_c. The shown form keeps the value unchanged.
        QTest::newRow("user blank and comma") << "cs"
                                              << "UserName"
                                              << "\"LAB\\\\a b, c\"" << 6 << "LAB\\a b, c"
                                              << "LAB\\a_b/_c";
        QTest::newRow("null user") << "cs"
                                   << "UserName"
                                   << "null" << 6 << "No User Name"
                                   << "No_User_Name";
        QTest::newRow("processor leading blanks") << "cpu"
                                                  << "Name"
                                                  << "\"  Xeon\"" << 1 << "Xeon"
                                                  << "Xeon";
        QTest::newRow("null processor") << "cpu"
                                        << "Name"
                                        << "null" << 1 << "No Processor Name"
                                        << "No_Processor_Name";
        // The stored text lands in number column 2, so tableValues expects <NULL> there while the
        // log line keeps the text.
        QTest::newRow("null clock") << "cpu"
                                    << "MaxClockSpeed"
                                    << "null" << 2 << "No Max Clock Speed"
                                    << "No_Max_Clock_Speed";
        QTest::newRow("null BIOS name") << "bios"
                                        << "Name"
                                        << "null" << 0 << "No Bios Name"
                                        << "No_Bios_Name";
    }
    void valueForms() {
        QFETCH(QString, className);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // fromJson only parses a document, so the value is wrapped in brackets and element 0
        // taken. The text null becomes a JSON null value.
        const QJsonObject patch{
            {property, QJsonDocument::fromJson(("[" + value + "]").toUtf8()).array().at(0)}};
        Sets sets;
        // Only the class the row names is patched; the other two keep their single default record.
        if (className == "cs") sets.systems = {computerSystem(patch)};
        if (className == "cpu") sets.cpus = {cpu(patch)};
        if (className == "bios") sets.bioses = {bios(patch)};
        inventoryPc1(sets);

        // The expected list row is the default shown row with only the tested column replaced.
        QStringList cells = kShown;
        cells[column] = shown;
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), QList<QStringList>{cells});
        // A plain record carries no icon in the list.
        QVERIFY(m_w->list()->listModel()->rows().at(0).icon.isNull());
        QStringList values = kStored;
        values[column] = stored;
        QCOMPARE(m_fx->rows("Hardware"), tableRows("PC1", {values}));
        // The per-computer log name holds the run date as month, day and year, as the page test's
        // 2010 file name shows.
        QCOMPARE(m_fx->kindFile("PC1-12112011Hardwares.log"), logLines("PC1", {values}));
    }

    // The records of one computer: one per BIOS x processor x computer-system record, each a
    // whole record with its own log line; no processor or no system gives the null texts.
    void records_data() {
        QTest::addColumn<QJsonArray>("bioses");
        QTest::addColumn<QJsonArray>("cpus");
        QTest::addColumn<QJsonArray>("systems");
        QTest::addColumn<QList<QStringList>>("list");
        QTest::addColumn<QList<QStringList>>("stored");
        const QJsonObject second{
            {"DeviceID", "CPU1"}, {"Name", "  Xeon MP"}, {"MaxClockSpeed", 3000}};
        // The list shows the second record of the same BIOS with " (2)" after the BIOS name. The
        // stored form in kSecondCpu keeps the plain name.
        QStringList secondItem = kShown;
        secondItem[0] = "Phoenix BIOS 4.0 (2)";
        secondItem[1] = "Xeon MP";
        secondItem[2] = "3000";
        QTest::newRow("two processors")
            << QJsonArray{bios()} << QJsonArray{cpu(), cpu(second)} << QJsonArray{computerSystem()}
            << QList<QStringList>{kShown, secondItem} << QList<QStringList>{kStored, kSecondCpu};

        // When the BIOS name is null, the second list row shows "No Entry" rather than the null
        // text with a suffix. Both stored records carry No_Bios_Name.
        QStringList noEntry = secondItem;
        noEntry[0] = "No Entry";
        QStringList nullBios = kShown;
        nullBios[0] = "No Bios Name";
        QStringList nullBiosStored = kStored;
        nullBiosStored[0] = "No_Bios_Name";
        QStringList nullBiosSecond = kSecondCpu;
        nullBiosSecond[0] = "No_Bios_Name";
        QTest::newRow("two processors of a nameless BIOS")
            << QJsonArray{bios({{"Name", QJsonValue::Null}})} << QJsonArray{cpu(), cpu(second)}
            << QJsonArray{computerSystem()} << QList<QStringList>{nullBios, noEntry}
            << QList<QStringList>{nullBiosStored, nullBiosSecond};

        // An empty processor array still yields one record, with the processor name and clock
        // columns filled by null texts.
        QStringList noCpu = kShown;
        noCpu[1] = "No Processor Name";
        noCpu[2] = "No Max Clock Speed";
        QStringList noCpuStored = kStored;
        noCpuStored[1] = "No_Processor_Name";
        noCpuStored[2] = "No_Max_Clock_Speed";
        QTest::newRow("no processor")
            << QJsonArray{bios()} << QJsonArray{} << QJsonArray{computerSystem()}
            << QList<QStringList>{noCpu} << QList<QStringList>{noCpuStored};

        // With no computer-system record, columns 3 to 6 all take their null texts, and the BIOS
        // and processor columns stay as given.
        const QStringList noSystem =
            kShown.mid(0, 3) +
            QStringList{"No Total Physical Memory", "No Name", "No Domain Role", "No User Name"};
        const QStringList noSystemStored =
            kStored.mid(0, 3) +
            QStringList{"No_Total_Physical_Memory", "No_Name", "No_Domain_Role", "No_User_Name"};
        QTest::newRow("no computer system")
            << QJsonArray{bios()} << QJsonArray{cpu()} << QJsonArray{}
            << QList<QStringList>{noSystem} << QList<QStringList>{noSystemStored};

        // 1073741824 / 1048576 = 1024. A second computer-system record gets no " (2)" on the BIOS
        // name in the list, unlike a second processor.
        QStringList otherSystem = kShown;
        otherSystem[3] = "1024";
        otherSystem[6] = "LAB\\other";
        QStringList otherSystemStored = kStored;
        otherSystemStored[3] = "1024";
        otherSystemStored[6] = "LAB\\other";
        QTest::newRow("two computer systems")
            << QJsonArray{bios()} << QJsonArray{cpu()}
            << QJsonArray{computerSystem(), computerSystem({{"TotalPhysicalMemory", "1073741824"},
                                                            {"UserName", "LAB\\other"}})}
            << QList<QStringList>{kShown, otherSystem}
            << QList<QStringList>{kStored, otherSystemStored};
    }
    void records() {
        QFETCH(QJsonArray, bioses);
        QFETCH(QJsonArray, cpus);
        QFETCH(QJsonArray, systems);
        QFETCH(QList<QStringList>, list);
        QFETCH(QList<QStringList>, stored);
        inventoryPc1({bioses, cpus, systems});
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), list);
        QCOMPARE(m_fx->rows("Hardware"), tableRows("PC1", stored));
        QCOMPARE(m_fx->kindFile("PC1-12112011Hardwares.log"), logLines("PC1", stored));
        // The progress bar counts BIOS records, and every row here has one.
        QCOMPARE(m_w->progressBar()->value(), 1); // one BIOS
    }

    // A computer without computer-system record after one with values: its own null texts.
    void noSystemAfterAComputerWithValues() {
        // PC2 comes after a computer with values, so its system columns must show its own null
        // texts and not PC1's leftovers.
        Sets empty;
        empty.systems = {};
        m_fx->setNetwork(
            InventoryTestBase::network({computer("PC1", Sets()), computer("PC2", empty)}));
        // The box is left as opened, and the expected global log shows a run-wide file results.
        InventoryTestBase::runOver<Browser>({"PC1", "PC2"});
        QStringList pc2 = kStored;
        pc2[3] = "No_Total_Physical_Memory";
        pc2[4] = "No_Name";
        pc2[5] = "No_Domain_Role";
        pc2[6] = "No_User_Name";
        QCOMPARE(m_fx->rows("Hardware"), tableRows("PC1", {kStored}) + tableRows("PC2", {pc2}));
        QCOMPARE(m_fx->kindFile("GlobalHardwares.log"),
                 logLines("PC1", {kStored}) + logLines("PC2", {pc2}));
    }

    void runOverEveryKindOfComputer_data() {
        QTest::addColumn<bool>("global");
        QTest::newRow("run-wide log") << true;
        QTest::newRow("log per computer") << false;
    }
    void runOverEveryKindOfComputer() {
        QFETCH(bool, global);
        m_w->checkOneFile()->setChecked(global);
        // An OLD row is added before the run and is absent from the expected rows after it.
        m_fx->exec("INSERT INTO Hardware (Server) VALUES ('OLD')");
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03", "SRV04"});

        // No BIOS and a failed BIOS query give the same No_Hardware_Info marker; only the
        // unreachable SRV02 gets No_Access.
        const QList<QStringList> markers{
            InventoryTestBase::row("SRV02", markerRow("No_Access")),
            InventoryTestBase::row("SRV03", markerRow("No_Hardware_Info")),
            InventoryTestBase::row("SRV04", markerRow("No_Hardware_Info"))};
        QCOMPARE(m_fx->rows("Hardware"), tableRows("SRV01", {kStored, kSecondCpu}) + markers);
        const QByteArray srv01 = logLines("SRV01", {kStored, kSecondCpu});
        // In log lines a marker fills all seven columns, numbers included, unlike its table row.
        const QByteArray srv02 = logLines("SRV02", {QStringList(7, "No_Access")});
        const QByteArray srv03 = logLines("SRV03", {QStringList(7, "No_Hardware_Info")});
        const QByteArray srv04 = logLines("SRV04", {QStringList(7, "No_Hardware_Info")});
        if (global) {
            QCOMPARE(m_fx->kindFile("GlobalHardwares.log"), srv01 + srv02 + srv03 + srv04);
            QVERIFY(!m_fx->kindFileExists("SRV01-12112011Hardwares.log"));
        } else {
            QCOMPARE(m_fx->kindFile("SRV01-12112011Hardwares.log"), srv01);
            QCOMPARE(m_fx->kindFile("SRV02-12112011Hardwares.log"), srv02);
            QCOMPARE(m_fx->kindFile("SRV03-12112011Hardwares.log"), srv03);
            QCOMPARE(m_fx->kindFile("SRV04-12112011Hardwares.log"), srv04);
            QVERIFY(!m_fx->kindFileExists("GlobalHardwares.log"));
        }
        // In both modes the dated Inv file holds only the unreachable computer's lines.
        QCOMPARE(m_fx->kindFile("12112011-InvHardwares.log"), srv02);

        // The list shows only the last computer, and SRV04 listed nothing.
        QCOMPARE(m_w->list()->count(), 0); // SRV04 listed nothing
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(m_w->progressLabel()->text(), QString()); // DisconnectWmi empties it
    }

    void statusOfEachOutcome_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("texts");
        const QString start = "Enumerating hardware(s)...";
        const QString empty = " Empty or Missing Class";
        // The empty-class text begins with a blank. A failed query shows it without a following
        // "Completed".
        QTest::newRow("hardware") << "SRV01" << invtest::statusTexts("SRV01", start, {"Completed"});
        QTest::newRow("no BIOS") << "SRV03"
                                 << invtest::statusTexts("SRV03", start, {empty, "Completed"});
        QTest::newRow("query fails") << "SRV04" << invtest::statusTexts("SRV04", start, {empty});
        QTest::newRow("unreachable") << "SRV02" << invtest::unreachableTexts("SRV02");
    }
    void statusOfEachOutcome() {
        QFETCH(QString, server);
        QFETCH(QStringList, texts);
        QCOMPARE(InventoryTestBase::statusShownFor(m_w, server), texts);
        QCOMPARE(m_w->progressLabel()->text(), QString());
        // After each outcome, Connect and export are enabled again.
        QVERIFY(m_w->cmdConnect()->isEnabled() && m_w->cmdExportIE()->isEnabled());
    }

    void emptyServerBox() {
        // With an empty server box, nothing is inventoried and panel 4 says why.
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected!"));
        QVERIFY(m_fx->rows("Hardware").isEmpty());
    }

    // Between two computers of a run the window stays connected; the run's end disconnects.
    void connectionKeptBetweenComputers() {
        // The spy records each connectionChanged argument: connected for each of the two
        // computers, then disconnected once at the run's end.
        QSignalSpy changes(m_w->panel(), &consoles::ConnectionPanel::connectionChanged);
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV03"});
        QList<bool> seen;
        for (const QList<QVariant>& c : changes)
            seen << c.at(0).toBool();
        QCOMPARE(seen, (QList<bool>{true, true, false}));
        QVERIFY(m_w->panel()->shape1()->isVisibleTo(m_w));
    }

    void disconnectKeepsPanel4() {
        InventoryTestBase::inventory(m_w, "SRV01");
        // The label is filled by hand so that the check below shows Disconnect empties it.
        m_w->progressLabel()->setText("End enumerating...");
        m_w->panel()->disconnectButton()->click();
        QCOMPARE(m_w->list()->count(), 0);
        // Disconnect clears the list, the progress and panel 3, while panel 4 takes "Current
        // session".
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("Current session"));
        QCOMPARE(m_w->progressLabel()->text(), QString());
        QCOMPARE(m_w->progressBar()->value(), 0);
    }

    // The log of PC1 made on 31 December 2010 gives the page beside it.
    void page() {
        // The log is made under a 2010 clock. The clock then moves to 2011, so the page must take
        // its date from the log, not from the current time.
        Clock::setNow(QDateTime(QDate(2010, 12, 31), QTime(14, 5, 9)));
        inventoryPc1(Sets());
        Clock::setNow(QDateTime(QDate(2011, 12, 11), QTime(14, 5, 9)));
        // Scripted answer to the file dialog: the 2010 log.
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/Hardware/PC1-12312010Hardwares.log");
        m_w->cmdExportIE()->click();
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*Hardwares.log"));
        QCOMPARE(m_fx->dialogs().asked.first().request.initialFolder,
                 m_fx->folder().file("Inventory/Hardware/"));
        // The page has Date, Time, Domain and Server headers before the seven value columns. The
        // date 12/31/2010 and time 14:05:09 come from the log's line.
        QCOMPARE(
            m_fx->kindFile("PC1-12312010Hardwares.htm"),
            m_fx->expectedPage("hardwares",
                               {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                                "<th> Server </th>", "<th> Bios_Name </th>",
                                "<th> Processor_Name </th>", "<th> Max_Clock_Speed_Mhz </th>",
                                "<th> Total_Physical_Memory_Mo </th>", "<th> Computer_Model </th>",
                                "<th> Domain_Role </th>", "<th> User_Name </th>"},
                               "PC1-12312010Hardwares",
                               {QStringList{"12/31/2010", "14:05:09", "LAB", "PC1"} + kStored}));
        // Once written, the page is opened as a document, and it is the only one opened.
        QCOMPARE(m_fx->dialogs().openedDocuments,
                 QStringList{m_fx->folder().file("Inventory/Hardware/PC1-12312010Hardwares.htm")});
    }
};

QTEST_MAIN(TestHardwareInventory)
#include "tst_hardwareinventory.moc"
