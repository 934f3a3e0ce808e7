// The disk inventory in SQL Server, against the private server: the decision on the disk
// columns of computer_inv, the source flags the disk window normalises, the temp rows of a run
// (texts as stored, markers without a date), the purge of DiskInfo alone and the mark of the
// complete computers only; the network-configuration window never reaches the server.
#include "InventoryTestBase.h"
#include "SqlInventoryTest.h"

#include "inventory/FullInvDisk.h"
#include "inventory/FullInvNetworkConf.h"

#include <QtTest>

using inventory::FullInvDisk;
using inventory::FullInvNetworkConf;
using Rows = QList<QStringList>;
using namespace sqlinv;

namespace {

const QString kFixed = QStringLiteral(R"({"Caption": "C:", "Description": "Local Fixed Disk",
    "FreeSpace": "2097152", "Size": "8388608", "FileSystem": "NTFS",
    "VolumeSerialNumber": "A1B2C3D4", "DriveType": 3})");
const QString kNoMedium = QStringLiteral(R"({"Caption": "A:", "Description": "Floppy, 3 1/2",
    "FreeSpace": null, "Size": null, "FileSystem": null, "VolumeSerialNumber": null,
    "DriveType": 2})");

QString computer(const QString& name, const QStringList& disks, const QString& faults = {}) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.50.%2",
      "wmi": {"root\\cimv2": {"Win32_LogicalDisk": [%3]}}, "faults": [%4]})")
        .arg(name, name.right(1), disks.join(QLatin1Char(',')), faults);
}

// SRV01 a fixed disk and an empty floppy drive; SRV02 does not answer; SRV03 has no disk;
// SRV04's query fails; SRV05's walk fails after its first disk.
QByteArray fixtureNetwork() {
    return InventoryTestBase::network({
        computer("SRV01", {kFixed, kNoMedium}),
        InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", {}),
        computer("SRV04", {kFixed}, R"({"class": "Win32_LogicalDisk", "at": "query"})"),
        computer("SRV05", {kFixed, kFixed},
                 R"({"class": "Win32_LogicalDisk", "at": "walk", "after": 1})"),
    });
}

Rows diskMarks() {
    return sqltest::rows(sqltest::kComputers,
                         "SELECT Domains, Computer, Inv_Disks, Inv_Disks_Insert_Date, "
                         "Inv_Softwares_Msi FROM computer_inv ORDER BY Computer");
}

void seedDisk(const char* table, const QString& computer) {
    sqltest::exec(sqltest::kInventories,
                  QStringLiteral("INSERT INTO %1 (Domain, Computer, Disk_Name) VALUES ('LAB', ?, "
                                 "'old')")
                      .arg(QLatin1String(table)),
                  {computer});
}

const QStringList kFixedRow{"C:",    "Local_Fixed_Disk", "2",         "8", "NTFS",
                            "25.00", "A1B2C3D4",         "Local_Disk"};

} // namespace

class TestDiskInventorySql : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvDisk> m_w;

private slots:
    void initTestCase() {
        registerFakeDialog<fakes::FullInvDisk_Browser>();
        registerFakeDialog<fakes::FullInvDisk_IPbrowser>();
    }
    void init() {
        SQLTEST_START_OR_SKIP();
        sqltest::clear();
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvDisk>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    // The decision reads and writes the disk columns only.
    void decision_data() {
        QTest::addColumn<QVariant>("stored"); // invalid: no row
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("no row") << QVariant() << "First_Request" << true
                                << QStringList{"LAB", "SRV01", "0", kNever, "<NULL>"};
        QTest::newRow("never inventoried") << QVariant(at("1900-01-01 00:00:00")) << "First_Request"
                                           << true << QStringList{"OLD", "SRV01", "0", kNever, "1"};
        QTest::newRow("8 days") << QVariant(at("2011-12-03 10:00:00")) << "Update_Requested" << true
                                << QStringList{"OLD", "SRV01", "0", kNever, "1"};
        QTest::newRow("today") << QVariant(at("2011-12-11 09:00:00")) << "Up_To_Date" << false
                               << QStringList{"OLD", "SRV01", "1", "2011-12-11 09:00:00", "1"};
    }
    void decision() {
        QFETCH(QVariant, stored);
        QFETCH(QString, word);
        QFETCH(bool, ticked);
        QFETCH(QStringList, after);
        if (stored.isValid())
            sqltest::exec(sqltest::kComputers,
                          "INSERT INTO computer_inv (Domains, Computer, Inv_Disks, "
                          "Inv_Disks_Insert_Date, Inv_Softwares_Msi) VALUES ('OLD', 'SRV01', "
                          "TRUE, ?, TRUE)",
                          {stored});
        FakeDiscoveryDialog* browser = openLoggedIn<fakes::FullInvDisk_Browser>();
        browser->CurrentSQLEntryBrowser = !ticked;
        listComputer(m_w, browser, "SRV01");
        QCOMPARE(browser->StrCurrentSQLEntryBrowserInf, word);
        QCOMPARE(browser->CurrentSQLEntryBrowser, ticked);
        QCOMPARE(diskMarks(), Rows{after});
        QVERIFY(browser->labelInfo().isEmpty());
    }

    // A flag left over from another dialog is cleared: the dialog in force alone is read
    // and told, and a ping responder is named by its lookup, not as a directory entry.
    void sourceFlagsNormalised_data() {
        QTest::addColumn<bool>("fromBrowser");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("browser with a left-over directory flag") << true << "SRV01";
        QTest::newRow("ping scan with a left-over directory flag") << false << "srv01";
    }
    void sourceFlagsNormalised() {
        QFETCH(bool, fromBrowser);
        QFETCH(QString, recorded);
        FakeDiscoveryDialog* scanner = openLoggedIn<fakes::FullInvDisk_IPbrowser>();
        scanner->hostNames.insert("127.0.50.1", "srv01.lab.example");
        FakeDiscoveryDialog* inForce = scanner;
        if (fromBrowser) {
            scanner->instance = "127.0.0.2"; // a login that would fail
            inForce = openLoggedIn<fakes::FullInvDisk_Browser>();
        }
        m_w->blFromAD = true;
        m_w->StrComputers_Computer = "SRV01";
        scanner->StrServer = "127.0.50.1";
        m_w->Connect_Computers();

        QCOMPARE(m_w->blFromBrowser, fromBrowser);
        QCOMPARE(m_w->blFromIP, !fromBrowser);
        QVERIFY(!m_w->blFromAD);
        QCOMPARE(inForce->StrCurrentSQLEntryBrowserInf, QStringLiteral("First_Request"));
        QCOMPARE(diskMarks(), (Rows{{"LAB", recorded, "0", kNever, "<NULL>"}}));
        if (fromBrowser) {
            QVERIFY(scanner->labelHistory.isEmpty());
            QVERIFY(scanner->StrCurrentSQLEntryBrowserInf.isEmpty());
        }
    }

    // A run over every kind of computer: the temp rows, DiskInfo purged for the complete
    // computer only, and only that computer marked; its rows go in beside those an earlier run
    // left in DiskInfoTemp.
    void runWritesTempRowsAndMarksCompleteComputers() {
        FakeDiscoveryDialog* browser = openLoggedIn<fakes::FullInvDisk_Browser>();
        browser->deleteEntries = 1;
        const QStringList servers{"SRV01", "SRV02", "SRV03", "SRV04", "SRV05"};
        for (const QString& s : servers) {
            seedDisk("DiskInfo", s);
            listComputer(m_w, browser, s);
        }
        seedDisk("DiskInfoTemp", "SRV01");
        QCOMPARE(tableRows("DiskInfo").size(), 5); // a listing purges nothing
        browser->inventorySelected();

        QCOMPARE(
            tableRows("DiskInfoTemp"),
            (Rows{itemRow("SRV01", {"A:", "Floppy/_3_1/2", "No_Remaining_Mo", "No_Total_Size_Mo",
                                    "No_File_System", "No_Percent_Free_Space",
                                    "No_Volume_Serial_Number", "Removable_Disk"}),
                  itemRow("SRV01", kFixedRow), markerRow("SRV01", "old", 1, 7),
                  markerRow("SRV02", "No_Access", 8), markerRow("SRV03", "No_Disk_Info", 8),
                  markerRow("SRV04", "No_Disk_Info", 8), itemRow("SRV05", kFixedRow)}));
        QStringList purged;
        for (const QStringList& r : tableRows("DiskInfo"))
            purged << r.value(2);
        QCOMPARE(purged, (QStringList{"SRV02", "SRV03", "SRV04", "SRV05"}));
        QCOMPARE(diskMarks(), (Rows{{"LAB", "SRV01", "1", kNow, "<NULL>"},
                                    {"LAB", "SRV02", "0", kNever, "<NULL>"},
                                    {"LAB", "SRV03", "0", kNever, "<NULL>"},
                                    {"LAB", "SRV04", "0", kNever, "<NULL>"},
                                    {"LAB", "SRV05", "0", kNever, "<NULL>"}}));
        // The Access table holds the run as ever.
        QCOMPARE(m_fx->rows("DiskInfo").size(), 6);
    }

    void networkConfigurationNeverReachesTheServer() {
        FakeDiscoveryDialog* browser = openLoggedIn<fakes::FullInvDisk_Browser>();
        browser->rows = {{"SRV01", true}, {"SRV02", true}};
        auto* conf = ui::Forms::open<FullInvNetworkConf>();
        conf->panel()->comboDomaine()->setText("LAB");
        conf->blFromBrowser = true;
        conf->SQLSelectAction = true;
        conf->StrComputers_Computer = "SRV01";
        conf->Connect_Computers();
        conf->CmdInventory_Network();
        QVERIFY(diskMarks().isEmpty());
        QVERIFY(tableRows("DiskInfoTemp").isEmpty());
        QVERIFY(browser->labelHistory.isEmpty());
        QCOMPARE(m_fx->rows("DiskInfo").size(), 3);
    }
};

QTEST_MAIN(TestDiskInventorySql)
#include "tst_diskinventory_sql.moc"
