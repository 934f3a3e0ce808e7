/*
 * Builds the inventory chooser's page as a fixed design: caption, title, picture, size and ten
 * links. The design is handed whole to the LinkChooser base, and a fresh one is built for each
 * instance before the base is constructed.
 */
#include "shell/AdvancedInventories.h"

namespace {
ChooserDesign pageDesign() {
    // The two section texts; each link carries one of them as its fourth value.
    const QString basic = QStringLiteral("Basic Inventories by server");
    const QString advanced = QStringLiteral("Advanced inventories");
    ChooserDesign d;
    d.caption = QStringLiteral(" Advanced inventories");
    d.title = QStringLiteral("Inventories Manager");
    d.closeButton = QStringLiteral("CmdNext");
    d.picture = Artwork::Picture::Inventory;
    d.styledAtLoad = true;
    d.widthPixels = 620;
    d.heightPixels = 420;
    // Each link starts with its index, 0 to 9 in list order. The fifth and sixth values pair 0
    // with 1 to 5 and 1 with 1 to 5, each pair used once, so entry 8 takes pair 0,5 though it is
    // listed after pair 1,4. Entries 5 and 8 share a caption and differ only by the third text,
    // and entry 6 alone ends in true.
    d.links = {
        {0, QStringLiteral("Basic System Inventory"),
         QStringLiteral("Basic Inventory for  Computer system"), basic, 0, 1,
         QStringLiteral("FrmSystemInfo"), false},
        {1, QStringLiteral("Advanced Operating System Inventory"),
         QStringLiteral("Operating system"), advanced, 0, 2, QStringLiteral("FullInvOS"), false},
        {2, QStringLiteral("Advanced Hardware Inventory"), QStringLiteral("Hardware"), advanced, 0,
         3, QStringLiteral("FullInvHardware"), false},
        {3, QStringLiteral("Advanced Users && groups Inventory"), QStringLiteral("Users && groups"),
         advanced, 0, 4, QStringLiteral("FullInvUser"), false},
        {4, QStringLiteral("Basic Software Inventory"), QStringLiteral("Package softwares"), basic,
         1, 1, QStringLiteral("SoftwareManagerNow"), false},
        {5, QStringLiteral("Advanced Software Inventory"), QStringLiteral("MSI Softwares"),
         advanced, 1, 2, QStringLiteral("FullInvSoft"), false},
        {6, QStringLiteral("Advanced Disk Inventory"), QStringLiteral("Disk"), advanced, 1, 3,
         QStringLiteral("FullInvDisk"), true},
        {7, QStringLiteral("Advanced AT Tasks Inventory"), QStringLiteral("AT commands scheduled"),
         advanced, 1, 4, QStringLiteral("FullInvSchedJob"), false},
        {8, QStringLiteral("Advanced Software Inventory"),
         QStringLiteral("Softwares from Registry"), advanced, 0, 5,
         QStringLiteral("FullInvSoftReg"), false},
        {9, QStringLiteral("Advanced RSoP Inventory"), QStringLiteral("Resultant Set of Policy"),
         advanced, 1, 5, QStringLiteral("FullInvRSOP"), false},
    };
    return d;
}
} // namespace

AdvancedInventories::AdvancedInventories() : LinkChooser(pageDesign()) {}

AdvancedInventories::~AdvancedInventories() = default;
