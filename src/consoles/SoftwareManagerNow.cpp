/*
 * Sets up a console window that lists the CIM_Product instances of one connected computer in four
 * columns, and adds Refresh and View buttons to the bottom panel. The base window runs connection
 * and listing, and reaches this class through the overridden listing, which calls ListSoftware.
 * When a connection fails, a line goes to the no-access log instead. Refresh reruns the listing on
 * the panel's current services unless a listing is already running. View turns the software log
 * into a page.
 */
#include "consoles/SoftwareManagerNow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/PropertyRead.h"
#include "consoles/StatusPanels.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QPushButton>

namespace consoles {

// Four columns of 2540 twips each. The export headers put Date, Time, Domain and Server before the
// same four column names, and the export reuses the list's log word.
ConsoleConfig SoftwareManagerNow::consoleConfig() {
    ConsoleConfig s;
    s.caption = QStringLiteral("Software Inventory");
    s.headerTitle = QStringLiteral("Software inventory");
    s.listName = QStringLiteral("lstSoft");
    s.columns = {{QStringLiteral("Software_ID"), 2540},
                 {QStringLiteral("Product"), 2540},
                 {QStringLiteral("Vendor_Name"), 2540},
                 {QStringLiteral("Software_Version"), 2540}};
    s.listExtension = false;
    s.widthTwips = 12000;
    s.heightTwips = 9300;
    s.listHeightOffset = 4945;
    s.progressWidthOffset = 6880;
    s.panel.nameSpace = QStringLiteral("root\\cimv2");
    s.panel.browse.serverUnreachable = QStringLiteral("Domain unreachable!");
    s.panel.credentialBranchClears = false;
    s.panel.disconnectPanel1 = QStringLiteral("Disconnected");
    s.panel.disconnectClearsPanel4 = false;
    s.panel.disconnectWmiClearsList = false;
    s.panel.disconnectWmiResetsProgress = false;
    s.logFolder = QStringLiteral("\\inventory\\Software\\All\\");
    s.logWord = QStringLiteral("AllSoftwares.log");
    s.exportConfig.folder = QStringLiteral("\\Inventory\\Software\\All\\");
    s.exportConfig.logWord = s.logWord;
    s.exportConfig.caption = QStringLiteral("softwares");
    s.exportConfig.headers = {QStringLiteral("Date"),        QStringLiteral("Time"),
                            QStringLiteral("Domain"),      QStringLiteral("Server"),
                            QStringLiteral("Software_ID"), QStringLiteral("Product"),
                            QStringLiteral("Vendor_Name"), QStringLiteral("Software_Version")};
    return s;
}

NoAccessLogConfig SoftwareManagerNow::noAccessConfig() {
    // The no-access log goes to the same folder as the export, under its own file name.
    return {QStringLiteral("\\Inventory\\Software\\All\\"), QStringLiteral("InvSoftwares.log"), 4};
}

// The base constructor builds the window from consoleConfig first, so panel(), list() and
// bottomPanel() already exist when the buttons are created here.
SoftwareManagerNow::SoftwareManagerNow(QWidget* parent) : ConsoleWindow(consoleConfig(), parent) {
    panel()->connectButton()->setText(QStringLiteral("Inventory"));
    QFont f = list()->font();
    f.setFamily(QStringLiteral("Tahoma"));
    list()->setFont(f);
    m_refresh = new QPushButton(QStringLiteral("Refresh"), bottomPanel());
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_export = new QPushButton(QStringLiteral("View"), bottomPanel());
    m_export->setObjectName(QStringLiteral("CmdExportIE"));
    connect(m_refresh, &QPushButton::clicked, this, &SoftwareManagerNow::refreshClicked);
    connect(m_export, &QPushButton::clicked, this, &SoftwareManagerNow::CmdExportIE_Click);
}

void SoftwareManagerNow::load() {
    ConsoleWindow::load();
    // This window does not fit its columns at load: they open at their designed widths and
    // are fitted by the first listing.
    for (int c = 0; c < config().columns.size(); ++c)
        list()->setColumnWidthTwips(c + 1, config().columns[c].widthTwips);
    // The inventory chooser that opened this window closes.
    if (ui::Form* chooser = ui::Forms::findByName(QStringLiteral("AdvancedInventories")))
        chooser->closeForm();
    // Called after the base load, so the buttons get their place once the window has its loaded
    // size.
    layoutExtra();
}

void SoftwareManagerNow::layoutExtra() {
    // Returns until the constructor has created the buttons, so a layout call made before then
    // does nothing.
    if (!m_refresh)
        return;
    const int w = ui::pixelsToTwips(width());
    // Both 1200-twip buttons are anchored to the right edge, with Refresh ending 140 twips left of
    // View. In a window 12000 twips wide, View starts at 9100 and Refresh at 7760. std::max stops
    // a narrow window from pushing either button past the left edge.
    m_export->setGeometry(ui::twipsRect(std::max(0, w - 2900), 110, 1200, 380));
    m_refresh->setGeometry(ui::twipsRect(std::max(0, w - 4240), 110, 1200, 380));
}

void SoftwareManagerNow::connectFailed() {
    // Records the domain and server typed in the panel as unreachable for today's log.
    WriteNoAccessLine(noAccessConfig(), panel()->domain(), panel()->server());
}

void SoftwareManagerNow::ListSoftware(const wmi::Services& services) {
    ListingSteps steps;
    steps.className = QStringLiteral("CIM_Product");
    steps.enumerating = QStringLiteral("Enumerating soft(s)...");
    steps.done = QStringLiteral("Completed");
    steps.doneBeforeClear = true;
    const QIcon withId = smallIcon(1);
    const QIcon withoutId = smallIcon(2);
    // The lambda builds one row per product, and the icons are captured by reference because it
    // runs inside listInstances, while they are still alive.
    listInstances(services, steps, [&withId, &withoutId](const wmi::Object& product) {
        bool readable = false;
        const QVariant id =
            PropertyRead::value(product, QStringLiteral("IdentifyingNumber"), &readable);
        const QStringList fields = {id.isValid() ? id.toString() : QString(),
                                    PropertyRead::text(product, QStringLiteral("Description")),
                                    PropertyRead::text(product, QStringLiteral("Vendor")),
                                    PropertyRead::text(product, QStringLiteral("Version"))};
        // The with-id icon needs both a successful read and a valid IdentifyingNumber. A product
        // without one gets the other icon and an empty first cell.
        return ListingRow{fields, fields, readable && id.isValid() ? withId : withoutId};
    });
}

void SoftwareManagerNow::refreshClicked() {
    // Clicks are ignored while a listing runs, so two enumerations never fill the list at the same
    // time.
    if (isListing())
        return;
    // Panels 2 and 3 and the list are emptied first, so the refreshed rows replace the old ones
    // instead of adding to them.
    status()->clear(2, 3);
    list()->clear();
    ListSoftware(panel()->services());
}

void SoftwareManagerNow::CmdExportIE_Click() { ExportLogToHtml(); }

} // namespace consoles
