// The disk inventory and its twin captioned "Network Configuration": every disk value as both
// windows form it, runs over every kind of computer (rows, marker rows with NULL doubles, logs
// and no-access lines byte for byte, panels), the shared table emptied at load, target lines
// that are no file names, the page of a log, and what the second window does not do.
#include "InventoryTestBase.h"

#include "inventory/DiskCollector.h"
#include "inventory/FullInvDisk.h"
#include "inventory/FullInvNetworkConf.h"
#include "shell/AdvancedInventories.h"
#include "shell/WindowTable.h"
#include "support/FakeDiscoveryDialog.h"
#include "ui/Twips.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

using inventory::FullInvDisk;
using inventory::FullInvNetworkConf;
using inventory::InventoryWindow;
using invtest::logLines;

namespace {

// Wraps the property text in braces. The properties stay raw text so that a case can pass JSON
// null or leave keys out altogether.
QString disk(const QString& properties) {
    return QLatin1Char('{') + properties + QLatin1Char('}');
}

// Builds one LAB computer whose Win32_LogicalDisk class under root\cimv2 lists the given disks.
// `faults` is pasted verbatim into the "faults" array, so an empty string gives a computer without
// faults.
QString computer(const QString& name, const QStringList& disks, const QString& faults = {},
                 const QString& address = {}) {
    const QString at =
        address.isEmpty() ? QString() : QStringLiteral(R"("address": "%1", )").arg(address);
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", %2
      "wmi": {"root\\cimv2": {"Win32_LogicalDisk": [%3]}}, "faults": [%4]})")
        .arg(name, at, disks.join(QLatin1Char(',')), faults);
}

// 2097152 free of 8388608 bytes is 2 MB of 8 MB, so 25.00 percent free. These are the numbers
// kFixedStored and the "a quarter free" case expect.
const QString kFixed = disk(R"("Caption": "C:", "Description": "Local Fixed Disk",
    "FreeSpace": "2097152", "Size": "8388608", "FileSystem": "NTFS",
    "VolumeSerialNumber": "A1B2C3D4", "DriveType": 3)");
// 5242880 and 10485760 bytes are 5 MB and 10 MB, which gives 50.00 percent. The expected tables
// turn DriveType 4 into Network_Drive.
const QString kShare = disk(R"("Caption": "Z:", "Description": "Network Connection",
    "FreeSpace": "5242880", "Size": "10485760", "FileSystem": "NTFS",
    "VolumeSerialNumber": "0E0F1A2B", "DriveType": 4)");
// An empty removable drive: nothing but its name, description and type.
const QString kNoMedium = disk(R"("Caption": "A:", "Description": "3 1/2 Inch Floppy Drive",
    "FreeSpace": null, "Size": null, "FileSystem": null, "VolumeSerialNumber": null,
    "DriveType": 2)");

// One value case: a disk and what each window makes of it. The Access row holds the stored
// texts, but for the three double columns given apart.
struct ValueCase {
    // Row name suffix handed to QTest::addRow, once per window.
    const char* name;
    QString disk;
    // `cells` are the eight list cells and `stored` the eight texts of the log. `doubles` holds
    // free MB, size MB and percent as Access keeps them, where "<NULL>" marks a NULL.
    QStringList cells, stored, doubles;
    // The network-configuration window's, where it differs from the disk window's.
    QStringList confCells, confStored;
};

// The position of a case in this list is its computer's number (VAL0, VAL1, …). The fixture and
// valueTable_data both call this, so reordering cases keeps them matched, but the list must stay
// the same in both calls.
QList<ValueCase> valueCases() {
    // A D: data disk with only free space and size varied.
    const auto d = [](const char* free, const char* size) {
        return disk(QStringLiteral(R"("Caption": "D:", "Description": "Data",
            "FreeSpace": "%1", "Size": "%2", "FileSystem": "NTFS",
            "VolumeSerialNumber": "5E6F", "DriveType": 3)")
                        .arg(QLatin1String(free), QLatin1String(size)));
    };
    // A D: disk with 0 free of 1 MB and only DriveType varied. Every type case therefore expects
    // 0, 1 and 0.00.
    const auto type = [](const char* driveType) {
        return disk(QStringLiteral(R"("Caption": "D:", "Description": "Data", "FreeSpace": "0",
            "Size": "1048576", "FileSystem": "NTFS", "VolumeSerialNumber": "5E6F",
            "DriveType": %1)")
                        .arg(QLatin1String(driveType)));
    };
    // The eight expected cells of the D: disk. The default type text is the one the tables give
    // DriveType 3.
    const auto data = [](const char* free, const char* size, const char* percent,
                         const char* driveType = "Local_Disk") {
        return QStringList{"D:", "Data", free, size, "NTFS", percent, "5E6F", driveType};
    };
    // Each null property shows its own "No …" text in the disk window. DriveType 2 still reads
    // Removable_Disk because it is not null.
    const QStringList noMediumCells{"A:",
                                    "3 1/2 Inch Floppy Drive",
                                    "No Remaining Mo",
                                    "No Total Size Mo",
                                    "No File System",
                                    "No Percent Free Space",
                                    "No Volume_Serial Number",
                                    "Removable_Disk"};
    // Expected MB values round half up: 1572864 (1.5 MB) gives 2, 2621440 (2.5 MB) gives 3, 524287
    // (just under 0.5 MB) gives 0, and 1048575 gives 1. Percent is free/size·100 from the bytes,
    // shown with two decimals: 1572864/1048575 gives 150.00, 524287/2621440 gives 20.00 and 1/800
    // gives 0.13. Size 0 leaves the percent empty in the list and log and NULL in Access. In
    // stored texts a blank becomes "_", a comma and blank "/_", CR, LF and tab each "_".
    return {
        {"a quarter free",
         kFixed,
         {"C:", "Local Fixed Disk", "2", "8", "NTFS", "25.00", "A1B2C3D4", "Local_Disk"},
         {"C:", "Local_Fixed_Disk", "2", "8", "NTFS", "25.00", "A1B2C3D4", "Local_Disk"},
         {"2", "8", "25"},
         {},
         {}},
        {"1.5 MB up, a byte short of 1 MB up",
         d("1572864", "1048575"),
         data("2", "1", "150.00"),
         data("2", "1", "150.00"),
         {"2", "1", "150"},
         {},
         {}},
        {"half a MB down, 2.5 MB up",
         d("524287", "2621440"),
         data("0", "3", "20.00"),
         data("0", "3", "20.00"),
         {"0", "3", "20"},
         {},
         {}},
        {"an eighth of a percent up",
         d("1", "800"),
         data("0", "0", "0.13"),
         data("0", "0", "0.13"),
         {"0", "0", "0.13"},
         {},
         {}},
        {"size 0",
         d("0", "0"),
         data("0", "0", ""),
         data("0", "0", ""),
         {"0", "0", "<NULL>"},
         {},
         {}},
        {"no medium",
         kNoMedium,
         noMediumCells,
         {"A:", "3_1/2_Inch_Floppy_Drive", "No_Remaining_Mo", "No_Total_Size_Mo", "No_File_System",
          "No_Percent_Free_Space", "No_Volume_Serial_Number", "Removable_Disk"},
         {"<NULL>", "<NULL>", "<NULL>"},
         {"A:", "3 1/2 Inch Floppy Drive", "", "", "", "", "", "Removable_Disk"},
         {"A:", "3_1/2_Inch_Floppy_Drive", "", "", "", "", "", "Removable_Disk"}},
        {"nothing known",
         disk(R"("Caption": null, "Description": null, "DriveType": null)"),
         {"No Disk Name", "No Description", "No Remaining Mo", "No Total Size Mo", "No File System",
          "No Percent Free Space", "No Volume_Serial Number", "No Drive_Type"},
         {"No_Disk_Name", "No_Description", "No_Remaining_Mo", "No_Total_Size_Mo", "No_File_System",
          "No_Percent_Free_Space", "No_Volume_Serial_Number", "No_Drive_Type"},
         {"<NULL>", "<NULL>", "<NULL>"},
         QStringList(8, QString()),
         QStringList(8, QString())},
        {"a blank and a comma",
         disk(R"("Caption": "F:", "Description": "Fixed, Local", "FreeSpace": "1048576",
              "Size": "4194304", "FileSystem": "FAT 32", "VolumeSerialNumber": "9A, 9B",
              "DriveType": 3)"),
         {"F:", "Fixed, Local", "1", "4", "FAT 32", "25.00", "9A, 9B", "Local_Disk"},
         {"F:", "Fixed/_Local", "1", "4", "FAT_32", "25.00", "9A/_9B", "Local_Disk"},
         {"1", "4", "25"},
         {},
         {}},
        {"line breaks and a tab",
         disk(R"("Caption": "G:", "Description": "Data\r\nVolume\tTwo", "FreeSpace": "0",
              "Size": "1048576", "FileSystem": "NTFS", "VolumeSerialNumber": "77",
              "DriveType": 3)"),
         {"G:", "Data\r\nVolume\tTwo", "0", "1", "NTFS", "0.00", "77", "Local_Disk"},
         {"G:", "Data__Volume_Two", "0", "1", "NTFS", "0.00", "77", "Local_Disk"},
         {"0", "1", "0"},
         {},
         {}},
        {"drive type 0",
         type("0"),
         data("0", "1", "0.00", "unknown"),
         data("0", "1", "0.00", "unknown"),
         {"0", "1", "0"},
         {},
         {}},
        {"drive type 4",
         type("4"),
         data("0", "1", "0.00", "Network_Drive"),
         data("0", "1", "0.00", "Network_Drive"),
         {"0", "1", "0"},
         {},
         {}},
        {"drive type 7",
         type("7"),
         data("0", "1", "0.00", ""),
         data("0", "1", "0.00", ""),
         {"0", "1", "0"},
         {},
         {}},
    };
}

// Names the computer of case `i`, e.g. 3 gives VAL3. The fixture and the data rows both use it.
QString caseComputer(int i) {
    return QStringLiteral("VAL%1").arg(i);
}

// SRV01 (127.0.50.1) a fixed disk and a network drive; SRV02 does not answer; SRV03 has no
// disk; SRV04's query fails; SRV05's walk fails after two of four disks; SRV06's walk fails at
// once; O'B one disk; the value cases one computer each.
QByteArray fixtureNetwork() {
    // The no-medium drive is third, so SRV05's walk, failing after two disks, keeps just the fixed
    // disk and the share. runOverTheFixtureNetwork expects exactly those two rows.
    const QStringList four{kFixed, kShare, kNoMedium, kFixed};
    QStringList computers{
        computer("SRV01", {kFixed, kShare}, {}, "127.0.50.1"),
        InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", {}),
        computer("SRV04", {kFixed}, R"({"class": "Win32_LogicalDisk", "at": "query"})"),
        computer("SRV05", four, R"({"class": "Win32_LogicalDisk", "at": "walk", "after": 2})"),
        computer("SRV06", four, R"({"class": "Win32_LogicalDisk", "at": "walk", "after": 0})"),
        computer("O'B", {kFixed}),
    };
    // Value-case computers follow the named ones, one each, in case order.
    const QList<ValueCase> cases = valueCases();
    for (int i = 0; i < cases.size(); ++i)
        computers << computer(caseComputer(i), {cases[i].disk});
    return InventoryTestBase::network(computers);
}

// The stored text of kFixed: blanks of the description turned to underscores, MB and percent as
// the list shows them.
const QStringList kFixedStored{"C:",    "Local_Fixed_Disk", "2",         "8", "NTFS",
                               "25.00", "A1B2C3D4",         "Local_Disk"};
const QStringList kShareStored{"Z:",       "Network_Connection", "5", "10", "NTFS", "50.00",
                               "0E0F1A2B", "Network_Drive"};

// The Access row of a disk: the stored texts with the doubles as numbers; an empty text is
// NULL, as Access takes no zero-length text.
QStringList accessValues(QStringList stored, const QStringList& doubles) {
    // Indices 2, 3 and 5 are Remaining_Mo, Total_Size_Mo and Percent_Free_Space. Access holds them
    // as numbers, so "25.00" is replaced by the double's text "25".
    stored[2] = doubles[0];
    stored[3] = doubles[1];
    stored[5] = doubles[2];
    // Runs after the doubles are put in, so a "" double from a case would also become NULL. The
    // conf window's empty "no medium" texts all read "<NULL>" this way.
    for (QString& v : stored)
        if (v.isEmpty()) v = "<NULL>";
    return stored;
}

// The single row a computer without disk data gets: the marker in the five text columns and NULL
// in the three double columns, in disk-row order.
QStringList markerValues(const QString& marker) {
    return {marker, marker, "<NULL>", "<NULL>", marker, "<NULL>", marker, marker};
}

// The line of the run-wide no-access log: `words` copies of " No_Access" after the server. The
// disk window is expected to write 8 of them and the network-configuration window 5.
QByteArray noAccessLine(const QString& server, int words) {
    return ("12/11/2011 14:05:09 LAB " + server + QString(" No_Access").repeated(words) + "\r\n")
        .toUtf8();
}

// Four headers for the fixed columns, then one for each of the eight disk columns, in the order of
// the DiskInfo table.
const QStringList kPageHeaders{"<th> Date </th>",
                               "<th> Time </th>",
                               "<th> Domain </th>",
                               "<th> Server </th>",
                               "<th> Disk Name </th>",
                               "<th> Description </th>",
                               "<th> Remaining_Mo </th>",
                               "<th> Total_Size_Mo </th>",
                               "<th> File_System </th>",
                               "<th> Percent_Free_Space </th>",
                               "<th> Volume_Serial_Number </th>",
                               "<th> Drive_Type </th>"};

} // namespace

// Each test gets a fresh InventoryTestBase writing under Inventory/DiskInfo, so files and rows
// never carry over between tests.
class TestDiskInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;

    // Any name other than "FullInvDisk" opens the network-configuration window. Setting the domain
    // to LAB lets a run find the fixture's computers.
    InventoryWindow* open(const QString& window) {
        InventoryWindow* w = window == QLatin1String("FullInvDisk")
                                 ? static_cast<InventoryWindow*>(ui::Forms::open<FullInvDisk>())
                                 : ui::Forms::open<FullInvNetworkConf>();
        w->panel()->comboDomaine()->setText("LAB");
        return w;
    }
    QStringList logFiles() {
        // Hidden files are listed too, so a hidden log still counts. Sorting makes the comparison
        // independent of the folder's order.
        QStringList names = QDir(m_fx->folder().file("Inventory/DiskInfo"))
                                .entryList({"*.log"}, QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // A run over the servers the disk window's domain browser lists, ticked.
    static void runOver(InventoryWindow* w, const QStringList& servers) {
        // Both windows are driven through the disk window's browser. CmdInventory_Network is then
        // called on the window itself, not on the browser.
        InventoryTestBase::browserListing<fakes::FullInvDisk_Browser>(servers);
        w->CmdInventory_Network();
    }
    static QString title(InventoryWindow* w) {
        // Assumes the window has a QLabel named lblTitle; a window without one would crash here.
        return w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
    }

private slots:
    // Registers the disk window's choice, browser and scanner dialogs. The network-configuration
    // window uses them as well, and chooserLinkSixOpensTheDiskWindow calls this again after
    // replacing the registrations.
    void initTestCase() {
        registerFakeDialog<fakes::FullInvDisk_Choice>();
        registerFakeDialog<fakes::FullInvDisk_Browser>();
        registerFakeDialog<fakes::FullInvDisk_IPbrowser>();
    }
    void init() {
        // "DiskInfo" makes kindFile and kindFileExists read from Inventory/DiskInfo.
        m_fx = std::make_unique<InventoryTestBase>("DiskInfo");
        m_fx->setNetwork(fixtureNetwork());
    }
    void cleanup() { m_fx.reset(); }

    // Each value as the list shows it, as the log, Access and SQL Server store it.
    void valueTable_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("access");
        // Each case gives two rows, one for each window, both against the same VAL computer.
        const QList<ValueCase> cases = valueCases();
        for (int i = 0; i < cases.size(); ++i) {
            const ValueCase& c = cases[i];
            QTest::addRow("disk: %s", c.name) << "FullInvDisk" << caseComputer(i) << c.cells
                                              << c.stored << accessValues(c.stored, c.doubles);
            // An empty confStored means the conf window stores what the disk window does. Access
            // values are then derived from whichever stored list applies, e.g. the conf "no
            // medium" row gives A:, the description and six NULLs in between, then Removable_Disk.
            const QStringList confStored = c.confStored.isEmpty() ? c.stored : c.confStored;
            QTest::addRow("network configuration: %s", c.name)
                << "FullInvNetworkConf" << caseComputer(i)
                << (c.confCells.isEmpty() ? c.cells : c.confCells) << confStored
                << accessValues(confStored, c.doubles);
        }
    }
    // One computer with one disk, so the list, the table and the log each hold exactly one row.
    void valueTable() {
        QFETCH(QString, window);
        QFETCH(QString, server);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, access);
        InventoryWindow* w = open(window);
        InventoryTestBase::inventory(w, server);
        QCOMPARE(InventoryTestBase::listRows(w->list()), QList<QStringList>{cells});
        QCOMPARE(m_fx->rows("DiskInfo"),
                 QList<QStringList>{InventoryTestBase::row(server, access)});
        // The one-file box is left as the window opens it, and the test expects the global log.
        QCOMPARE(m_fx->kindFile("GlobalDiskInfos.log"), logLines(server, {stored}));
        // Every disk row has the row picture.
        QVERIFY(!w->list()->listModel()->rows().at(0).icon.isNull());
    }

    // A run over every kind of computer, the last one with disks, in both log modes.
    void runOverTheFixtureNetwork_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("global");
        // How many No_Access words the window writes for SRV02, checked at the run-wide log.
        QTest::addColumn<int>("noAccessWords");
        QTest::newRow("disk, global log") << "FullInvDisk" << true << 8;
        QTest::newRow("disk, a log per computer") << "FullInvDisk" << false << 8;
        QTest::newRow("network configuration, global log") << "FullInvNetworkConf" << true << 5;
        QTest::newRow("network configuration, a log per computer")
            << "FullInvNetworkConf" << false << 5;
    }
    void runOverTheFixtureNetwork() {
        QFETCH(QString, window);
        QFETCH(bool, global);
        QFETCH(int, noAccessWords);
        InventoryWindow* w = open(window);
        w->checkOneFile()->setChecked(global);
        // A stale row that the run must drop. The expected rows at 927 hold no OLD, which shows
        // the table is emptied before storing.
        m_fx->exec("INSERT INTO DiskInfo (Server) VALUES ('OLD')");
        // SRV01 comes last, so the list ends holding a computer with disks rather than a marker.
        runOver(w, {"SRV02", "SRV03", "SRV04", "SRV05", "SRV06", "SRV01"});

        using R = InventoryTestBase;
        // SRV02 does not answer and gets a No_Access marker. SRV03 (no disk), SRV04 (query fails)
        // and SRV06 (walk fails at once) get No_Disk_Info. SRV05 keeps the two disks read before
        // its walk failed.
        const QList<QStringList> rows{
            R::row("SRV02", markerValues("No_Access")),
            R::row("SRV03", markerValues("No_Disk_Info")),
            R::row("SRV04", markerValues("No_Disk_Info")),
            R::row("SRV05", accessValues(kFixedStored, {"2", "8", "25"})),
            R::row("SRV05", accessValues(kShareStored, {"5", "10", "50"})),
            R::row("SRV06", markerValues("No_Disk_Info")),
            R::row("SRV01", accessValues(kFixedStored, {"2", "8", "25"})),
            R::row("SRV01", accessValues(kShareStored, {"5", "10", "50"}))};
        QCOMPARE(m_fx->rows("DiskInfo"), rows); // emptied once, before the first computer

        // QMap keeps keys sorted, so the loop at 944 checks SRV01 first. That does not matter,
        // since file names are sorted at 948 before comparing.
        const QMap<QString, QByteArray> logs{
            {"SRV02", logLines("SRV02", {QStringList(8, "No_Access")})},
            {"SRV03", logLines("SRV03", {QStringList(8, "No_Disk_Info")})},
            {"SRV04", logLines("SRV04", {QStringList(8, "No_Disk_Info")})},
            {"SRV05", logLines("SRV05", {kFixedStored, kShareStored})},
            {"SRV06", logLines("SRV06", {QStringList(8, "No_Disk_Info")})},
            {"SRV01", logLines("SRV01", {kFixedStored, kShareStored})}};
        const QByteArray noAccess = noAccessLine("SRV02", noAccessWords);
        // One global log with every server's lines in run order, beside the run-wide no-access
        // log, and no per-computer files.
        if (global) {
            QCOMPARE(logFiles(), QStringList({"12112011-InvDiskInfos.log", "GlobalDiskInfos.log"}));
            QCOMPARE(m_fx->kindFile("GlobalDiskInfos.log"), logs["SRV02"] + logs["SRV03"] +
                                                                logs["SRV04"] + logs["SRV05"] +
                                                                logs["SRV06"] + logs["SRV01"]);
        } else {
            // The run-wide no-access log exists in both modes. Each server otherwise has its own
            // <server>-12112011DiskInfos.log.
            QStringList files{"12112011-InvDiskInfos.log"};
            for (auto it = logs.cbegin(); it != logs.cend(); ++it) {
                QCOMPARE(m_fx->kindFile(it.key() + "-12112011DiskInfos.log"), it.value());
                files << it.key() + "-12112011DiskInfos.log";
            }
            files.sort();
            QCOMPARE(logFiles(), files);
        }
        // Only SRV02 could not be reached, so it is the only line in the run-wide log.
        QCOMPARE(m_fx->kindFile("12112011-InvDiskInfos.log"), noAccess);

        // The list holds the last computer's disks, as shown.
        QCOMPARE(InventoryTestBase::listRows(w->list()),
                 (QList<QStringList>{{"C:", "Local Fixed Disk", "2", "8", "NTFS", "25.00",
                                      "A1B2C3D4", "Local_Disk"},
                                     {"Z:", "Network Connection", "5", "10", "NTFS", "50.00",
                                      "0E0F1A2B", "Network_Drive"}}));
        QCOMPARE(InventoryTestBase::panel(w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(w->GlobalFile, 2);

        // The next run starts the table and the run-wide log anew.
        runOver(w, {"SRV03"});
        QCOMPARE(m_fx->rows("DiskInfo"), QList<QStringList>{rows[1]});
        if (global) QCOMPARE(m_fx->kindFile("GlobalDiskInfos.log"), logs["SRV03"]);
    }

    // What the panels and the progress label say for each outcome: only a collection that
    // ran to its end says "Completed", and a failed query never does.
    void statusOfEachOutcome_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("progress");
        const QString start = "Enumerating disk(s)...";
        // The leading blank is part of the text as the panels show it.
        const QString empty = " Empty or Missing Class";
        for (const char* window : {"FullInvDisk", "FullInvNetworkConf"}) {
            QTest::addRow("%s: disks", window)
                << window << "SRV01" << invtest::statusTexts("SRV01", start, {"Completed"})
                << "End enumerating..." << 2;
            // An empty class still completes, and the progress bar stays at 0 since nothing was
            // counted.
            QTest::addRow("%s: empty class", window)
                << window << "SRV03" << invtest::statusTexts("SRV03", start, {empty, "Completed"})
                << "End enumerating..." << 0;
            // A failed query reports the same empty-class text but never "Completed".
            QTest::addRow("%s: query fails", window)
                << window << "SRV04" << invtest::statusTexts("SRV04", start, {empty})
                << "End enumerating..." << 0;
            // Nothing is said between the start and the run's end. The label keeps the failure
            // text, and the bar shows the two disks read.
            QTest::addRow("%s: walk fails after two", window)
                << window << "SRV05" << invtest::statusTexts("SRV05", start, {})
                << "Generic failure" << 2;
            // The label takes the connection error's text.
            QTest::addRow("%s: unreachable", window)
                << window << "SRV02" << invtest::unreachableTexts("SRV02")
                << "The RPC server is unavailable." << 0;
        }
    }
    void statusOfEachOutcome() {
        QFETCH(QString, window);
        QFETCH(QString, server);
        QFETCH(QStringList, texts);
        QFETCH(QString, label);
        QFETCH(int, progress);
        InventoryWindow* w = open(window);
        QCOMPARE(InventoryTestBase::statusShownFor(w, server), texts);
        QCOMPARE(w->progressLabel()->text(), label);
        QCOMPARE(w->progressBar()->value(), progress);
        QCOMPARE(InventoryTestBase::panel(w, 4), QString()); // "Current session" emptied
        // Whatever the outcome, the run's end enables the inventory and export buttons again.
        QVERIFY(w->cmdConnect()->isEnabled() && w->cmdExportIE()->isEnabled());
    }

    void missingDatabaseKeepsItsMessage() {
        // With the database file gone, both the load's cleaning and the storing fail. The messages
        // carry the system's reason.
        QFile::remove(m_fx->folder().file("Inventory/Inventory.sqlite"));
        InventoryWindow* w = open("FullInvDisk");
        const auto activity = InventoryTestBase::recordStatus(w);
        InventoryTestBase::inventory(w, "SRV01");
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QVERIFY2(shown.contains("No database to clean...") &&
                     shown.contains("No database to clean... (No such file or directory)"),
                 qPrintable(shown.join('|')));
        // Not stored: the run's end says so instead of "Inventory completed".
        QCOMPARE(InventoryTestBase::panel(w, 4),
                 QStringLiteral("1 computer not stored: No such file or directory"));
        QVERIFY(!shown.contains("Inventory completed"));
        // The list still shows SRV01's two disks; only storing failed.
        QCOMPARE(w->list()->count(), 2);
        // The log keeps the computer's lines and says after them that they were not stored.
        QCOMPARE(m_fx->kindFile("GlobalDiskInfos.log"),
                 logLines("SRV01", {kFixedStored, kShareStored,
                                    QStringList(7, "Not_Stored") << "No_such_file_or_directory"}));
    }

    // Either window's load drops the shared table and creates it empty; the disk window
    // closes the chooser that opened it, the other leaves it.
    void loadingEitherWindowEmptiesTheTable_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("closesChooser");
        QTest::newRow("disk, then network configuration") << "FullInvDisk"
                                                          << "FullInvNetworkConf" << false;
        QTest::newRow("network configuration, then disk") << "FullInvNetworkConf"
                                                          << "FullInvDisk" << true;
    }
    void loadingEitherWindowEmptiesTheTable() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, closesChooser);
        // The first window stores SRV01's two disks, so there is something for the second load to
        // drop.
        InventoryTestBase::inventory(open(first), "SRV01");
        QCOMPARE(m_fx->rows("DiskInfo").size(), 2);
        // Opened before the second window so the test can see whether that window's load closes
        // it.
        ui::Forms::open<AdvancedInventories>();
        open(second);
        QVERIFY(m_fx->rows("DiskInfo").isEmpty());
        // Number first, then the four fixed columns and the eight disk columns. rows() skips
        // Number by default.
        QCOMPARE(m_fx->columns("DiskInfo"),
                 QStringList({"Number", "Date", "Time", "Domain", "Server", "Disk_Name",
                              "Description", "Remaining_Mo", "Total_Size_Mo", "File_System",
                              "Percent_Free_Space", "Volume_Serial_Number", "Drive_Type"}));
        QCOMPARE(ui::Forms::findByName("AdvancedInventories") == nullptr, closesChooser);
    }

    void chooserLinkSixOpensTheDiskWindow() {
        WindowTable::registerWindows();
        auto* chooser = ui::Forms::open<AdvancedInventories>();
        // Link 6 is expected to open the disk window and close the chooser, as the disk window's
        // load does in loadingEitherWindowEmptiesTheTable.
        chooser->LabelLink_Click(6);
        QVERIFY(ui::Forms::find<FullInvDisk>());
        QVERIFY(!ui::Forms::findByName("AdvancedInventories"));
        initTestCase(); // the tests' own dialogs again
    }

    void windowsAsDesigned() {
        InventoryWindow* disk = open("FullInvDisk");
        QCOMPARE(disk->windowTitle(), QStringLiteral("Advanced Disk Inventory"));
        QCOMPARE(title(disk), QStringLiteral("Advanced Disk Inventory"));
        QCOMPARE(disk->list()->objectName(), QStringLiteral("lstDisk"));
        QVERIFY(!disk->findChild<QCheckBox*>(QStringLiteral("CheckScheduled")));
        // Sizes are given in twips and converted, so the check holds at any pixel density the
        // conversion uses.
        QCOMPARE(disk->sizeHint(), QSize(ui::twipsToPixels(11970), ui::twipsToPixels(10110)));

        InventoryWindow* conf = open("FullInvNetworkConf");
        QCOMPARE(conf->windowTitle(), QStringLiteral("Network Configuration"));
        QCOMPARE(title(conf), QStringLiteral("Advanced Network Configuration"));
        // Only the network-configuration window has the Scheduled box; the disk window's lookup at
        // 1072 must return null.
        auto* scheduled = conf->findChild<QCheckBox*>(QStringLiteral("CheckScheduled"));
        QVERIFY(scheduled);
        QCOMPARE(scheduled->text(), QStringLiteral("Scheduled"));
        QCOMPARE(conf->sizeHint(), QSize(ui::twipsToPixels(12420), ui::twipsToPixels(10455)));
        QCOMPARE(conf->list()->columnCount(), 8);
    }

    void disconnectEmptiesPanel4AndTheLabel() {
        InventoryWindow* w = open("FullInvDisk");
        InventoryTestBase::inventory(w, "SRV01");
        // Panel 4 is set by hand after the run emptied it, so the test sees the disconnect clear
        // it.
        w->ShowStatus4("Current session");
        w->panel()->disconnectButton()->click();
        QCOMPARE(w->list()->count(), 0);
        QCOMPARE(InventoryTestBase::panel(w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(w, 4), QString());
        QCOMPARE(w->progressLabel()->text(), QString());
        QCOMPARE(w->progressBar()->value(), 0);
    }

    // Lines that cannot name a file are inventoried and stored, but write no log of their
    // own; an empty line inventories nothing.
    void targetLinesThatAreNoFileNames() {
        InventoryWindow* w = open("FullInvDisk");
        // Per-computer logs, so the test can check which target lines produce a file name.
        w->checkOneFile()->setChecked(false);
        // ".." and "a/b" would walk out of or below the folder, "O'B" is a usable name, and the
        // empty line asks for nothing.
        m_fx->folder().writeFile("Inventory/DiskInfo/SelectedServer.txt",
                                 "..\r\na/b\r\nO'B\r\n\r\n");
        w->StrClean = "0";
        w->GlobalFile = 0;
        const auto activity = InventoryTestBase::recordStatus(w);
        // Called directly, without a click, so the target file written above is read as it stands.
        w->ReadSelectedServer();
        using R = InventoryTestBase;
        // ".." and "a/b" are not in the fixture and get No_Access rows. O'B answers with its fixed
        // disk.
        QCOMPARE(m_fx->rows("DiskInfo"),
                 (QList<QStringList>{R::row("..", markerValues("No_Access")),
                                     R::row("a/b", markerValues("No_Access")),
                                     R::row("O'B", accessValues(kFixedStored, {"2", "8", "25"}))}));
        QCOMPARE(logFiles(),
                 QStringList({"12112011-InvDiskInfos.log", "O'B-12112011DiskInfos.log"}));
        QCOMPARE(m_fx->kindFile("O'B-12112011DiskInfos.log"), logLines("O'B", {kFixedStored}));
        QCOMPARE(m_fx->kindFile("12112011-InvDiskInfos.log"),
                 noAccessLine("..", 8) + noAccessLine("a/b", 8));
        // "a/b" must not create a folder named a.
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/a")));
        // The empty line says "No server selected..." once and leaves it in panel 4, while the run
        // still ends as completed.
        QCOMPARE(InventoryTestBase::shown(activity.get()).count("No server selected..."), 1);
        QCOMPARE(InventoryTestBase::panel(w, 4), QStringLiteral("No server selected..."));
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
    }

    void emptyServerBox() {
        InventoryWindow* w = open("FullInvDisk");
        m_fx->exec("INSERT INTO DiskInfo (Server) VALUES ('OLD')");
        InventoryTestBase::inventory(w, QString());
        // An empty server box still writes a target file of one empty line.
        QCOMPARE(m_fx->kindFile("SelectedServer.txt"), QByteArray("\r\n"));
        QCOMPARE(InventoryTestBase::panel(w, 4), QStringLiteral("No server selected..."));
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(InventoryTestBase::panel(w, 1), QStringLiteral("Disconnected"));
        // The OLD row survives, so the table is not emptied when nothing is inventoried.
        QCOMPARE(m_fx->rows("DiskInfo").size(), 1); // not emptied
    }

    // The page of a log: the disk headers, a row per line, an empty value as " Empty ".
    void page_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("values");
        // The disk window logs the no-medium drive with its "No_…" markers.
        QTest::newRow("disk: markers") << "FullInvDisk"
                                       << QStringList{"A:",
                                                      "3_1/2_Inch_Floppy_Drive",
                                                      "No_Remaining_Mo",
                                                      "No_Total_Size_Mo",
                                                      "No_File_System",
                                                      "No_Percent_Free_Space",
                                                      "No_Volume_Serial_Number",
                                                      "Removable_Disk"};
        // The conf window logs those values empty, and the page shows each as " Empty ".
        QTest::newRow("network configuration: empty values")
            << "FullInvNetworkConf" << QStringList{"A:",      "3_1/2_Inch_Floppy_Drive",
                                                   " Empty ", " Empty ",
                                                   " Empty ", " Empty ",
                                                   " Empty ", "Removable_Disk"};
    }
    void page() {
        QFETCH(QString, window);
        QFETCH(QStringList, values);
        // One computer holding just the no-medium drive, so the page has a single row.
        m_fx->setNetwork(InventoryTestBase::network({computer("FLOPPY", {kNoMedium})}));
        InventoryWindow* w = open(window);
        w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(w, "FLOPPY");
        // Queues the answer the file dialog will give when export asks for a log.
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/DiskInfo/FLOPPY-12112011DiskInfos.log");
        w->cmdExportIE()->click();
        // The export starts in the DiskInfo folder with a filter on the disk logs.
        const ui::FileDialogRequest request = m_fx->dialogs().asked.first().request;
        QCOMPARE(request.initialFolder, m_fx->folder().file("Inventory/DiskInfo/"));
        QCOMPARE(request.fileName, QStringLiteral("*DiskInfos.log"));
        // The page is written beside the log under the same base name, captioned "disk infos" for
        // both windows.
        QCOMPARE(
            m_fx->kindFile("FLOPPY-12112011DiskInfos.htm"),
            m_fx->expectedPage("disk infos", kPageHeaders, "FLOPPY-12112011DiskInfos",
                               {QStringList{"12/11/2011", "14:05:09", "LAB", "FLOPPY"} + values}));
        QCOMPARE(
            m_fx->dialogs().openedDocuments,
            QStringList{m_fx->folder().file("Inventory/DiskInfo/FLOPPY-12112011DiskInfos.htm")});
    }

    void cancelledPageWritesNothing() {
        InventoryWindow* w = open("FullInvDisk");
        InventoryTestBase::inventory(w, "SRV01");
        // No file answer is queued, so the file dialog gives none: no .htm appears and nothing is
        // opened.
        w->cmdExportIE()->click();
        QCOMPARE(QDir(m_fx->folder().file("Inventory/DiskInfo")).entryList({"*.htm"}),
                 QStringList());
        QVERIFY(m_fx->dialogs().openedDocuments.isEmpty());
    }

    // "Discover" in the second window shows the disk window's choice, which records it in
    // the disk window's flags only (when that window is loaded); nothing opens here.
    void networkConfigurationDiscoverOpensNothing_data() {
        QTest::addColumn<bool>("diskLoaded");
        QTest::newRow("disk window closed") << false;
        QTest::newRow("disk window open") << true;
    }
    void networkConfigurationDiscoverOpensNothing() {
        QFETCH(bool, diskLoaded);
        InventoryWindow* disk = diskLoaded ? open("FullInvDisk") : nullptr;
        InventoryWindow* conf = open("FullInvNetworkConf");
        // An empty domain: the software window shows "No domain selected!" then, but here panel 4
        // must stay empty.
        conf->panel()->comboDomaine()->setText(QString());
        m_fx->dialogs().modalScripts
            << [](QWidget* w) { qobject_cast<FakeChoiceDialog*>(w)->chooseBrowse(); };
        conf->cmdDiscovery()->click();
        // The choice is asked modally, and it is the disk window's choice even when clicked from
        // the conf window.
        QCOMPARE(m_fx->dialogs().asked.value(0).kind, QStringLiteral("modal"));
        QVERIFY(m_fx->dialogs().asked.value(0).text.endsWith("FullInvDisk_Choice"));
        QCOMPARE(conf->FullInvBrowse, 0);
        // The choice lands on the disk window's flag when that window is loaded; the conf window's
        // own flag stays 0.
        if (disk) QCOMPARE(disk->FullInvBrowse, 1);
        QVERIFY(!ui::Forms::findByName("FullInvDisk_Browser"));
        QCOMPARE(InventoryTestBase::panel(conf, 4), QString());
    }

    // A scanner hand-over: the disk window names a responder by its reverse lookup and
    // unloads a directory listing's scanner; the second window writes the rows as listed
    // and touches nothing else.
    void scannerHandOver_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QByteArray>("targets");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<bool>("scannerStays");
        // The disk window writes the short name from the reverse lookup and keeps the scanner
        // open.
        QTest::newRow("disk, ping scan")
            << "FullInvDisk" << false << QByteArray("srv01\r\n") << "srv01" << true;
        // After a directory listing the address stands as listed, and the scanner is unloaded.
        QTest::newRow("disk, directory listing")
            << "FullInvDisk" << true << QByteArray("127.0.50.1\r\n") << "127.0.50.1" << false;
        // The conf window writes the address as listed, leaves StrComputers_Computer empty and
        // never unloads the scanner.
        QTest::newRow("network configuration, ping scan")
            << "FullInvNetworkConf" << false << QByteArray("127.0.50.1\r\n") << "" << true;
        QTest::newRow("network configuration, directory listing")
            << "FullInvNetworkConf" << true << QByteArray("127.0.50.1\r\n") << "" << true;
    }
    void scannerHandOver() {
        QFETCH(QString, window);
        QFETCH(bool, directory);
        QFETCH(QByteArray, targets);
        QFETCH(QString, computer);
        QFETCH(bool, scannerStays);
        InventoryWindow* w = open(window);
        auto* scanner = ui::Forms::open<fakes::FullInvDisk_IPbrowser>();
        scanner->rows = {{"127.0.50.1", true}, {"127.0.50.2", false}};
        scanner->hostNames.insert("127.0.50.1", "srv01.lab.example");
        // Sets the flags as the discovery choice would leave them after a directory listing or a
        // ping scan.
        if (directory) {
            w->blFromAD = true;
            w->blFromIP = false;
        } else {
            w->blFromIP = true;
        }
        w->CmdInventory_Scanner();
        QCOMPARE(m_fx->kindFile("SelectedServer.txt"), targets);
        QCOMPARE(w->StrComputers_Computer, computer);
        // Column 3 of a stored row is Server. The first row must name the target line without its
        // CR LF.
        QCOMPARE(m_fx->rows("DiskInfo").value(0).value(3), QString::fromUtf8(targets).trimmed());
        QCOMPARE(ui::Forms::findByName("FullInvDisk_IPbrowser") != nullptr, scannerStays);
        if (window == QLatin1String("FullInvNetworkConf")) {
            // The conf window never asks the scanner for host names.
            QVERIFY(scanner->lookedUp.isEmpty());
        }
    }
};

// QtTest runs each private slot in order, with init and cleanup around every test function and
// each data row.
QTEST_MAIN(TestDiskInventory)
#include "tst_diskinventory.moc"
