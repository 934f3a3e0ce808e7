// The categories of the system-information window: each is a row table run by the sheet.
#include "consoles/FrmSystemInfo.h"

#include "consoles/StatusPanels.h"
#include "consoles/SystemInfoSheet.h"
#include "platform/wmi/ObjectSet.h"
#include "ui/TreeView.h"

namespace consoles {

namespace {

using Row = SystemInfoSheet::Row;
using Conv = SystemInfoSheet::Conv;
using When = SystemInfoSheet::When;

// A plain row, converted as Conv::Text unless told otherwise.
Row row(const char* label, const char* property, Conv conv = Conv::Text) {
    return Row{QString::fromLatin1(label), QString::fromLatin1(property), conv};
}

// A Conv::TextOr row that carries the marker text as its extra field.
Row marked(const char* label, const char* property, const char* marker) {
    return Row{QString::fromLatin1(label), QString::fromLatin1(property), Conv::TextOr,
               QString::fromLatin1(marker)};
}

// Takes the row by value and returns the changed copy. The label and text default to empty for
// conditions that compare nothing, such as When::ArrayOfTwo.
Row when(Row r, When w, const char* whenLabel = "", const char* whenText = "") {
    r.when = w;
    r.whenLabel = QString::fromLatin1(whenLabel);
    r.whenText = QString::fromLatin1(whenText);
    return r;
}

// Each table is a function-local static, built once on first use and returned by reference. Its
// row order is the display order.
const QList<Row>& osRows() {
    static const QList<Row> rows = {
        row("Operating System", "Caption"),
        row("Machine Description", "Description"),
        row("Registered User", "RegisteredUser"),
        row("Registered Organisation", "Organization"),
        row("Serial Number", "SerialNumber"),
        row("Version", "Version"),
        marked("Service Pack Level", "CSDVersion", "No Service Pack Installed"),
        row("System Locale", "Locale"),
        row("Current Processes", "NumberOfProcesses"),
        row("Status", "Status"),
        marked("System Device", "SystemDevice", "No information"),
        marked("Boot Device", "BootDevice", "No information"),
        row("Windows Directory", "WindowsDirectory"),
        row("System Directory", "SystemDirectory"),
        row("Local Date/Time", "LocalDateTime", Conv::DateTime),
        row("Last Boot", "LastBootUpTime", Conv::DateTime),
        row("Free Physical Memory", "FreePhysicalMemory", Conv::ThousandsKb),
        row("Free Pagefile Memory", "FreeSpaceInPagingFiles", Conv::ThousandsKb),
    };
    return rows;
}

const QList<Row>& pageFileSettingRows() {
    static const QList<Row> rows = {
        row("Description", "Description"),
        row("Initial Size", "InitialSize", Conv::Megabytes),
        row("MaximumSize", "MaximumSize", Conv::Megabytes),
    };
    return rows;
}

const QList<Row>& pageFileUsageRows() {
    static const QList<Row> rows = {
        row("Description", "Description"),
        row("Current Usage", "CurrentUsage", Conv::Megabytes),
        row("Peak Usage", "PeakUsage", Conv::Megabytes),
        row("Status", "Status", Conv::NotAvailable),
    };
    return rows;
}

const QList<Row>& partitionRows() {
    static const QList<Row> rows = {
        row("Device ID", "DeviceID"),
        row("Size", "Size", Conv::Thousands),
        row("Boot Partition", "BootPartition", Conv::NotAvailable),
        row("Disk Index", "DiskIndex"),
        row("Primary Partition", "PrimaryPartition"),
        row("Starting Offset", "StartingOffset"),
        row("Type", "Type"),
    };
    return rows;
}

// Each conditional row names the label of an earlier row in this list: the SCSI rows test
// "Interface Type" against "SCSI", and Media Loaded tests that "Media Type" is not fixed media.
const QList<Row>& diskRows() {
    static const QList<Row> rows = {
        row("Device ID", "DeviceID"),
        row("Status", "Status"),
        row("Description", "Description"),
        row("Manufacturer", "Manufacturer"),
        row("Model", "Model"),
        row("Size", "Size", Conv::Thousands),
        row("Partitions", "Partitions", Conv::Number),
        row("Interface Type", "InterfaceType"),
        when(row("SCSI Bus", "SCSIBus"), When::DetailsIs, "Interface Type", "SCSI"),
        when(row("SCSI Port", "SCSIPort"), When::DetailsIs, "Interface Type", "SCSI"),
        when(row("SCSI Target ID", "SCSITargetID"), When::DetailsIs, "Interface Type", "SCSI"),
        row("Media Type", "MediaType"),
        when(row("Media Loaded", "MediaLoaded", Conv::YesNo), When::DetailsIsNot, "Media Type",
             "Fixed hard disk media"),
    };
    return rows;
}

const QList<Row>& processorRows() {
    static const QList<Row> rows = {
        row("Device ID", "DeviceID"),
        row("Load Percentage", "LoadPercentage", Conv::Percent),
        row("Status", "CpuStatus", Conv::CpuStatus),
        row("Current Clock Speed", "CurrentClockSpeed"),
        row("Current Voltage", "CurrentVoltage", Conv::Tenths),
        row("Data Width", "DataWidth"),
    };
    return rows;
}

// The adapter rows after the name, the same in the list of all adapters and in one adapter's.
QList<Row> adapterRows() {
    return {
        row("Product Name", "ProductName"),
        row("Manufacturer", "Manufacturer", Conv::NotAvailable),
        row("Adapter Type", "AdapterType", Conv::NotAvailable),
        row("MAC Address", "MACAddress", Conv::NotAvailable),
        when(row("Network Addresses", "NetworkAddresses", Conv::Joined), When::ArrayOfTwo),
        row("Maximum Speed", "MaxSpeed", Conv::NotAvailable),
        row("Current Bandwidth", "speed", Conv::NotAvailable),
        row("Index", "Index"),
        row("Permanent Address", "PermanentAddress", Conv::NotAvailable),
        row("PnP Device ID", "PNPDeviceID", Conv::NotAvailable),
        row("Service Name", "serviceName", Conv::NotAvailable),
    };
}

const QList<Row>& allAdaptersRows() {
    static const QList<Row> rows = adapterRows();
    return rows;
}

const QList<Row>& oneAdapterRows() {
    // Only the single-adapter table starts with a Name row. The all-adapters list uses Name as
    // each block's heading instead.
    static const QList<Row> rows = QList<Row>{row("Name", "Name")} + adapterRows();
    return rows;
}

// ShowNetInfo and CreateNetTree share this query, so the tree's adapter nodes and the all-adapters
// list come from the same class.
const QString kAdapters = QStringLiteral("SELECT * FROM Win32_NetworkAdapter");

} // namespace

// Every category passes run a number that matches the block kind it writes: 2 with twoColumnBlock
// (and for free space and memory), 3 with threeColumnBlock, which takes a heading property.
void FrmSystemInfo::ShowOSInfo(const wmi::Services& objSWbemServices) {
    m_sheet->run(2, [&] {
        const wmi::ObjectSet set = m_sheet->query(
            objSWbemServices, QStringLiteral("SELECT * FROM Win32_OperatingSystem"), true);
        for (const wmi::Object& os : set)
            m_sheet->twoColumnBlock(os, osRows());
    });
}

// Both sets are queried before any block is written. Setting blocks are headed by Caption and
// usage blocks by Name.
void FrmSystemInfo::ShowPageFile(const wmi::Services& objSWbemServices) {
    m_sheet->run(3, [&] {
        const wmi::ObjectSet settings = m_sheet->query(
            objSWbemServices, QStringLiteral("SELECT * FROM Win32_PageFileSetting"), true);
        const wmi::ObjectSet usages = m_sheet->query(
            objSWbemServices, QStringLiteral("SELECT * FROM Win32_PageFileUsage"), true);
        for (const wmi::Object& s : settings)
            m_sheet->threeColumnBlock(s, QStringLiteral("Caption"), pageFileSettingRows());
        for (const wmi::Object& u : usages)
            m_sheet->threeColumnBlock(u, QStringLiteral("Name"), pageFileUsageRows());
    });
}

void FrmSystemInfo::ShowFreeSpace(const wmi::Services& objSWbemServices) {
    m_sheet->run(2, [&] {
        // Only the three properties the free-space rows use are selected.
        m_sheet->freeSpaceRows(m_sheet->query(
            objSWbemServices,
            QStringLiteral("Select DriveType, FreeSpace, DeviceID From Win32_LogicalDisk"), false,
            0));
    });
}

void FrmSystemInfo::ShowMemInfo(const wmi::Services& objSWbemServices) {
    m_sheet->run(2, [&] {
        // The status message appears before the fetch. Get reads one instance by its key path
        // instead of running a query.
        m_status->show(2, QStringLiteral("Collecting informations..."));
        m_sheet->memoryRows(objSWbemServices.Get(
            QStringLiteral("Win32_LogicalMemoryConfiguration=\"LogicalMemoryConfiguration\"")));
    });
}

void FrmSystemInfo::ShowDiskPart(const wmi::Services& objSWbemServices) {
    m_sheet->run(3, [&] {
        const wmi::ObjectSet set = m_sheet->query(
            objSWbemServices, QStringLiteral("SELECT * From Win32_DiskPartition"), false);
        for (const wmi::Object& p : set)
            m_sheet->threeColumnBlock(p, QStringLiteral("Name"), partitionRows());
    });
}

void FrmSystemInfo::ShowDiskInfo(const wmi::Services& objSWbemServices) {
    m_sheet->run(3, [&] {
        const wmi::ObjectSet set =
            m_sheet->query(objSWbemServices, QStringLiteral("SELECT * FROM Win32_DiskDrive"), true);
        for (const wmi::Object& d : set)
            m_sheet->threeColumnBlock(d, QStringLiteral("Name"), diskRows());
    });
}

void FrmSystemInfo::ShowProcInfo(const wmi::Services& objSWbemServices) {
    m_sheet->run(3, [&] {
        const wmi::ObjectSet set =
            m_sheet->query(objSWbemServices, QStringLiteral("SELECT * FROM Win32_Processor"), true);
        for (const wmi::Object& p : set)
            m_sheet->threeColumnBlock(p, QStringLiteral("Name"), processorRows());
    });
}

void FrmSystemInfo::ShowNetInfo(const wmi::Services& objSWbemServices) {
    m_sheet->run(3, [&] {
        const wmi::ObjectSet set = m_sheet->query(objSWbemServices, kAdapters, true);
        for (const wmi::Object& a : set)
            m_sheet->threeColumnBlock(a, QStringLiteral("Name"), allAdaptersRows());
    });
}

void FrmSystemInfo::ShowNetAdapterInfo(const wmi::Services& objSWbemServices,
                                       qint32 intAdapterIndex) {
    m_sheet->run(2, [&] {
        // The index is added as a decimal qint32 from QString::number, so only digits and a minus
        // sign can reach the query.
        const wmi::ObjectSet set =
            m_sheet->query(objSWbemServices,
                           QStringLiteral("SELECT * from Win32_NetworkAdapter WHERE index = ") +
                               QString::number(intAdapterIndex),
                           true, 0);
        for (const wmi::Object& a : set)
            m_sheet->twoColumnBlock(a, oneAdapterRows());
    });
}

void FrmSystemInfo::ShowNetConfig(const wmi::Services& objSWbemServices) {
    m_sheet->run(3, [&] {
        const wmi::ObjectSet set =
            m_sheet->query(objSWbemServices,
                           QStringLiteral("SELECT * FROM Win32_NetworkAdapterConfiguration"), true);
        for (const wmi::Object& c : set)
            m_sheet->netConfigBlock(c);
    });
}

// This runs outside the sheet's run, so it handles its own status messages and failures.
void FrmSystemInfo::CreateNetTree(const wmi::Services& objSWbemServices) {
    const QString netinfo = QStringLiteral("netinfo");
    m_status->show(3, QString());
    try {
        // Existing adapter nodes are removed first so that repeated clicks do not duplicate them.
        for (const QString& child : m_tree->childKeys(netinfo))
            m_tree->removeNode(child);
        const wmi::ObjectSet set = m_sheet->query(objSWbemServices, kAdapters, true);
        for (const wmi::Object& adapter : set) {
            // The Index text becomes the node key, e.g. Index 7 gives "netadapter7", which
            // treMenu_NodeClick parses back into 7.
            const QString index = SystemInfoSheet::text(adapter.property(QStringLiteral("Index")));
            const QString name = SystemInfoSheet::text(adapter.property(QStringLiteral("Name")));
            m_tree->addNode(netinfo, QStringLiteral("netadapter") + index, name);
        }
        m_status->show(3, QStringLiteral("Completed"));
        m_status->clear(1, 2);
    } catch (const std::exception&) {
        // As a sheet fails: the nodes added so far stay.
        m_status->clear(1, 2);
        m_status->show(3, QStringLiteral("No information available"));
    }
}

} // namespace consoles
