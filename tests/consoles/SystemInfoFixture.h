/*
 * Builds the system-information tests' network, where SRV01's root\cimv2 holds one row per WMI
 * class that the categories read. Each static builder returns one row. baseClasses() gathers them
 * under their class names, and useClasses() lays a test's replacements over that set and passes
 * the result to network(), which adds SRV02 and SRV03 before useNetwork writes and reloads it. The
 * constructor calls useClasses with nothing to replace. Each later call starts again from
 * baseClasses(), so replacements from an earlier call do not carry over.
 */
#pragma once

#include "ConsoleTestBase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The system-information tests' network: SRV01 answers with one instance of every class the
// categories read, each holding every property they read; SRV03 answers with other adapters;
// SRV02 does not answer. A test replaces the classes of SRV01 it is about.
class SystemInfoFixture : public ConsoleTestBase {
public:
    // An empty overlay installs exactly the base classes.
    SystemInfoFixture() { useClasses({}); }

    // An explicit JSON null keeps a property present but without a value, which is not the same as
    // leaving the key out; in useClasses a null value removes a whole class instead.
    static QJsonValue null() { return QJsonValue(QJsonValue::Null); }

    // The datetimes use the DMTF form with a -300 minute offset, and the boot time lies 1 day 6 h
    // 29 min 59.5 s before the local time. The memory figures are strings while NumberOfProcesses
    // is a number.
    static QJsonObject os() {
        return {{"Name", "Windows Server 2003|C:\\WINDOWS"},
                {"Caption", "Windows Server 2003"},
                {"Description", "File server"},
                {"RegisteredUser", "Admin"},
                {"Organization", "Lab"},
                {"SerialNumber", "69712-640"},
                {"Version", "5.2.3790"},
                {"CSDVersion", "Service Pack 2"},
                {"Locale", "0409"},
                {"NumberOfProcesses", 42},
                {"Status", "OK"},
                {"SystemDevice", "\\Device\\HarddiskVolume1"},
                {"BootDevice", "\\Device\\HarddiskVolume2"},
                {"WindowsDirectory", "C:\\WINDOWS"},
                {"SystemDirectory", "C:\\WINDOWS\\system32"},
                {"LocalDateTime", "20030521143000.000000-300"},
                {"LastBootUpTime", "20030520080000.500000-300"},
                {"FreePhysicalMemory", "523456"},
                {"FreeSpaceInPagingFiles", "1048576"}};
    }
    // Shares its Name with pageUsage(), and its Caption holds an apostrophe.
    static QJsonObject pageSetting() {
        return {{"Name", "C:\\pagefile.sys"},
                {"Caption", "C:\\ 'pagefile.sys'"},
                {"Description", "Page file C:"},
                {"InitialSize", 1536},
                {"MaximumSize", 3072}};
    }
    // Status is present but null.
    static QJsonObject pageUsage() {
        return {{"Name", "C:\\pagefile.sys"},
                {"Description", "Usage C:"},
                {"CurrentUsage", 212},
                {"PeakUsage", 390},
                {"Status", null()}};
    }
    // The free space is a QJsonValue, so a test can pass a string, a number or null; the base set
    // passes the string "1234567" for drive "C:" of type 3.
    static QJsonObject disk(const QString& id, int type, const QJsonValue& free) {
        return {{"DeviceID", id}, {"DriveType", type}, {"FreeSpace", free}};
    }
    // Unlike the operating-system memory figures, these sizes are JSON numbers rather than
    // strings.
    static QJsonObject memory() {
        return {{"Name", "LogicalMemoryConfiguration"},
                {"TotalPhysicalMemory", 2096620},
                {"TotalVirtualMemory", 4036224},
                {"TotalPagefileSpace", 1939604},
                {"AvailableVirtualMemory", 3301120}};
    }
    // Size and StartingOffset are strings; 42943138304 is too large for 32 bits.
    static QJsonObject partition(const QString& name) {
        return {{"Name", name},
                {"DeviceID", name},
                {"Size", "42943138304"},
                {"BootPartition", true},
                {"DiskIndex", 0},
                {"PrimaryPartition", true},
                {"StartingOffset", "32256"},
                {"Type", "Installable File System"}};
    }
    // Only the interface type and the media type vary; every other property is the same fixed
    // value for each drive.
    static QJsonObject drive(const QString& name, const QString& interfaceType,
                             const QString& media) {
        return {{"Name", name},
                {"DeviceID", name},
                {"Status", "OK"},
                {"Description", "Disk drive"},
                {"Manufacturer", "(Standard disk drives)"},
                {"Model", "Virtual disk"},
                {"Size", "85896599040"},
                {"Partitions", 2},
                {"InterfaceType", interfaceType},
                {"SCSIBus", 0},
                {"SCSIPort", 2},
                {"SCSITargetID", 1},
                {"MediaType", media},
                {"MediaLoaded", true}};
    }
    // The id goes into the Name too, so "CPU0" gives the name "Xeon CPU0".
    static QJsonObject processor(const QString& id) {
        return {{"Name", "Xeon " + id},
                {"DeviceID", id},
                {"LoadPercentage", 12},
                {"CpuStatus", 1},
                {"CurrentClockSpeed", 2992},
                {"CurrentVoltage", 33},
                {"DataWidth", 32}};
    }
    // ProductName is the name with " product" added, and NetworkAddresses, MaxSpeed and
    // PermanentAddress are present as nulls.
    static QJsonObject adapter(int index, const QString& name) {
        return {{"Name", name},
                {"Index", index},
                {"ProductName", name + " product"},
                {"Manufacturer", "Intel"},
                {"AdapterType", "Ethernet 802.3"},
                {"MACAddress", "00:0C:29:B9:4B:0D"},
                {"NetworkAddresses", null()},
                {"MaxSpeed", null()},
                {"Speed", "1000000000"},
                {"PermanentAddress", null()},
                {"PNPDeviceID", "PCI\\VEN_8086"},
                {"ServiceName", "E1000"}};
    }
    // Index is always 1, the index the base set gives its one adapter, and the two address
    // properties are one-element arrays.
    static QJsonObject configuration(const QString& description) {
        return {{"Description", description},
                {"Index", 1},
                {"IPAddress", QJsonArray{"127.0.10.1"}},
                {"IPSubnet", QJsonArray{"255.255.255.0"}},
                {"DNSHostName", "srv01"},
                {"DNSDomain", "lab.example"},
                {"DHCPEnabled", false},
                {"DHCPServer", null()}};
    }

    // Ten classes, each holding a single row.
    static QJsonObject baseClasses() {
        return {{"Win32_OperatingSystem", QJsonArray{os()}},
                {"Win32_PageFileSetting", QJsonArray{pageSetting()}},
                {"Win32_PageFileUsage", QJsonArray{pageUsage()}},
                {"Win32_LogicalDisk", QJsonArray{disk("C:", 3, "1234567")}},
                {"Win32_LogicalMemoryConfiguration", QJsonArray{memory()}},
                {"Win32_DiskPartition", QJsonArray{partition("Disk #0, Partition #0")}},
                {"Win32_DiskDrive",
                 QJsonArray{drive("\\\\.\\PHYSICALDRIVE0", "IDE", "Fixed hard disk media")}},
                {"Win32_Processor", QJsonArray{processor("CPU0")}},
                {"Win32_NetworkAdapter", QJsonArray{adapter(1, "Intel PRO/1000")}},
                {"Win32_NetworkAdapterConfiguration", QJsonArray{configuration("Intel PRO/1000")}}};
    }

    // SRV01's classes: the base ones with `replaced` put over them (a null value removes one).
    void useClasses(const QJsonObject& replaced) {
        // A copy of the base set, so the overlay never changes what baseClasses() returns.
        QJsonObject classes = baseClasses();
        // A key that is not in the base set is added rather than ignored.
        for (auto it = replaced.constBegin(); it != replaced.constEnd(); ++it) {
            // A null value drops the class, so the console finds no such class on SRV01; any other
            // value replaces all of that class's rows.
            if (it.value().isNull())
                classes.remove(it.key());
            else
                classes[it.key()] = it.value();
        }
        // Rewrites the network file and reloads, so the new classes take effect before the test
        // opens a window.
        useNetwork(network(classes));
    }

    // SRV01 carries the given classes under root\cimv2 with the LAB\admin account; only LAB is
    // listed as a domain here.
    static QByteArray network(const QJsonObject& srv01Classes) {
        const QJsonObject srv01{{"name", "SRV01"},
                                {"domain", "LAB"},
                                {"address", "127.0.10.1"},
                                {"accounts", QJsonArray{QJsonObject{{"user", "LAB\\admin"},
                                                                    {"sha256", sha256("secret")}}}},
                                {"wmi", QJsonObject{{"root\\cimv2", srv01Classes}}}};
        // Has nothing but its address and the flag that makes it not answer.
        const QJsonObject srv02{
            {"name", "SRV02"}, {"domain", "LAB"}, {"address", "127.0.10.2"}, {"answers", false}};
        // Has no accounts and only network adapters, given with indexes 7 then 1, out of index
        // order.
        const QJsonObject srv03{
            {"name", "SRV03"},
            {"domain", "LAB"},
            {"address", "127.0.10.3"},
            {"wmi", QJsonObject{{"root\\cimv2",
                                 QJsonObject{{"Win32_NetworkAdapter",
                                              QJsonArray{adapter(7, "SRV03 adapter seven"),
                                                         adapter(1, "SRV03 adapter one")}}}}}}};
        // The same workstation as the service console fixture, logged on as LAB\admin.
        const QJsonObject root{
            {"workstation",
             QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}}},
            {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
            {"computers", QJsonArray{srv01, srv02, srv03}}};
        // Indented UTF-8 JSON for useNetwork.
        return QJsonDocument(root).toJson();
    }
};
