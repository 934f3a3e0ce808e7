/*
 * Fills a catalogue with the classes the model knows. It first gives each class its key
 * properties, plus one superclass link, and then attaches methods through the per-area register
 * functions. ClassCatalog::instance runs this once, before any caller can ask the catalogue for
 * keys or methods.
 */
#include "platform/simnet/BuiltinClasses.h"

#include "platform/simnet/ClassCatalog.h"

namespace simnet {

void registerBuiltinClasses(ClassCatalog& c) {
    // Key lists shared by several classes. Most classes are keyed by Name or DeviceID; accounts
    // and groups are keyed by Domain plus Name.
    const auto name = QStringList{QStringLiteral("Name")};
    const auto deviceId = QStringList{QStringLiteral("DeviceID")};
    const auto domainName = QStringList{QStringLiteral("Domain"), QStringLiteral("Name")};
    const auto product = QStringList{QStringLiteral("IdentifyingNumber"), QStringLiteral("Name"),
                                     QStringLiteral("Version")};

    // registerClass overwrites the keys and superclass of an entry that already exists, so
    // registering one name twice keeps the later call's values.
    c.registerClass(QStringLiteral("Win32_Service"), name);
    c.registerClass(QStringLiteral("Win32_Share"), name);
    c.registerClass(QStringLiteral("Win32_Process"), {QStringLiteral("Handle")});
    c.registerClass(QStringLiteral("Win32_Printer"), deviceId);
    c.registerClass(QStringLiteral("Win32_OperatingSystem"), name);
    c.registerClass(QStringLiteral("Win32_ComputerSystem"), name);
    c.registerClass(QStringLiteral("Win32_LogicalDisk"), deviceId);
    c.registerClass(QStringLiteral("Win32_DiskDrive"), deviceId);
    c.registerClass(QStringLiteral("Win32_DiskPartition"), deviceId);
    c.registerClass(QStringLiteral("Win32_Processor"), deviceId);
    c.registerClass(QStringLiteral("Win32_NetworkAdapter"), deviceId);
    c.registerClass(QStringLiteral("Win32_NetworkAdapterConfiguration"), {QStringLiteral("Index")});
    c.registerClass(QStringLiteral("Win32_LogicalMemoryConfiguration"), name);
    c.registerClass(QStringLiteral("Win32_PageFileSetting"), name);
    c.registerClass(QStringLiteral("Win32_PageFileUsage"), name);
    c.registerClass(QStringLiteral("Win32_Bios"),
                    {QStringLiteral("Name"), QStringLiteral("SoftwareElementID"),
                     QStringLiteral("SoftwareElementState"),
                     QStringLiteral("TargetOperatingSystem"), QStringLiteral("Version")});
    c.registerClass(QStringLiteral("Win32_Group"), domainName);
    c.registerClass(QStringLiteral("Win32_UserAccount"), domainName);
    c.registerClass(QStringLiteral("Win32_SystemAccount"), domainName);
    c.registerClass(QStringLiteral("Win32_GroupUser"),
                    {QStringLiteral("GroupComponent"), QStringLiteral("PartComponent")});
    c.registerClass(QStringLiteral("Win32_ScheduledJob"), {QStringLiteral("JobId")});
    c.registerClass(QStringLiteral("CIM_Product"), product);
    // Querying CIM_Product also returns the installer's Win32_Product instances.
    c.registerClass(QStringLiteral("Win32_Product"), product, QStringLiteral("CIM_Product"));

    // The methods attach to the entries created above. registerMethod would also create an entry
    // for a class not listed here; that entry has no keys, so keys() answers {"Name"} for it.
    registerServiceMethods(c);
    registerOperatingSystemMethods(c);
    registerProcessMethods(c);
    registerShareMethods(c);
    registerRegistryMethods(c);
}

} // namespace simnet
