// The system-information window: its categories row by row, the adapter nodes of the tree,
// its copy of the connection panel and its resize rule.
#include "SystemInfoFixture.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/FrmSystemInfo.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/WmiClass.h"
#include "ui/ComboBox.h"
#include "ui/Lamp.h"
#include "ui/ThemedPanel.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using consoles::FrmSystemInfo;
using Fx = SystemInfoFixture;

namespace {

// Takes the object by value, so the caller's record stays unchanged and each data row can derive
// its own variant. The key is inserted or overwritten. Setting a key to Fx::null() gives a null
// field, which the rows below treat apart from an absent one.
QJsonObject with(QJsonObject o, const QString& key, const QJsonValue& value) {
    o[key] = value;
    return o;
}

// Returns a copy without the key, so a row can test an absent field against a null one. In every
// case shown here both end the listing the same way: the row's value is left empty and panel 3
// reads kFailed.
QJsonObject without(QJsonObject o, const QString& key) {
    o.remove(key);
    return o;
}

// Builds a class map with exactly one class name, mapped to the given instances. An array gives
// that class those instances. The rows that pass Fx::null() instead of an array expect no rows and
// the failure text.
QJsonObject one(const char* className, const QJsonValue& instances) {
    return {{QString::fromLatin1(className), instances}};
}

// The expected two-column sheet for the fixture's default operating-system record, one
// "caption|value" string per row, in the form sheet() produces. The rows below change entries by
// index: 6 is the service pack, 11 the boot device, 15 the last boot, and 16 the free physical
// memory.
const QStringList kOsRows = {
    "Operating System|Windows Server 2003",
    "Machine Description|File server",
    "Registered User|Admin",
    "Registered Organisation|Lab",
    "Serial Number|69712-640",
    "Version|5.2.3790",
    "Service Pack Level|Service Pack 2",
    "System Locale|0409",
    "Current Processes|42",
    "Status|OK",
    "System Device|\\Device\\HarddiskVolume1",
    "Boot Device|\\Device\\HarddiskVolume2",
    "Windows Directory|C:\\WINDOWS",
    "System Directory|C:\\WINDOWS\\system32",
    "Local Date/Time|Wednesday May 21, 2003 at 14:30:00",
    "Last Boot|Tuesday May 20, 2003 at 08:00:00",
    "Free Physical Memory|523,456 kb",
    "Free Pagefile Memory|1,048,576 kb",
};

// Returns a copy with one entry swapped. The index must lie inside the list, because
// QStringList::operator[] asserts its range in debug builds.
QStringList replaced(QStringList rows, int index, const QString& row) {
    rows[index] = row;
    return rows;
}

// kDone and kFailed are the texts expected in status panel 3 after a category click. kEnd is
// expected in the progress label for some of the empty-instance rows.
const QString kDone = QStringLiteral("Completed");
const QString kFailed = QStringLiteral("No information available");
const QString kEnd = QStringLiteral("End enumerating...");

// The three-column sheet for the default disk drive. The first row carries the drive name with two
// empty cells ("name||"), and each detail row starts with an empty cell. The indices used below
// are 6 size, 7 partitions, 8 interface type and 9 media type.
const QStringList kDiskBlock = {
    "\\\\.\\PHYSICALDRIVE0||",
    "|Device ID|\\\\.\\PHYSICALDRIVE0",
    "|Status|OK",
    "|Description|Disk drive",
    "|Manufacturer|(Standard disk drives)",
    "|Model|Virtual disk",
    "|Size|85,896,599,040",
    "|Partitions|2",
    "|Interface Type|IDE",
    "|Media Type|Fixed hard disk media",
};

// Seven rows per processor: 0 is the header, 2 the load, 3 the status, 4 the clock speed and 5 the
// voltage. The "null clock" row keeps mid(0, 4), which is the header, device id, load and status.
QStringList processorBlock(const QString& id) {
    return {"Xeon " + id + "||",   "|Device ID|" + id,          "|Load Percentage|12%",
            "|Status|CPU Enabled", "|Current Clock Speed|2992", "|Current Voltage|3.3",
            "|Data Width|32"};
}

// Eleven rows per adapter. Index 5, Maximum Speed, is where a Network Addresses row gets inserted,
// so three plain adapters give the 33 rows checked in the adapter-node tests.
QStringList adapterBlock(int index, const QString& name) {
    return {name + "||",
            "|Product Name|" + name + " product",
            "|Manufacturer|Intel",
            "|Adapter Type|Ethernet 802.3",
            "|MAC Address|00:0C:29:B9:4B:0D",
            "|Maximum Speed|Not Available",
            "|Current Bandwidth|1000000000",
            "|Index|" + QString::number(index),
            "|Permanent Address|Not Available",
            "|PnP Device ID|PCI\\VEN_8086",
            "|Service Name|E1000"};
}

} // namespace

// Stands for the advanced-inventories chooser, which the window closes while loading.
class AdvancedInventories final : public ui::Form {
    Q_OBJECT
};

// init and cleanup build and drop a fresh fixture around every test function and every data row.
// Class overrides from one row therefore never reach the next.
class TestSystemInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<Fx> m_fx;
    // A QPointer clears itself when the form is deleted. The unload test relies on this to prove
    // the window was really destroyed.
    QPointer<FrmSystemInfo> m_w;

    // Opens the window through the ui::Forms registry and keeps it, so every helper below acts on
    // the window most recently opened.
    FrmSystemInfo* open() {
        m_w = ui::Forms::open<FrmSystemInfo>();
        return m_w;
    }
    // Reads one status-bar panel. The tests use indices 1 to 4: 1 for the connection state, 3 for
    // the category outcome and 4 for the server or user messages.
    QString panel(int i) const { return m_w->BarStatus()->panelText(i); }
    // Flattens the list into strings. Rows and columns are read from 1 up to count() and
    // columnCount(), and the cells of a row are joined with '|'. A three-column header row with
    // two empty cells therefore reads "name||", and an empty list gives an empty QStringList.
    QStringList sheet() const {
        QStringList rows;
        ui::ListView* list = m_w->lstDisplay();
        for (int i = 1; i <= list->count(); ++i) {
            QStringList cells;
            for (int c = 1; c <= list->columnCount(); ++c)
                cells << list->cellText(i, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Collects the column headers with the same 1-based column indices as sheet(). A freshly
    // loaded window gives one empty caption.
    QStringList captions() const {
        QStringList out;
        for (int c = 1; c <= m_w->lstDisplay()->columnCount(); ++c)
            out << m_w->lstDisplay()->columnText(c);
        return out;
    }
    // Types the server name and clicks the button whose caption is "Inventory". The credential
    // option already chosen in the panel stays as it is.
    void connectTo(const QString& server) {
        m_w->panel()->comboServer()->setText(server);
        m_w->findChild<QPushButton*>(QStringLiteral("butConnect"))->click();
    }
    // SRV01 with its classes replaced, connected, and the node clicked.
    void showCategory(const QString& key, const QJsonObject& classes) {
        // The classes are replaced before the window opens and connects, so the click below
        // queries the overriding data. The rows that pass an empty object expect the fixture's
        // default sheets.
        m_fx->useClasses(classes);
        open();
        connectTo(QStringLiteral("SRV01"));
        QVERIFY(m_w->isConnected());
        m_w->treMenu()->clickNode(key);
    }
    // The shared data-table layout: the class overrides, the expected sheet rows, the expected
    // text of panel 3 and the expected progress-label text.
    void categoryColumns() {
        QTest::addColumn<QJsonObject>("classes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("panel3");
        QTest::addColumn<QString>("progress");
    }
    // Besides the rows and captions, it checks that a category click leaves panels 1 and 2 empty
    // and the connection up. It also checks that no dialog was raised, so failures show only
    // through panel 3 and the partial sheet.
    void checkCategory(const QString& key, const QStringList& expectedCaptions) {
        QFETCH(QJsonObject, classes);
        QFETCH(QStringList, rows);
        QFETCH(QString, panel3);
        QFETCH(QString, progress);
        showCategory(key, classes);
        QCOMPARE(sheet(), rows);
        QCOMPARE(captions(), expectedCaptions);
        QCOMPARE(panel(1), QString());
        QCOMPARE(panel(2), QString());
        QCOMPARE(panel(3), panel3);
        QCOMPARE(m_w->ProgressLabel1()->text(), progress);
        QVERIFY(m_w->isConnected());
        QVERIFY(m_fx->dialogs().asked.isEmpty());
    }
    // The caption sets: the OS, free-space and memory categories and a single adapter use two
    // columns; the other categories use three.
    const QStringList two{"Description", "Infos"};
    const QStringList three{"Description", "Infos", "Details"};

private slots:
    void init() { m_fx = std::make_unique<Fx>(); }
    void cleanup() { m_fx.reset(); }

    // The window starts disconnected, with the nine root nodes in this order and no children. The
    // list has one column with an empty caption.
    void loadsDisconnectedWithNineCategoriesAndOneColumn() {
        open();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("System & hotfix inventory"));
        QCOMPARE(m_w->treMenu()->rootKeys(),
                 QStringList({"memconfig", "diskfree", "diskinfo", "diskpart", "procinfo",
                              "netinfo", "netconfig", "pagefile", "osinfo"}));
        QCOMPARE(m_w->treMenu()->nodeText("osinfo"),
                 QStringLiteral("Operating System Information"));
        QCOMPARE(m_w->treMenu()->nodeCount(), 9);
        QVERIFY(!m_w->isConnected());
        QVERIFY(m_w->panel()->shape1()->isVisible());
        QVERIFY(!m_w->panel()->shape2()->isVisible());
        QVERIFY(!m_w->panel()->txtUsername()->isVisible());
        QCOMPARE(m_w->columnCount(), 1);
        QCOMPARE(captions(), QStringList({""}));
        // The expected width goes from pixels to twips and back. This gives it the same rounding
        // as a twips-based layout: the list width minus 40 twips.
        const int listTwips = ui::pixelsToTwips(m_w->lstDisplay()->width());
        QCOMPARE(m_w->lstDisplay()->columnWidth(0), ui::twipsToPixels(listTwips - 40));
        QCOMPARE(m_w->panel()->frame()->objectName(), QStringLiteral("xpFrame2"));
        QCOMPARE(m_w->findChild<QPushButton*>(QStringLiteral("butConnect"))->text(),
                 QStringLiteral("Inventory"));
    }

    // Opening the system window closes an already open AdvancedInventories form, so the registry
    // no longer finds one.
    void loadingClosesTheAdvancedInventoriesChooser() {
        QPointer<AdvancedInventories> chooser = ui::Forms::open<AdvancedInventories>();
        QVERIFY(chooser);
        open();
        QVERIFY(!ui::Forms::find<AdvancedInventories>());
    }

    // Null fields either get replacement text (service pack, boot device, last boot) or leave an
    // empty value next to a unit (" kb"). A null or absent description ends the listing at that
    // row with kFailed. Two instances are listed one after the other. An empty instance set shows
    // "End enumerating..." in the progress label, while a missing class fails with an empty label.
    void osinfo_data() {
        categoryColumns();
        const QJsonObject os = Fx::os();
        // Builds a one-instance class whose default OS record differs in a single field. It
        // captures os by reference, which stays valid for the whole function.
        auto osWith = [&](const char* key, const QJsonValue& v) {
            return one("Win32_OperatingSystem", QJsonArray{with(os, key, v)});
        };
        // An empty override keeps the fixture's defaults, so the sheet is exactly kOsRows.
        QTest::newRow("complete") << QJsonObject() << kOsRows << kDone << "";
        QTest::newRow("no service pack")
            << osWith("CSDVersion", Fx::null())
            << replaced(kOsRows, 6, "Service Pack Level|No Service Pack Installed") << kDone << "";
        QTest::newRow("no boot device")
            << osWith("BootDevice", Fx::null())
            << replaced(kOsRows, 11, "Boot Device|No information") << kDone << "";
        // The listing stops at the failing field. The row already started keeps an empty value,
        // and none of the later rows are added.
        QTest::newRow("null description")
            << osWith("Description", Fx::null()) << QStringList{kOsRows[0], "Machine Description|"}
            << kFailed << "";
        QTest::newRow("absent description")
            << one("Win32_OperatingSystem", QJsonArray{without(os, "Description")})
            << QStringList{kOsRows[0], "Machine Description|"} << kFailed << "";
        QTest::newRow("null memory")
            << osWith("FreePhysicalMemory", Fx::null())
            << replaced(kOsRows, 16, "Free Physical Memory| kb") << kDone << "";
        QTest::newRow("null boot time")
            << osWith("LastBootUpTime", Fx::null())
            << replaced(kOsRows, 15, "Last Boot|Not Available") << kDone << "";
        QTest::newRow("two systems")
            << one("Win32_OperatingSystem", QJsonArray{os, os}) << kOsRows + kOsRows << kDone << "";
        QTest::newRow("no instance")
            << one("Win32_OperatingSystem", QJsonArray{}) << QStringList() << kDone << kEnd;
        QTest::newRow("no class") << one("Win32_OperatingSystem", Fx::null()) << QStringList()
                                  << kFailed << "";
    }
    void osinfo() { checkCategory("osinfo", two); }

    // The setting block comes first and the usage block after it. A null initial size leaves just
    // "Mb". An empty settings class still lists the usage and ends with kEnd. A null setting
    // description stops before the usage block, and a missing usage class leaves the whole sheet
    // empty even though the settings exist.
    void pagefile_data() {
        categoryColumns();
        const QStringList setting = {"C:\\ 'pagefile.sys'||",
                                     "|Description|Page file C:", "|Initial Size|1536Mb",
                                     "|MaximumSize|3072Mb"};
        const QStringList usage = {"C:\\pagefile.sys||",
                                   "|Description|Usage C:", "|Current Usage|212Mb",
                                   "|Peak Usage|390Mb", "|Status|Not Available"};
        QTest::newRow("both") << QJsonObject() << setting + usage << kDone << "";
        QTest::newRow("null size")
            << one("Win32_PageFileSetting",
                   QJsonArray{with(Fx::pageSetting(), "InitialSize", Fx::null())})
            << replaced(setting, 2, "|Initial Size|Mb") + usage << kDone << "";
        QTest::newRow("usage only")
            << one("Win32_PageFileSetting", QJsonArray{}) << usage << kDone << kEnd;
        QTest::newRow("null description")
            << one("Win32_PageFileSetting",
                   QJsonArray{with(Fx::pageSetting(), "Description", Fx::null())})
            << QStringList{setting[0], "|Description|"} << kFailed << "";
        QTest::newRow("usage class missing")
            << one("Win32_PageFileUsage", Fx::null()) << QStringList() << kFailed << "";
    }
    void pagefile() { checkCategory("pagefile", three); }

    // Only drives of type 3 whose free space is present and not zero are listed, with thousands
    // separators added. With the rows below, A: (type 2), D: (type 5) and E: (type 4) drop out,
    // and so do F: with "0" and G: with null. C: with "1234567" stays as 1,234,567, and H: stays
    // although its value is the number 1000 rather than a string.
    void diskfree_data() {
        categoryColumns();
        QTest::newRow("one fixed disk")
            << QJsonObject() << QStringList{"C:|1,234,567"} << kDone << "";
        QTest::newRow("only local fixed disks with room")
            << one("Win32_LogicalDisk",
                   QJsonArray{Fx::disk("A:", 2, "1000"), Fx::disk("C:", 3, "1234567"),
                              Fx::disk("D:", 5, Fx::null()), Fx::disk("E:", 4, "5000"),
                              Fx::disk("F:", 3, "0"), Fx::disk("G:", 3, Fx::null()),
                              Fx::disk("H:", 3, 1000)})
            << QStringList{"C:|1,234,567", "H:|1,000"} << kDone << "";
        QTest::newRow("no disk") << one("Win32_LogicalDisk", QJsonArray{}) << QStringList() << kDone
                                 << "";
        // A missing FreeSpace key, unlike a null one, fails the whole category and leaves no rows.
        QTest::newRow("absent free space")
            << one("Win32_LogicalDisk", QJsonArray{without(Fx::disk("C:", 3, "1"), "FreeSpace")})
            << QStringList() << kFailed << "";
    }
    void diskfree() { checkCategory("diskfree", two); }

    // The four totals are formatted with thousands separators. A class whose only instance has its
    // Name changed to "Other" lists nothing and fails. A missing TotalVirtualMemory keeps the row
    // for that field with an empty value and stops there.
    void memconfig_data() {
        categoryColumns();
        QTest::newRow("present") << QJsonObject()
                                 << QStringList{"Total Physical|2,096,620",
                                                "Total Virtual|4,036,224",
                                                "Pagefile Space|1,939,604",
                                                "Available Virtual|3,301,120"}
                                 << kDone << "";
        QTest::newRow("no class") << one("Win32_LogicalMemoryConfiguration", Fx::null())
                                  << QStringList() << kFailed << "";
        QTest::newRow("another instance") << one("Win32_LogicalMemoryConfiguration",
                                                 QJsonArray{with(Fx::memory(), "Name", "Other")})
                                          << QStringList() << kFailed << "";
        QTest::newRow("absent virtual")
            << one("Win32_LogicalMemoryConfiguration",
                   QJsonArray{without(Fx::memory(), "TotalVirtualMemory")})
            << QStringList{"Total Physical|2,096,620", "Total Virtual|"} << kFailed << "";
    }
    void memconfig() { checkCategory("memconfig", two); }

    // The default partition gives one eight-row block. A null boot flag reads "Not Available", and
    // a second partition with a null device id stops after its Device ID row with kFailed.
    void diskpart_data() {
        categoryColumns();
        const QStringList block = {"Disk #0, Partition #0||", "|Device ID|Disk #0, Partition #0",
                                   "|Size|42,943,138,304",    "|Boot Partition|True",
                                   "|Disk Index|0",           "|Primary Partition|True",
                                   "|Starting Offset|32256",  "|Type|Installable File System"};
        QTest::newRow("one") << QJsonObject() << block << kDone << "";
        QTest::newRow("no boot flag")
            << one("Win32_DiskPartition", QJsonArray{with(Fx::partition("Disk #0, Partition #0"),
                                                          "BootPartition", Fx::null())})
            << replaced(block, 3, "|Boot Partition|Not Available") << kDone << "";
        QTest::newRow("second without device id")
            << one("Win32_DiskPartition",
                   QJsonArray{Fx::partition("Disk #0, Partition #0"),
                              with(Fx::partition("P1"), "DeviceID", Fx::null())})
            << block + QStringList{"P1||", "|Device ID|"} << kFailed << "";
        // No empty test here: the label keeps what it showed.
        QTest::newRow("none") << one("Win32_DiskPartition", QJsonArray{}) << QStringList() << kDone
                              << "";
    }
    void diskpart() { checkCategory("diskpart", three); }

    // The drive block is checked against the interface type, the media type and the
    // removable-media flag.
    void diskinfo_data() {
        categoryColumns();
        const QString drive = QStringLiteral("\\\\.\\PHYSICALDRIVE0");
        // Each insert goes at index 9 and pushes the earlier ones down, so the rows end up in the
        // order Bus, Port, Target ID at 9 to 11. Media Type moves from 9 to 12.
        auto withScsi = [&](QStringList rows) {
            rows.insert(9, "|SCSI Target ID|1");
            rows.insert(9, "|SCSI Port|2");
            rows.insert(9, "|SCSI Bus|0");
            return rows;
        };
        QTest::newRow("fixed IDE") << QJsonObject() << kDiskBlock << kDone << "";
        QTest::newRow("SCSI") << one("Win32_DiskDrive",
                                     QJsonArray{Fx::drive(drive, "SCSI", "Fixed hard disk media")})
                              << withScsi(replaced(kDiskBlock, 8, "|Interface Type|SCSI")) << kDone
                              << "";
        // The interface type must match "SCSI" exactly: the lowercase value adds no SCSI rows and
        // is shown as given.
        QTest::newRow("scsi in other case")
            << one("Win32_DiskDrive", QJsonArray{Fx::drive(drive, "scsi", "Fixed hard disk media")})
            << replaced(kDiskBlock, 8, "|Interface Type|scsi") << kDone << "";
        // Removable media adds a final "Media Loaded" row. Here the fixture's default loaded flag
        // makes it read "Yes".
        QTest::newRow("removable with medium")
            << one("Win32_DiskDrive", QJsonArray{Fx::drive(drive, "USB", "Removable Media")})
            << replaced(replaced(kDiskBlock, 8, "|Interface Type|USB"), 9,
                        "|Media Type|Removable Media") +
                   QStringList{"|Media Loaded|Yes"}
            << kDone << "";
        // A removable drive with no medium: MediaLoaded is false, and Size and Partitions are
        // null. Those two rows keep empty values, the last row reads "No", and the outcome is
        // still kDone.
        QJsonObject empty = with(Fx::drive(drive, "USB", "Removable Media"), "MediaLoaded", false);
        empty = with(empty, "Size", Fx::null());
        empty = with(empty, "Partitions", Fx::null());
        QStringList emptyRows = replaced(kDiskBlock, 8, "|Interface Type|USB");
        emptyRows = replaced(emptyRows, 9, "|Media Type|Removable Media");
        emptyRows = replaced(emptyRows, 6, "|Size|");
        emptyRows = replaced(emptyRows, 7, "|Partitions|");
        QTest::newRow("removable without medium")
            << one("Win32_DiskDrive", QJsonArray{empty})
            << emptyRows + QStringList{"|Media Loaded|No"} << kDone << "";
        QTest::newRow("second without device id")
            << one("Win32_DiskDrive",
                   QJsonArray{Fx::drive(drive, "IDE", "Fixed hard disk media"),
                              with(Fx::drive("D1", "IDE", "Fixed hard disk media"), "DeviceID",
                                   Fx::null())})
            << kDiskBlock + QStringList{"D1||", "|Device ID|"} << kFailed << "";
        // Only removable media read the loaded flag. When it is absent, the final row stays empty
        // and the category fails.
        QTest::newRow("absent media flag")
            << one("Win32_DiskDrive",
                   QJsonArray{without(Fx::drive(drive, "USB", "Removable Media"), "MediaLoaded")})
            << replaced(replaced(kDiskBlock, 8, "|Interface Type|USB"), 9,
                        "|Media Type|Removable Media") +
                   QStringList{"|Media Loaded|"}
            << kFailed << "";
        QTest::newRow("none") << one("Win32_DiskDrive", QJsonArray{}) << QStringList() << kDone
                              << kEnd;
    }
    void diskinfo() { checkCategory("diskinfo", three); }

    // Status code 4 maps to "CPU is Idle". Code 5 and null both leave the value empty, and the
    // outcome is still kDone. A null load leaves a bare "%", and a null voltage leaves an empty
    // value. A null clock speed ends the listing at that row with kFailed.
    void procinfo_data() {
        categoryColumns();
        const QStringList cpu0 = processorBlock("CPU0");
        // Captures nothing and builds a fresh CPU0 record on each call, so every row changes only
        // its own field.
        auto cpuWith = [](const char* key, const QJsonValue& v) {
            return one("Win32_Processor", QJsonArray{with(Fx::processor("CPU0"), key, v)});
        };
        QTest::newRow("one") << QJsonObject() << cpu0 << kDone << "";
        QTest::newRow("two") << one("Win32_Processor",
                                    QJsonArray{Fx::processor("CPU0"), Fx::processor("CPU1")})
                             << cpu0 + processorBlock("CPU1") << kDone << "";
        QTest::newRow("status 5") << cpuWith("CpuStatus", 5) << replaced(cpu0, 3, "|Status|")
                                  << kDone << "";
        QTest::newRow("status idle")
            << cpuWith("CpuStatus", 4) << replaced(cpu0, 3, "|Status|CPU is Idle") << kDone << "";
        QTest::newRow("no status")
            << cpuWith("CpuStatus", Fx::null()) << replaced(cpu0, 3, "|Status|") << kDone << "";
        QTest::newRow("no load") << cpuWith("LoadPercentage", Fx::null())
                                 << replaced(cpu0, 2, "|Load Percentage|%") << kDone << "";
        QTest::newRow("no voltage") << cpuWith("CurrentVoltage", Fx::null())
                                    << replaced(cpu0, 5, "|Current Voltage|") << kDone << "";
        QTest::newRow("null clock")
            << cpuWith("CurrentClockSpeed", Fx::null())
            << cpu0.mid(0, 4) + QStringList{"|Current Clock Speed|"} << kFailed << "";
        QTest::newRow("none") << one("Win32_Processor", QJsonArray{}) << QStringList() << kDone
                              << kEnd;
    }
    void procinfo() { checkCategory("procinfo", three); }

    // The local `two` and `three` here are adapter records; they hide the member caption lists
    // inside this function.
    void netinfo_data() {
        categoryColumns();
        QJsonObject two = Fx::adapter(2, "Second");
        // Two addresses are joined as "first ,second" in a row after the MAC address. The third
        // adapter, with only one address, is expected with no such row at all.
        two["NetworkAddresses"] = QJsonArray{"00AA00000001", "00AA00000002"};
        QJsonObject three = Fx::adapter(3, "Third");
        three["NetworkAddresses"] = QJsonArray{"00AA00000003"};
        QStringList twoRows = adapterBlock(2, "Second");
        twoRows.insert(5, "|Network Addresses|00AA00000001 ,00AA00000002");
        QTest::newRow("three adapters")
            << one("Win32_NetworkAdapter", QJsonArray{Fx::adapter(1, "First"), two, three})
            << adapterBlock(1, "First") + twoRows + adapterBlock(3, "Third") << kDone << "";
        // A null product name on the second adapter stops the listing after that adapter's Product
        // Name row. The first adapter's full block is kept.
        QTest::newRow("null product name")
            << one("Win32_NetworkAdapter",
                   QJsonArray{Fx::adapter(1, "First"),
                              with(Fx::adapter(2, "Second"), "ProductName", Fx::null())})
            << adapterBlock(1, "First") + QStringList{"Second||", "|Product Name|"} << kFailed
            << "";
        QTest::newRow("none") << one("Win32_NetworkAdapter", QJsonArray{}) << QStringList() << kDone
                              << kEnd;
    }
    void netinfo() { checkCategory("netinfo", three); }

    // The addresses are paired with the masks by position, one pair per row, under an "IP
    // Address(es)" row. Null address and DNS fields drop their rows, and the outcome is still
    // kDone. With DHCP on and the default configuration, the server reads "Not Available".
    void netconfig_data() {
        categoryColumns();
        QJsonObject twoIps = Fx::configuration("LAN");
        twoIps["IPAddress"] = QJsonArray{"127.0.10.1", "10.0.0.1"};
        twoIps["IPSubnet"] = QJsonArray{"255.0.0.0", "255.255.255.0"};
        const QStringList dns = {"|DNS Host Name|srv01", "|DNS Domain|lab.example"};
        QTest::newRow("two addresses")
            << one("Win32_NetworkAdapterConfiguration", QJsonArray{twoIps})
            << QStringList{"LAN||", "|IP Address(es)|", "||127.0.10.1 / 255.0.0.0",
                           "||10.0.0.1 / 255.255.255.0"} +
                   dns + QStringList{"|DHCP Enabled|False"}
            << kDone << "";
        QJsonObject bare = Fx::configuration("RAS");
        for (const char* key : {"IPAddress", "IPSubnet", "DNSHostName", "DNSDomain"})
            bare[key] = Fx::null();
        QTest::newRow("no address") << one("Win32_NetworkAdapterConfiguration", QJsonArray{bare})
                                    << QStringList{"RAS||", "|DHCP Enabled|False"} << kDone << "";
        QJsonObject dhcp = with(Fx::configuration("LAN"), "DHCPEnabled", true);
        QTest::newRow("dhcp without server")
            << one("Win32_NetworkAdapterConfiguration", QJsonArray{dhcp})
            << QStringList{"LAN||", "|IP Address(es)|", "||127.0.10.1 / 255.255.255.0"} + dns +
                   QStringList{"|DHCP Enabled|True", "|DHCP Server|Not Available"}
            << kDone << "";
        // With two addresses but only one mask, the second pair row comes out as "||" and the
        // category fails. The DNS and DHCP rows after it are never added.
        QJsonObject shortMasks = twoIps;
        shortMasks["IPSubnet"] = QJsonArray{"255.0.0.0"};
        QTest::newRow("fewer masks than addresses")
            << one("Win32_NetworkAdapterConfiguration", QJsonArray{shortMasks})
            << QStringList{"LAN||", "|IP Address(es)|", "||127.0.10.1 / 255.0.0.0", "||"} << kFailed
            << "";
        QTest::newRow("none") << one("Win32_NetworkAdapterConfiguration", QJsonArray{})
                              << QStringList() << kDone << kEnd;
    }
    void netconfig() { checkCategory("netconfig", three); }

    // Clicking "netinfo" adds one child per adapter, keyed "netadapter" plus its Index and
    // captioned with its name, and expands the node. Clicking it again rebuilds the children
    // instead of adding more, and the sheet shows 3 × 11 = 33 rows.
    void adapterNodesAreMadeOncePerClickAndListOneAdapter() {
        QJsonObject big = Fx::adapter(40000, "Teamed");
        showCategory("netinfo",
                     one("Win32_NetworkAdapter",
                         QJsonArray{Fx::adapter(1, "First"), Fx::adapter(2, "Second"), big}));
        ui::TreeView* tree = m_w->treMenu();
        const QStringList keys{"netadapter1", "netadapter2", "netadapter40000"};
        QCOMPARE(tree->childKeys("netinfo"), keys);
        QCOMPARE(tree->nodeText("netadapter40000"), QStringLiteral("Teamed"));
        QVERIFY(tree->isNodeExpanded("netinfo"));
        tree->clickNode("netinfo");
        QCOMPARE(tree->childKeys("netinfo"), keys); // replaced, not doubled
        QCOMPARE(sheet().size(), 33);

        // An adapter node shows a two-column Name/value sheet for that single adapter, found by
        // its Index, even one as large as 40000.
        tree->clickNode("netadapter40000");
        QCOMPARE(captions(), two);
        QCOMPARE(sheet().first(), QStringLiteral("Name|Teamed"));
        QVERIFY(sheet().contains(QStringLiteral("Index|40000")));
        QCOMPARE(panel(3), kDone);
    }

    // The node stays after its adapter is removed from SRV01. Clicking it finds no instance, so
    // the result is an empty two-caption sheet with kDone and kEnd.
    void aRemovedAdapterShowsAnEmptySheet() {
        showCategory("netinfo", QJsonObject());
        simnet::network()
            .findComputer(QStringLiteral("SRV01"))
            ->findClass(QString(), QStringLiteral("Win32_NetworkAdapter"))
            ->removeAt(0);
        m_w->treMenu()->clickNode("netadapter1");
        QCOMPARE(captions(), two);
        QCOMPARE(sheet(), QStringList());
        QCOMPARE(panel(3), kDone);
        QCOMPARE(m_w->ProgressLabel1()->text(), kEnd);
    }

    // Connecting to SRV03 leaves the old adapter nodes in place. The old "netadapter1" then shows
    // SRV03's adapter with Index 1, and clicking "netinfo" again rebuilds the children in SRV03's
    // order, 7 then 1.
    void oldAdapterNodesNameTheAdapterOfTheComputerNowConnected() {
        showCategory("netinfo", QJsonObject());
        connectTo(QStringLiteral("SRV03"));
        QCOMPARE(m_w->treMenu()->childKeys("netinfo"), QStringList{"netadapter1"});
        m_w->treMenu()->clickNode("netadapter1");
        QCOMPARE(sheet().first(), QStringLiteral("Name|SRV03 adapter one"));
        m_w->treMenu()->clickNode("netinfo");
        QCOMPARE(m_w->treMenu()->childKeys("netinfo"), QStringList({"netadapter7", "netadapter1"}));
    }

    // Two adapters share Index 1, so the child keys would repeat. The tree stops at the repeat but
    // keeps the node already added and stays expanded, and the sheet still lists all three
    // adapters, 33 rows.
    void aDuplicateAdapterIndexKeepsTheNodesSoFarAndListsTheAdapters() {
        showCategory("netinfo", one("Win32_NetworkAdapter",
                                    QJsonArray{Fx::adapter(1, "First"), Fx::adapter(1, "Twin"),
                                               Fx::adapter(2, "Second")}));
        QCOMPARE(m_w->treMenu()->childKeys("netinfo"), QStringList{"netadapter1"});
        QVERIFY(m_w->treMenu()->isNodeExpanded("netinfo"));
        // The sheet runs after the failed tree and reports its own outcome.
        QCOMPARE(sheet().size(), 33);
        QCOMPARE(panel(3), kDone);
    }

    // When the computer stops answering, the rebuild removes the existing children and adds none.
    // The sheet is empty under three captions, and panel 3 reports the failure.
    void aFailedAdapterQueryEmptiesNoNodesButReportsTheFailure() {
        showCategory("netinfo", QJsonObject());
        simnet::network().findComputer(QStringLiteral("SRV01"))->info().answers = false;
        m_w->treMenu()->clickNode("netinfo");
        QCOMPARE(m_w->treMenu()->childKeys("netinfo"), QStringList());
        QCOMPARE(captions(), three);
        QCOMPARE(sheet(), QStringList());
        QCOMPARE(panel(3), kFailed);
    }

    // Node keys are matched exactly: an adapter key needs a number after "netadapter", and
    // "OSINFO" does not match "osinfo". Unknown keys leave both the sheet and panel 3 untouched.
    void otherKeysAndDisconnectedClicksDoNothing() {
        showCategory("osinfo", QJsonObject());
        const QStringList shown = sheet();
        m_w->treMenu_NodeClick(QStringLiteral("netadapterX"));
        m_w->treMenu_NodeClick(QStringLiteral("netadapter"));
        m_w->treMenu_NodeClick(QStringLiteral("OSINFO"));
        QCOMPARE(sheet(), shown);
        QCOMPARE(panel(3), kDone);

        // After Disconnect, category clicks change nothing: the sheet stays, "netinfo" gets no
        // children, and panel 1 keeps "Disconnected".
        m_w->findChild<QPushButton*>(QStringLiteral("Disconnect"))->click();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QCOMPARE(sheet(), shown); // Disconnect keeps the list
        m_w->treMenu()->clickNode("memconfig");
        m_w->treMenu()->clickNode("netinfo");
        QCOMPARE(sheet(), shown);
        QCOMPARE(m_w->treMenu()->childCount("netinfo"), 0);
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
    }

    // A failed query clears the rows but still sets the category's captions. The window counts
    // itself as connected after it.
    void aLostConnectionShowsAnEmptySheetWithCaptions() {
        showCategory("osinfo", QJsonObject());
        simnet::network().findComputer(QStringLiteral("SRV01"))->info().answers = false;
        m_w->treMenu()->clickNode("diskinfo");
        QCOMPARE(captions(), three);
        QCOMPARE(sheet(), QStringList());
        QCOMPARE(panel(3), kFailed);
        QVERIFY(m_w->isConnected());
    }

    // The steps in order: no server, an unreachable server, a wrong password and then good
    // credentials. Each click of the Inventory button reports in panels 1 and 4 and in the
    // progress label.
    void connectionSteps() {
        open();
        auto* connect = m_w->findChild<QPushButton*>(QStringLiteral("butConnect"));
        connect->click();
        QCOMPARE(panel(4), QStringLiteral("No server selected..."));

        m_w->panel()->comboServer()->setText(QStringLiteral("SRV02"));
        connect->click();
        QCOMPARE(panel(1), QStringLiteral("Unable to connect"));
        QCOMPARE(m_w->ProgressLabel1()->text(), QStringLiteral("The RPC server is unavailable."));

        m_w->panel()->comboServer()->setText(QStringLiteral("SRV01"));
        // Option 3 asks for an explicit user and password. With the domain still empty, the user
        // reads "\admin".
        m_w->panel()->option3()->click();
        m_w->panel()->txtUsername()->setText(QStringLiteral("admin"));
        m_w->panel()->txtPassword()->setText(QStringLiteral("wrong"));
        connect->click();
        QCOMPARE(m_w->panel()->connectionUser(), QStringLiteral("\\admin"));
        QCOMPARE(panel(1), QStringLiteral("Unable to connect"));

        m_w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
        m_w->panel()->txtPassword()->setText(QStringLiteral("secret"));
        connect->click();
        QVERIFY(m_w->isConnected());
        QCOMPARE(panel(1), QStringLiteral("Connected"));
        QCOMPARE(panel(4), QStringLiteral("LAB\\admin"));
        QCOMPARE(m_w->ProgressLabel1()->text(), QString());
        QVERIFY(m_w->panel()->shape2()->isVisible());
        QCOMPARE(sheet(), QStringList()); // nothing is listed on connecting

        // After the click, panel 1 is empty. Refresh then lists the memory category's four rows
        // again and sets "Connected" back.
        m_w->treMenu()->clickNode("memconfig");
        QCOMPARE(panel(1), QString()); // the category cleared "Connected"
        m_w->findChild<QPushButton*>(QStringLiteral("RefreshSvc"))->click();
        QCOMPARE(panel(3), kDone); // Refresh clears nothing first
        QCOMPARE(panel(1), QStringLiteral("Connected"));
        QCOMPARE(sheet().size(), 4);
    }

    // At 9000 × 9735 twips, the tree is 3000 twips wide at x = 600, and the list starts at x =
    // 3000 and is 4500 wide. Its first column is half the list width less 40 twips: 4500 / 2 − 40
    // = 2210.
    void resizeFollowsTheWindowAndKeepsTheSheet() {
        showCategory("memconfig", QJsonObject());
        m_w->resize(ui::twipsToPixels(9000), ui::twipsToPixels(9735));
        QCOMPARE(m_w->treMenu()->width(), ui::twipsToPixels(3000));
        QCOMPARE(m_w->lstDisplay()->x(), ui::twipsToPixels(3000));
        QCOMPARE(m_w->lstDisplay()->width(), ui::twipsToPixels(4500));
        QCOMPARE(m_w->treMenu()->x(), ui::twipsToPixels(600));
        QCOMPARE(m_w->lstDisplay()->columnWidth(0), ui::twipsToPixels(4500 / 2 - 40));
        QCOMPARE(captions(), two);
        QCOMPARE(sheet().size(), 4);

        // At 30 × 40 pixels, both heights clamp to 0 and the column width stays at 0 or more. The
        // captions and the four rows survive.
        m_w->resize(30, 40); // far too small: no negative size, nothing lost
        QCOMPARE(m_w->treMenu()->height(), 0);
        QCOMPARE(m_w->lstDisplay()->height(), 0);
        QVERIFY(m_w->lstDisplay()->columnWidth(0) >= 0);
        QCOMPARE(captions(), two);
        QCOMPARE(sheet().size(), 4);
    }

    // The shipped demo network: every category of every answering computer lists to the end.
    void theDemoNetworkAnswersEveryCategory() {
        // network.json is read from the program's source folder and written into the fixture's
        // folder, then the simulated network is reloaded from it. An empty load error means every
        // computer parsed.
        QFile demo(sourceProgramDir() + QStringLiteral("/network.json"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        m_fx->folder().writeNetwork(demo.readAll());
        simnet::reloadNetwork();
        QCOMPARE(simnet::networkLoadError(), QString());
        open();
        int computers = 0;
        // Computers that do not answer are skipped. The rest are counted, and at least five must
        // be reached.
        for (const auto& c : simnet::network().computers()) {
            if (!c->info().answers) continue;
            ++computers;
            m_w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
            m_w->panel()->comboServer()->setText(c->name());
            // A computer flagged for the current logon connects with option 1. The others use the
            // explicit admin credentials in domain LAB.
            if (c->info().currentLogon) {
                m_w->panel()->option1()->click();
            } else {
                m_w->panel()->option3()->click();
                m_w->panel()->txtUsername()->setText(QStringLiteral("admin"));
                m_w->panel()->txtPassword()->setText(QStringLiteral("Lab-Admin1"));
            }
            m_w->findChild<QPushButton*>(QStringLiteral("butConnect"))->click();
            QVERIFY2(m_w->isConnected(), qPrintable(c->name()));
            QStringList keys = m_w->treMenu()->rootKeys();
            // Clicking "netinfo" first creates the adapter nodes, so their keys can join the root
            // keys in the loop. Every key must end with kDone and at least one row.
            m_w->treMenu()->clickNode("netinfo");
            keys += m_w->treMenu()->childKeys("netinfo");
            for (const QString& key : keys) {
                m_w->treMenu()->clickNode(key);
                QVERIFY2(panel(3) == kDone, qPrintable(c->name() + " " + key + " " + panel(3)));
                QVERIFY2(!sheet().isEmpty(), qPrintable(c->name() + " " + key));
            }
        }
        QVERIFY(computers >= 5);
    }

    // CmdOK closes the window and removes it from the registry. Posting DeferredDelete runs the
    // pending deleteLater, so the QPointer becomes null.
    void unloadEmptiesThePanelsAndTheNextOpeningStartsAfresh() {
        showCategory("netinfo", QJsonObject());
        m_w->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
        QVERIFY(!ui::Forms::find<FrmSystemInfo>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_w);
        // The new window is built from scratch: it is disconnected, has only the nine root nodes
        // (no adapter children) and shows an empty sheet.
        open();
        QVERIFY(!m_w->isConnected());
        QCOMPARE(m_w->treMenu()->nodeCount(), 9);
        QCOMPARE(sheet(), QStringList());
    }
};

QTEST_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"
