// The installed-software console: rows with null fields, the log and its page, the no-access
// log of an unreachable computer, a missing class, and the chooser it closes.
#include "AdminConsoleFixture.h"

#include "consoles/SoftwareManagerNow.h"
#include "ui/ListModel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using consoles::SoftwareManagerNow;

// Stands for the inventory chooser that opens the console.
class AdvancedInventories final : public ui::Form {
    Q_OBJECT
};

namespace {

// Two products. The first has commas and parentheses in Description and Vendor and blanks in
// Version. The second has null IdentifyingNumber, Vendor and Version. Name and Description differ
// for the first, so the rows show which one is listed.
const QString kProducts = QStringLiteral(R"json({"CIM_Product": [
    {"IdentifyingNumber": "{5F1C2A10}", "Name": "Acme Backup Agent",
     "Description": "Acme Backup Agent, Pro", "Vendor": "Acme Software, Inc. (Backup Division)",
     "Version": "4.2.1 build 117"},
    {"IdentifyingNumber": null, "Name": "Legacy tool", "Description": "Legacy tool",
     "Vendor": null, "Version": null}]})json");

} // namespace

class TestSoftwareManager : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminConsoleFixture> m_fx;
    QPointer<SoftwareManagerNow> m_w;

    QString panel(int i) { return AdminConsoleFixture::panel(m_w, i); }
    // item counts from 1 like the list's rows, hence item - 1. QIcon has no equality, so both
    // icons are rendered to 16 by 16 images and their pixels compared.
    QImage iconOf(int item) {
        return m_w->list()->listModel()->rows().at(item - 1).icon.pixmap(16, 16).toImage();
    }
    QByteArray log(const QString& server) {
        return m_fx->folder().readFile("Inventory/Software/All/" + server + "-12112011AllSoftwares.log");
    }
    // One file per date for all servers; each refused connection appends a line to it.
    QByteArray noAccessLog() {
        return m_fx->folder().readFile("Inventory/Software/All/12112011-InvSoftwares.log");
    }

private slots:
    // Each test starts with the two products and an unconnected console.
    void init() {
        m_fx = std::make_unique<AdminConsoleFixture>(kProducts);
        m_w = ui::Forms::open<SoftwareManagerNow>();
    }
    void cleanup() { m_fx.reset(); }

    // The second column holds Description, not Name. Null fields come out as empty strings and the
    // rows get icons 1 and 2. The panels and progress label show that the listing has ended.
    void rowsWithNullFields() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(m_w->list()->count(), 2);
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), 1),
                 QStringList({"{5F1C2A10}", "Acme Backup Agent, Pro",
                              "Acme Software, Inc. (Backup Division)", "4.2.1 build 117"}));
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), 2), QStringList({"", "Legacy tool", "", ""}));
        QCOMPARE(iconOf(1), SoftwareManagerNow::smallIcon(1).pixmap(16, 16).toImage());
        QCOMPARE(iconOf(2), SoftwareManagerNow::smallIcon(2).pixmap(16, 16).toImage());
        QCOMPARE(panel(3), QStringLiteral("Completed"));
        QCOMPARE(panel(2), QString());
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    void logAndPageOfTwoProducts() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // Blanks become underscores and a comma becomes a slash, as in Acme_Backup_Agent/_Pro. The
        // null fields of the second product leave empty fields, hence the doubled blanks.
        QCOMPARE(log("SRV01"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV01 {5F1C2A10} Acme_Backup_Agent/_Pro "
                            "Acme_Software/_Inc._(Backup_Division) 4.2.1_build_117\r\n"
                            "12/11/2011 14:05:09 LAB SRV01  Legacy_tool  \r\n"));
        m_fx->dialogs().fileAnswers << m_fx->folder().file("Inventory/Software/All/SRV01-12112011AllSoftwares.log");
        // The export is started by its button. The file dialog is asked with the pattern
        // *AllSoftwares.log and the log folder as its start.
        m_w->findChild<QPushButton*>("CmdExportIE")->click();
        const auto& request = m_fx->dialogs().asked.first().request;
        QCOMPARE(request.fileName, QStringLiteral("*AllSoftwares.log"));
        QCOMPARE(request.initialFolder, m_fx->folder().file("Inventory/Software/All/"));
        // The empty ID is expected as " Empty ". The second row ends after Legacy_tool, so its
        // trailing empty fields give no cells.
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/All/SRV01-12112011AllSoftwares.htm"),
                 m_fx->expectedPage("softwares",
                                    {"Date", "Time", "Domain", "Server", "Software_ID", "Product",
                                     "Vendor_Name", "Software_Version"},
                                    false, "SRV01-12112011AllSoftwares",
                                    {{"12/11/2011", "14:05:09", "LAB", "SRV01", "{5F1C2A10}",
                                      "Acme_Backup_Agent/_Pro", "Acme_Software/_Inc._(Backup_Division)",
                                      "4.2.1_build_117"},
                                     {"12/11/2011", "14:05:09", "LAB", "SRV01", " Empty ", "Legacy_tool"}}));
    }

    void refusedConnectionsGoToTheNoAccessLog() {
        // SRV02 refuses the connection. Panel 1 reads "Unable to connect" and the progress label
        // carries the error text.
        AdminConsoleFixture::connectTo(m_w, "SRV02");
        QCOMPARE(panel(1), QStringLiteral("Unable to connect"));
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("The RPC server is unavailable."));

        // A wrong password appends a second line.
        m_w->panel()->option3()->click();
        m_w->panel()->txtUsername()->setText(QStringLiteral("admin"));
        m_w->panel()->txtPassword()->setText(QStringLiteral("wrong"));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(panel(1), QStringLiteral("Unable to connect"));
        // Each refused server gets a line with No_Access in all four data fields, in the order of
        // the attempts.
        QCOMPARE(noAccessLog(),
                 QByteArray("12/11/2011 14:05:09 LAB SRV02 No_Access No_Access No_Access No_Access\r\n"
                            "12/11/2011 14:05:09 LAB SRV01 No_Access No_Access No_Access No_Access\r\n"));
        // No per-server log is made for a refused server.
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/Software/All/SRV02-12112011AllSoftwares.log")));
    }

    void emptyAndMissingClass() {
        // An empty CIM_Product list still counts as a completed listing, and its log file is
        // created.
        m_fx->setNetwork(QStringLiteral(R"({"CIM_Product": []})"));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(panel(3), QStringLiteral("Completed"));
        QVERIFY(QFile::exists(m_fx->folder().file("Inventory/Software/All/SRV01-12112011AllSoftwares.log")));

        // A class the computer does not have is not a completed listing.
        AdminConsoleFixture::connectTo(m_w, "SRV03");
        // SRV03 accepts the connection but lacks the class. The list stays empty, panel 3 shows
        // its text with a leading blank, panel 2 is cleared and an empty log is still created.
        QVERIFY(m_w->isConnected());
        QCOMPARE(m_w->list()->count(), 0);
        QCOMPARE(panel(3), QStringLiteral(" Empty or Missing Class"));
        QCOMPARE(panel(2), QString());
        QCOMPARE(log("SRV03"), QByteArray());
        QVERIFY(QFile::exists(m_fx->folder().file("Inventory/Software/All/SRV03-12112011AllSoftwares.log")));
    }

    void refreshAndDisconnect() {
        // Refresh before any connection only reports Disconnected and the start text, and it
        // writes no file to the log folder.
        m_w->findChild<QPushButton*>("refresh")->click();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("Start enumerating..."));
        QVERIFY(QDir(m_fx->folder().file("Inventory/Software/All")).entryList(QDir::Files).isEmpty());

        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // Disconnecting empties the list, leaves panel 4 as it was and turns the connect button
        // back into Inventory.
        m_w->panel()->disconnectButton()->click();
        QCOMPARE(m_w->list()->count(), 0);
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QCOMPARE(panel(4), QStringLiteral("Current session")); // kept
        QCOMPARE(m_w->panel()->connectButton()->text(), QStringLiteral("Inventory"));
    }

    void loadingClosesTheChooser() {
        // The console is closed and then opened again while the chooser is open, so this opening
        // closes the chooser, looked up by its name.
        m_w->closeForm();
        QPointer<AdvancedInventories> chooser = ui::Forms::open<AdvancedInventories>();
        QVERIFY(ui::Forms::findByName("AdvancedInventories"));
        m_w = ui::Forms::open<SoftwareManagerNow>();
        QVERIFY(!ui::Forms::findByName("AdvancedInventories"));
        // The columns open at their designed widths, not fitted to their headers.
        for (int c = 0; c < m_w->list()->columnCount(); ++c)
            QCOMPARE(m_w->list()->columnWidth(c), ui::twipsToPixels(2540));
    }
};

// Builds the test runner's main function for TestSoftwareManager.
QTEST_MAIN(TestSoftwareManager)
#include "tst_softwaremanager.moc"
