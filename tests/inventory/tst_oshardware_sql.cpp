// The operating-system and hardware inventories in SQL Server, against the private server: the
// temp rows of a browser run over every kind of computer (data rows with their date, markers
// without), and the marks in computer_inv: only a complete computer is marked, also when it
// follows or precedes one that is not; a computer given by its address is named by the run's
// line, and its host-name lookup leaves SQL mode on and opens no scanner.
#include "InventoryTestBase.h"
#include "SqlInventoryTest.h"

#include "inventory/FullInvHardware.h"
#include "inventory/FullInvOS.h"

#include <QtTest>

using inventory::FullInvHardware;
using inventory::FullInvOS;
using inventory::InventoryWindow;
using Rows = QList<QStringList>;
using namespace sqlinv;

namespace {

const QString kSystem = QStringLiteral(R"({"Caption": "Windows Server 2003, Standard",
    "BuildNumber": "3790", "BuildType": "Multiprocessor Free", "CSDVersion": null,
    "Description": "File server", "SerialNumber": "69713-640", "RegisteredUser": "Lab admin",
    "WindowsDirectory": "C:\\WINDOWS", "Version": "5.2.3790", "Status": "OK"})");
const QString kBios = QStringLiteral(R"({"Name": "Acme BIOS 1.2"})");
const QString kCpus = QStringLiteral(R"({"Name": "  Xeon", "MaxClockSpeed": 2992},
    {"Name": "Xeon", "MaxClockSpeed": null})");
const QString kSystemRecord = QStringLiteral(
    R"({"TotalPhysicalMemory": "1073741824", "Model": "Rack 1  ", "DomainRole": 5, "UserName": null})");

// Every computer carries both kinds' classes; `fault` breaks one class.
QString computer(const QString& name, int host, const QString& systems, const QString& bioses,
                 const QString& fault = {}) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.60.%2",
      "wmi": {"root\\cimv2": {"Win32_OperatingSystem": [%3], "Win32_Bios": [%4],
        "Win32_Processor": [%5], "Win32_ComputerSystem": [%6]}}, "faults": [%7]})")
        .arg(name)
        .arg(host)
        .arg(systems, bioses, kCpus, kSystemRecord, fault);
}

// SRV01 complete (and named srv01.lab.example at its address); SRV02 does not answer; SRV03
// has neither system nor BIOS; SRV04's queries fail; SRV05's processor walk fails after one.
QByteArray fixtureNetwork() {
    const QStringList computers{
        computer("SRV01", 1, kSystem, kBios), InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", 3, {}, {}),
        computer("SRV04", 4, kSystem, kBios,
                 R"({"class": "Win32_OperatingSystem", "at": "query"},
                    {"class": "Win32_Bios", "at": "query"})"),
        computer("SRV05", 5, kSystem, kBios,
                 R"({"class": "Win32_Processor", "at": "walk", "after": 1})")};
    return InventoryTestBase::network(computers, R"("127.0.60.1": "srv01.lab.example")");
}

const QStringList kServers{"SRV01", "SRV02", "SRV03", "SRV04", "127.0.60.1", "SRV05"};

// Marked: SRV01 by name and by address; the others stay due.
Rows expectedMarks() {
    return {{"LAB", "127.0.60.1", "1", kNow}, {"LAB", "SRV01", "1", kNow},
            {"LAB", "SRV02", "0", kNever},    {"LAB", "SRV03", "0", kNever},
            {"LAB", "SRV04", "0", kNever},    {"LAB", "SRV05", "0", kNever}};
}

} // namespace

class TestOsHardwareSql : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;

    // The browser lists the servers (all due: "Update SQL Server" ticked), then hands them over.
    template <class Window, class Browser> Window* runOver(const QStringList& servers) {
        auto* w = ui::Forms::open<Window>();
        w->panel()->comboDomaine()->setText("LAB");
        auto* browser = openLoggedIn<Browser>();
        for (const QString& s : servers)
            listComputer(w, browser, s);
        browser->inventorySelected();
        return w;
    }

private slots:
    void initTestCase() {
        registerFakeDialog<fakes::FullInvOS_IPBrowser>();
        registerFakeDialog<fakes::FullInvHardware_IPBrowser>();
    }
    void init() {
        SQLTEST_START_OR_SKIP();
        sqltest::clear();
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
    }
    void cleanup() { m_fx.reset(); }

    void operatingSystems() {
        FullInvOS* w = runOver<FullInvOS, fakes::FullInvOS_Browser>(kServers);

        const QStringList srv01{"Windows_Server_2003/_Standard",
                                "3790",
                                "Multiprocessor_Free",
                                "No_Version",
                                "File_server",
                                "69713-640",
                                "Lab_admin",
                                "C:\\WINDOWS",
                                "5.2.3790"};
        QCOMPARE(tableRows("OperatingSystemTemp", "Operating_System"),
                 (Rows{itemRow("127.0.60.1", srv01 + QStringList{"srv01.lab.example", "OK"}),
                       itemRow("SRV01", srv01 + QStringList{"No_Host_Name", "OK"}),
                       markerRow("SRV02", "No_Access", 11),
                       markerRow("SRV03", "No_Identified_Operating_System", 11),
                       markerRow("SRV04", "No_Identified_Operating_System", 11),
                       itemRow("SRV05", srv01 + QStringList{"No_Host_Name", "OK"})}));
        // SRV05's processors do not matter to this kind: it is complete here.
        Rows expected = expectedMarks();
        expected.last() = {"LAB", "SRV05", "1", kNow};
        QCOMPARE(computerMarks("Inv_Operating_System"), expected);
        // Nothing of the hardware kind's columns is touched.
        for (const QStringList& r : computerMarks("Inv_Hardware"))
            QCOMPARE(r.mid(2), (QStringList{"<NULL>", "<NULL>"}));
        // The lookups went to the resolver: SQL mode stayed on and no scanner was opened.
        QVERIFY(w->SQLSelectAction);
        QVERIFY(w->blFromBrowser && !w->blFromIP);
        QVERIFY(!ui::Forms::findByName("FullInvOS_IPBrowser"));
    }

    void hardware() {
        FullInvHardware* w = runOver<FullInvHardware, fakes::FullInvHardware_Browser>(kServers);

        const QStringList system{"1024", "Rack_1", "Primary_Domain_Controller", "No_User_Name"};
        const QStringList first = QStringList{"Acme_BIOS_1.2", "Xeon", "2992"} + system;
        const QStringList second =
            QStringList{"Acme_BIOS_1.2", "Xeon", "No_Max_Clock_Speed"} + system;
        QCOMPARE(
            tableRows("HardwareTemp", "Max_Clock_Speed_Mhz"),
            (Rows{itemRow("127.0.60.1", first), itemRow("127.0.60.1", second),
                  itemRow("SRV01", first), itemRow("SRV01", second),
                  markerRow("SRV02", "No_Access", 7), markerRow("SRV03", "No_Hardware_Info", 7),
                  markerRow("SRV04", "No_Hardware_Info", 7), itemRow("SRV05", first)}));
        QCOMPARE(computerMarks("Inv_Hardware"), expectedMarks());
        QVERIFY(w->SQLSelectAction);
        // The Access table keeps its number columns: the clock's null text is no number.
        const Rows access = m_fx->rows("Hardware");
        QCOMPARE(access.at(1).mid(4, 4), (QStringList{"Acme_BIOS_1.2", "Xeon", "<NULL>", "1024"}));
    }
};

QTEST_MAIN(TestOsHardwareSql)
#include "tst_oshardware_sql.moc"
