/*
 * Builds the table of inventory kinds, one per window, and answers lookups into it. kind fills an
 * InventoryKind from plain texts; it takes the marker columns from the data columns and builds the
 * three dialog names from the owning window. buildKinds lists nine kinds, then sets SQL-specific
 * spellings and markers on some of them by their index. inventoryKinds builds the table on its
 * first call only, and findInventoryKind searches it by window name. When a kind's SQL-specific
 * fields are empty, its SQL accessors return the general fields instead.
 */
#include "inventory/InventoryKind.h"

namespace inventory {

namespace {

using Column = InventoryKind::Column;

// Every column made here is a text column, with isDouble false.
QList<Column> texts(std::initializer_list<const char*> names) {
    QList<Column> out;
    for (const char* n : names)
        out.append({QString::fromLatin1(n), false});
    return out;
}

// Keeps the order of the columns, so SQL spellings can be patched by position.
QStringList namesOf(const QList<Column>& columns) {
    QStringList out;
    for (const Column& c : columns)
        out << c.name;
    return out;
}

// When dialogOwner is null, the window itself owns the dialogs. The scanner suffix is used as
// given, so "IPBrowser" and "IPbrowser" give different dialog names.
InventoryKind kind(const char* window, const char* folder, const char* logWord,
                   const char* sqlInsert, const char* sqlPurge, const char* flag,
                   const char* nameSpace, const char* source, QList<Column> columns,
                   const char* noInfo, int noAccessWords, const char* scannerSuffix,
                   const char* dialogOwner = nullptr) {
    InventoryKind k;
    k.window = QString::fromLatin1(window);
    k.folder = QString::fromLatin1(folder);
    k.logWord = QString::fromLatin1(logWord);
    k.sqlInsertTable = QString::fromLatin1(sqlInsert);
    k.sqlPurgeTable = QString::fromLatin1(sqlPurge);
    k.computerFlag = QString::fromLatin1(flag);
    k.wmiNamespace = QString::fromLatin1(nameSpace);
    k.wmiSource = QString::fromLatin1(source);
    k.columns = std::move(columns);
    k.noInfoMarker = QString::fromLatin1(noInfo);
    // By default every data column is a marker column. Only the last kind overrides this.
    k.markerColumns = namesOf(k.columns);
    k.noAccessLogWords = noAccessWords;
    const QString owner = QString::fromLatin1(dialogOwner ? dialogOwner : window);
    // For FullInvNetworkConf, the owner FullInvDisk gives "FullInvDisk_Choice",
    // "FullInvDisk_Browser" and "FullInvDisk_IPbrowser".
    k.choiceDialog = owner + QStringLiteral("_Choice");
    k.browserDialog = owner + QStringLiteral("_Browser");
    k.scannerDialog = owner + QLatin1Char('_') + QString::fromLatin1(scannerSuffix);
    return k;
}

QList<InventoryKind> buildKinds() {
    // The two disk kinds share this list. Its free, size and percent columns are doubles.
    const QList<Column> disk{{QStringLiteral("Disk_Name")},
                             {QStringLiteral("Description")},
                             {QStringLiteral("Remaining_Mo"), true},
                             {QStringLiteral("Total_Size_Mo"), true},
                             {QStringLiteral("File_System")},
                             {QStringLiteral("Percent_Free_Space"), true},
                             {QStringLiteral("Volume_Serial_Number")},
                             {QStringLiteral("Drive_Type")}};
    // The code after this list addresses kinds by index 0, 2, 4 and 6 and by last(). Inserting or
    // moving an entry shifts those indexes, and the asserts check only 4 and 6, and only in debug
    // builds.
    QList<InventoryKind> kinds{
        kind("FullInvSoft", "Software", "Softwares", "SoftwareTemp", "Software",
             "Inv_Softwares_Msi", "root\\cimv2", "SELECT * FROM Win32_Product",
             texts({"Software", "Version", "Vendor", "Description", "Install_Date"}), "No_Soft", 4,
             "IPBrowser"),
        kind("FullInvSoftReg", "SoftwareReg", "SoftRegs", "SoftRegTemp", "SoftReg",
             "Inv_Softwares_Registry", "root\\default", "StdRegProv (uninstall keys)",
             texts({"Soft_Name", "Display_Name", "Display_Version", "Publisher", "Install_Date"}),
             "No_Software_Info", 5, "IPbrowser"),
        kind("FullInvOS", "OperatingSystem", "OperatingSystems", "OperatingSystemTemp",
             "OperatingSystem", "Inv_Operating_System", "root\\cimv2",
             "SELECT * FROM Win32_OperatingSystem",
             texts({"Operating_System", "Build_Number", "Build_Type", "Service_Pack", "Description",
                    "Serial_Number", "Registered_User", "Windows_Directory", "Version",
                    "HostName_IP", "Status"}),
             "No_Identified_Operating_System", 11, "IPBrowser"),
        kind("FullInvHardware", "Hardware", "Hardwares", "HardwareTemp", "Hardware", "Inv_Hardware",
             "root\\cimv2", "Win32_Bios, Win32_Processor, Win32_ComputerSystem",
             {{QStringLiteral("Bios_Name")},
              {QStringLiteral("Processor_Name")},
              {QStringLiteral("Max_Clock_Speed_Mhz"), true},
              {QStringLiteral("Total_Physical_Memory_Mo"), true},
              {QStringLiteral("Computer_Model")},
              {QStringLiteral("Domain_Role")},
              {QStringLiteral("User_Name")}},
             "No_Hardware_Info", 7, "IPBrowser"),
        kind("FullInvDisk", "DiskInfo", "DiskInfos", "DiskInfoTemp", "DiskInfo", "Inv_Disks",
             "root\\cimv2", "Win32_LogicalDisk", disk, "No_Disk_Info", 8, "IPbrowser"),
        kind("FullInvUser", "LocalAccount", "LocalAccounts", "LocalAccountTemp", "LocalAccount",
             "Inv_Local_Users_Group", "root\\cimv2",
             "SELECT * FROM Win32_Group Where LocalAccount = True, then Win32_GroupUser",
             texts({"Group_Name", "Group_Description", "Group_SID", "User_Name"}), "No_User_Info",
             4, "IPbrowser"),
        kind("FullInvSchedJob", "SchedJob", "SchedJobs", "SchedJobTemp", "SchedJob",
             "Inv_At_Schedule", "root\\cimv2", "Win32_ScheduledJob",
             texts({"Job_Name", "Job_ID", "Job_Status", "Command", "Description", "Owner",
                    "Start_Time", "Status"}),
             "No_Task_Info", 8, "IPBrowser"),
        // The policy window's no-access line carries one word per data column.
        kind("FullInvRSOP", "RsopRights", "RsopRights", "RsopRightsTemp", "RsopRights",
             "Inv_RsopRights", "root\\rsop\\computer",
             "RSOP_SecuritySettingBoolean, then RSOP_SecuritySettingNumeric",
             texts({"Key_Name", "Precedence", "Setting", "Type"}), "No_RSOP_Info", 4, "IPbrowser"),
        // A second disk window without SQL Server; it shows the disk window's dialogs.
        kind("FullInvNetworkConf", "DiskInfo", "DiskInfos", "", "", "", "root\\cimv2",
             "Win32_LogicalDisk", disk, "No_Disk_Info", 5, "IPbrowser", "FullInvDisk"),
    };
    // The installer-product temp table spells one column differently and has its own word for
    // a computer without products.
    kinds[0].sqlColumns = {QStringLiteral("Software"), QStringLiteral("Version"),
                           QStringLiteral("Vendor"), QStringLiteral("description"),
                           QStringLiteral("Install_Date")};
    // sqlNoInfo returns this rather than the kind's own marker, "No_Soft".
    kinds[0].sqlNoInfoMarker = QStringLiteral("No_Software_Info");
    // The operating-system temp table writes Description in lower case.
    kinds[2].sqlColumns = kinds[2].columnNames();
    // Index 4 is Description, counting from Operating_System at 0.
    kinds[2].sqlColumns[4] = QStringLiteral("description");
    // So does the disk temp table.
    Q_ASSERT(kinds[4].window == QLatin1String("FullInvDisk"));
    kinds[4].sqlColumns = kinds[4].columnNames();
    // Index 1 is Description, after Disk_Name.
    kinds[4].sqlColumns[1] = QStringLiteral("description");
    // The jobs' temp table writes Description in lower case and has its own word for a
    // computer without jobs; its marker rows leave Status unset.
    Q_ASSERT(kinds[6].window == QLatin1String("FullInvSchedJob"));
    kinds[6].sqlColumns = kinds[6].columnNames();
    // Index 4 is Description, after Job_Name, Job_ID, Job_Status and Command.
    kinds[6].sqlColumns[4] = QStringLiteral("description");
    kinds[6].sqlNoInfoMarker = QStringLiteral("No_AT_Task_Info");
    // Takes the first seven of the eight SQL columns, so Status is left out.
    kinds[6].sqlMarkerColumns = kinds[6].sqlColumns.mid(0, 7);
    // The network-configuration kind keeps only the five text columns of the disk list. This
    // matches its five no-access words.
    kinds.last().markerColumns = {
        QStringLiteral("Disk_Name"), QStringLiteral("Description"), QStringLiteral("File_System"),
        QStringLiteral("Volume_Serial_Number"), QStringLiteral("Drive_Type")};
    return kinds;
}

} // namespace

QString InventoryKind::kindFolderPath() const {
    // For example, folder "Software" gives "\Inventory\Software\".
    return QStringLiteral("\\Inventory\\") + folder + QLatin1Char('\\');
}

QString InventoryKind::noAccessLogName() const {
    // For example, log word "Softwares" gives "InvSoftwares.log".
    return QStringLiteral("Inv") + logWord + QStringLiteral(".log");
}

QStringList InventoryKind::columnNames() const {
    return namesOf(columns);
}

QString InventoryKind::computerDateColumn() const {
    // FullInvNetworkConf has an empty flag and gets a null string. FullInvHardware gets
    // "Inv_Hardware_Insert_Date".
    return computerFlag.isEmpty() ? QString() : computerFlag + QStringLiteral("_Insert_Date");
}

QStringList InventoryKind::sqlDataColumns() const {
    // Only kinds 0, 2, 4 and 6 set sqlColumns; every other kind uses its plain column names.
    return sqlColumns.isEmpty() ? columnNames() : sqlColumns;
}

QString InventoryKind::sqlNoInfo() const {
    return sqlNoInfoMarker.isEmpty() ? noInfoMarker : sqlNoInfoMarker;
}

QStringList InventoryKind::sqlMarkerColumnList() const {
    // Only the jobs kind sets its own SQL marker list. Every other kind uses its SQL data columns.
    return sqlMarkerColumns.isEmpty() ? sqlDataColumns() : sqlMarkerColumns;
}

const InventoryKind::Column* InventoryKind::column(const QString& name) const {
    // Returns the first column whose name matches exactly, as a pointer into this kind's list.
    // Returns null when no column matches.
    for (const Column& c : columns) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

const QList<InventoryKind>& inventoryKinds() {
    // A function-local static is built once, on the first call, so the table and any pointer taken
    // into it last until the program ends.
    static const QList<InventoryKind> kinds = buildKinds();
    return kinds;
}

const InventoryKind* findInventoryKind(const QString& window) {
    // Compares whole window names exactly and returns null for an unknown window.
    // FullInvNetworkConf is a separate entry even though it shares the disk window's folder and
    // dialogs.
    for (const InventoryKind& k : inventoryKinds()) {
        if (k.window == window) return &k;
    }
    return nullptr;
}

} // namespace inventory
