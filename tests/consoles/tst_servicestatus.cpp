// The service status windows: state texts and lamps, start and stop through the sc stand-in,
// the service list of "Check a service", and the console's hand-over to "Service Status".
#include "ConsoleFixture.h"

#include "consoles/ControlService.h"
#include "consoles/ServiceManageNowOnce.h"
#include "consoles/ServiceManagerNow.h"
#include "consoles/ServiceQuery.h"
#include "consoles/StatusPanels.h"
#include "consoles/ConnectionPanel.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/WmiClass.h"
#include "ui/ComboBox.h"
#include "ui/Lamp.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace consoles;

namespace {
// SRV01 of the fixture plus services in every state and with awkward names.
QByteArray statusNetwork() {
    // Builds on ConsoleFixture::network(), so every computer and service of the fixture stays as
    // it is. Only the Win32_Service list under root\cimv2 of the first computer, SRV01, grows.
    QJsonDocument doc = QJsonDocument::fromJson(ConsoleFixture::network());
    QJsonObject root = doc.object();
    QJsonArray computers = root["computers"].toArray();
    QJsonObject srv = computers[0].toObject();
    QJsonObject wmiRoot = srv["wmi"].toObject();
    QJsonObject cimv2 = wmiRoot["root\\cimv2"].toObject();
    QJsonArray services = cimv2["Win32_Service"].toArray();
    // Each state text gives one service. Its name is the text with its blanks removed, so "Start
    // Pending" becomes "StartPending", the name stateTextsAndLamps_data looks up. The text itself
    // fills the next two arguments.
    const char* states[] = {"Start Pending", "Stop Pending", "Continue Pending", "Pause Pending"};
    for (const char* st : states)
        services.append(ConsoleFixture::service(QString::fromLatin1(st).remove(' '),
                                                QString::fromLatin1(st), QString::fromLatin1(st),
                                                "Manual"));
    // A stopped service whose name holds blanks, a semicolon and quotes.
    // awkwardNamesReachTheStandInAsOneArgument stops it.
    services.append(
        ConsoleFixture::service("My Agent; v2 \"beta\"", "My agent", "Stopped", "Manual"));
    // QJsonObject and QJsonArray hand out copies, so each edited level must be written back into
    // its parent, from the service list out to the root. Skipping one step would drop the added
    // services.
    cimv2["Win32_Service"] = services;
    wmiRoot["root\\cimv2"] = cimv2;
    srv["wmi"] = wmiRoot;
    computers[0] = srv;
    root["computers"] = computers;
    return QJsonDocument(root).toJson();
}
} // namespace

// QtTest calls init before each test function and cleanup after it. So every test gets a new
// ConsoleFixture and runs on the fixture's default network unless it calls useStatusNetwork.
class TestServiceStatus : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> m_fx;

    // Writes the extended network into the fixture's folder and only then reloads the simulated
    // network. This makes the services added by statusNetwork visible to windows opened
    // afterwards.
    void useStatusNetwork() {
        m_fx->folder().writeNetwork(statusNetwork());
        simnet::reloadNetwork();
    }

private slots:
    void init() { m_fx = std::make_unique<ConsoleFixture>(); }
    void cleanup() { m_fx.reset(); }

    // Each row names a service, the text Label8 must show after one check in a fresh window, and
    // which lamp, if any, must then be visible.
    void stateTextsAndLamps_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lamp"); // 1 green, 2 red, 0 none (unchanged from hidden)
        QTest::newRow("1") << "Alerter"
                           << "The Service is Stopped" << 2;
        QTest::newRow("2") << "StartPending"
                           << "The Service Being Started" << 0;
        QTest::newRow("3") << "StopPending"
                           << "The Service is in the process of being stopped" << 0;
        QTest::newRow("4") << "Spooler"
                           << "The Service is Running" << 1;
        QTest::newRow("5") << "ContinuePending"
                           << "The Service is in the process of being Continued" << 0;
        QTest::newRow("6") << "PausePending"
                           << "The Service is in the process of being Paused" << 0;
        QTest::newRow("7") << "Paused Svc"
                           << "The Service is Paused" << 0;
    }
    // Pending and paused states leave both lamps as a fresh window has them, hidden. Stopped shows
    // only Shape2 and Running only Shape1. No row may raise a message box.
    void stateTextsAndLamps() {
        QFETCH(QString, service);
        QFETCH(QString, text);
        QFETCH(int, lamp);
        useStatusNetwork();
        auto* w = ui::Forms::open<ControlService>();
        w->ServerList()->setText(QStringLiteral("SRV01"));
        w->ServiceList()->setText(QStringLiteral("  ") + service + QStringLiteral(" ")); // trimmed
        w->VerifyService();
        QCOMPARE(w->Label8()->text(), text);
        QCOMPARE(w->Shape1()->isVisible(), lamp == 1);
        QCOMPARE(w->Shape2()->isVisible(), lamp == 2);
        QVERIFY(m_fx->dialogs().messages().isEmpty());
    }

    // A pending state changes the text but not the lamps. After Spooler's Running check has shown
    // Shape1, checking PausePending leaves Shape1 shown and Shape2 hidden instead of clearing
    // both.
    void pendingStateKeepsTheLampsOfTheLastCheck() {
        useStatusNetwork();
        auto* w = ui::Forms::open<ServiceManageNowOnce>();
        w->ComboServer()->setText(QStringLiteral("SRV01"));
        w->ComboService()->setText(QStringLiteral("Spooler"));
        w->Command2_Click();
        QVERIFY(w->Shape1()->isVisible());
        w->ComboService()->setText(QStringLiteral("PausePending"));
        w->Command2_Click();
        QCOMPARE(w->Label8()->text(),
                 QStringLiteral("The Service is in the process of being Paused"));
        QVERIFY(w->Shape1()->isVisible());
        QVERIFY(!w->Shape2()->isVisible());
    }

    // SRV02 does not answer. Service Status reports two errors in exclamation boxes and leaves
    // Label8 empty. Check a service, given the same server and service, adds no box and keeps its
    // Label8 at "Service status".
    void failedChecksShowTheirBoxesOnlyInServiceStatus() {
        auto* w = ui::Forms::open<ControlService>();
        w->ServerList()->setText(QStringLiteral("SRV02")); // does not answer
        w->ServiceList()->setText(QStringLiteral("Spooler"));
        w->VerifyService();
        // Both boxes, in this order, come from the single VerifyService call.
        QCOMPARE(m_fx->dialogs().messages(), QStringList({"Error : 1722 0 ", "Error : 6 0 "}));
        QCOMPARE(m_fx->dialogs().asked.first().style, int(ui::Vb::Exclamation));
        QCOMPARE(w->Label8()->text(), QString());

        auto* once = ui::Forms::open<ServiceManageNowOnce>();
        once->ComboServer()->setText(QStringLiteral("SRV02"));
        once->ComboService()->setText(QStringLiteral("Spooler"));
        once->Command2_Click();
        // Still two: these are the earlier boxes of ControlService only, and Command2_Click added
        // none.
        QCOMPARE(m_fx->dialogs().messages().size(), 2);
        QCOMPARE(once->Label8()->text(), QStringLiteral("Service status"));
    }

    // Command1 and Command2 are clicked as buttons, so their connections are tested too. Starting
    // Alerter shows one OKOnly notice and the next check reads Running. Stopping it makes the
    // following check read Stopped with Shape2 alone visible.
    void startAndStopThroughScChangeTheNextCheck() {
        auto* w = ui::Forms::open<ControlService>();
        w->ServerList()->setText(QStringLiteral("SRV01"));
        w->ServiceList()->setText(QStringLiteral("Alerter"));
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QCOMPARE(m_fx->dialogs().messages(), QStringList{"Starting service Alerter on SRV01"});
        QCOMPARE(m_fx->dialogs().asked.first().style, int(ui::Vb::OKOnly));
        w->VerifyService();
        QCOMPARE(w->Label8()->text(), QStringLiteral("The Service is Running"));
        w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        w->VerifyService();
        QCOMPARE(w->Label8()->text(), QStringLiteral("The Service is Stopped"));
        QVERIFY(w->Shape2()->isVisible() && !w->Shape1()->isVisible());
    }

    // Start in Check a service acts on the service of the last check, not on the text in the box.
    // Alerter is checked, Spooler is then typed, yet both start attempts name Alerter.
    void checkAServiceAsksBeforeStartingAndActsOnTheLastCheck() {
        auto* w = ui::Forms::open<ServiceManageNowOnce>();
        w->ComboDomaine()->setText(QStringLiteral("LAB"));
        w->ComboServer()->setText(QStringLiteral("SRV01"));
        w->ComboService()->setText(QStringLiteral("Alerter"));
        w->Command2_Click();
        QCOMPARE(w->Label8()->text(), QStringLiteral("The Service is Stopped"));
        w->ComboService()->setText(QStringLiteral("Spooler")); // not checked: not the target
        // Two answers are queued for the two Command1_Click calls: the first confirmation gets No,
        // the second gets Yes.
        m_fx->dialogs().msgBoxAnswers << ui::Vb::No << ui::Vb::Yes;
        w->Command1_Click();
        QCOMPARE(w->status()->text(4), QStringLiteral("Operation cancelled"));
        QCOMPARE(w->status()->text(3), QStringLiteral("Refresh"));
        w->Command1_Click();
        // Each Command1_Click raises one YesNo box with this text, so the refused call and the
        // accepted one leave the same message. Only the answer decides whether the start runs.
        QCOMPARE(m_fx->dialogs().messages(), QStringList({"Starting service Alerter on SRV01",
                                                          "Starting service Alerter on SRV01"}));
        QCOMPARE(m_fx->dialogs().asked.first().style, int(ui::Vb::YesNo));
        QCOMPARE(w->status()->text(4), QStringLiteral("Operation done"));
        // Refresh clears panel 3 and checks the service now in the box. Spooler becomes the target
        // and its Running text follows.
        w->Command3_Click();
        QCOMPARE(w->status()->text(3), QString());
        QCOMPARE(w->Label8()->text(),
                 QStringLiteral("The Service is Running")); // Spooler now the target
        QCOMPARE(w->ServiceList()->text(), QStringLiteral("Spooler"));
    }

    // The names hold blanks, quotes with a semicolon, or blanks around them. The last one reaches
    // sc untrimmed.
    void awkwardNamesReachTheStandInAsOneArgument_data() {
        QTest::addColumn<QString>("service");
        QTest::newRow("blanks") << "Paused Svc";
        QTest::newRow("quotes and semicolon") << "My Agent; v2 \"beta\"";
        QTest::newRow("blanks around, untrimmed") << " Alerter ";
    }
    void awkwardNamesReachTheStandInAsOneArgument() {
        QFETCH(QString, service);
        useStatusNetwork();
        auto* w = ui::Forms::open<ControlService>();
        w->ServerList()->setText(QStringLiteral("SRV01"));
        w->ServiceList()->setText(service);
        w->Command2_Click();
        const auto& log = simnet::network().commandLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().program, QStringLiteral("sc.exe"));
        // Compared whole, so a name split at its blanks or cut at the semicolon or quotes fails
        // here. " Alerter " keeps its blanks, unlike the lookup of VerifyService, which trims.
        QCOMPARE(log.first().arguments.last(), service);
        QVERIFY(log.first().arguments.contains(QStringLiteral("stop")));
    }

    // simulateFocus refills ComboService from the server in ComboServer, filtered by SActInact.
    void serviceListFollowsTheFilter() {
        useStatusNetwork();
        auto* w = ui::Forms::open<ServiceManageNowOnce>();
        w->ComboServer()->setText(QStringLiteral("SRV01"));
        w->SActInact()->setChecked(true);
        w->ComboService()->simulateFocus();
        QStringList active;
        for (int i = 0; i < w->ComboService()->count(); ++i)
            active << w->ComboService()->itemText(i);
        // With the filter on, running Spooler and Paused Svc are listed and stopped Alerter is
        // not.
        QVERIFY(active.contains("Spooler") && active.contains("Paused Svc") &&
                !active.contains("Alerter"));
        w->SActInact()->setChecked(false);
        w->ComboService()->simulateFocus();
        // With the filter off, every service of SRV01 is listed: the fixture's own plus the five
        // statusNetwork adds, nine in all.
        QCOMPARE(w->ComboService()->count(), 9);
        w->ComboServer()->setText(QStringLiteral("SRV02"));
        w->ComboService()->simulateFocus();
        // SRV02 gives no list. The box is emptied rather than keeping SRV01's names, and panel 4
        // shows the rights message.
        QCOMPARE(w->ComboService()->count(), 0);
        QCOMPARE(w->status()->text(4), QStringLiteral("No administrator's rights!"));
    }

    // The service name keeps its blanks here, yet CmdDisp_Click still finds Alerter and fills
    // Text1.
    void displayShowsTheDisplayName() {
        auto* w = ui::Forms::open<ServiceManageNowOnce>();
        w->ComboServer()->setText(QStringLiteral("SRV01"));
        w->ComboService()->setText(QStringLiteral(" Alerter "));
        w->CmdDisp_Click();
        QCOMPARE(w->Text1()->text(), QStringLiteral("Alerter, Messenger"));
    }

    // Each row gives the console's domain and server boxes and the panel 4 text expected. With
    // both empty only the domain is reported, so the domain is tested first.
    void consoleReportsAMissingBoxAndChecksAnyway_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("panel4");
        QTest::newRow("domain missing") << ""
                                        << "SRV01"
                                        << "Domain missing !";
        QTest::newRow("both missing: domain first") << ""
                                                    << ""
                                                    << "Domain missing !";
        QTest::newRow("server missing") << "LAB"
                                        << ""
                                        << "Server missing !";
        QTest::newRow("both given") << "LAB"
                                    << "SRV01"
                                    << "";
    }
    // ReCheckService reports a missing box but does not stop there. It still hides the console,
    // opens Service Status with both values copied, even empty ones, and runs the check.
    void consoleReportsAMissingBoxAndChecksAnyway() {
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(QString, panel4);
        auto* console = ui::Forms::open<ServiceManagerNow>();
        console->panel()->comboDomaine()->setText(domain);
        console->panel()->comboServer()->setText(server);
        console->ReCheckService();
        QCOMPARE(console->status()->text(4), panel4);
        auto* status = ui::Forms::find<ControlService>();
        QVERIFY(status && status->isVisible());
        QVERIFY(!console->isVisible());
        QCOMPARE(status->DomainList()->text(), domain);
        QCOMPARE(status->ServerList()->text(), server);
        // The check ran: the new window's service box is empty, so the service open fails
        // and says so.
        QVERIFY(!m_fx->dialogs().messages().isEmpty());
        // Only the "Error : " prefix is fixed; the codes in the box are not compared.
        QVERIFY(m_fx->dialogs().messages().last().startsWith(QLatin1String("Error : ")));
    }

    void consoleHandsItsServerToServiceStatus() {
        auto* console = ui::Forms::open<ServiceManagerNow>();
        console->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
        console->panel()->comboServer()->setText(QStringLiteral("SRV01"));
        console->panel()->connectButton()->click();
        // After connecting, selecting row 1 of the console's list makes Spooler the service handed
        // on.
        console->list()->setSelected(1, true);
        // CheckStatus_Load hides the console and opens Service Status filled with domain, server
        // and the selected service. The service is already checked, so Label8 and ServiceDisplay
        // show its state and display name.
        console->CheckStatus_Load();
        auto* status = ui::Forms::find<ControlService>();
        QVERIFY(status);
        QVERIFY(!console->isVisible());
        QCOMPARE(status->DomainList()->text(), QStringLiteral("LAB"));
        QCOMPARE(status->ServerList()->text(), QStringLiteral("SRV01"));
        QCOMPARE(status->ServiceList()->text(), QStringLiteral("Spooler"));
        QCOMPARE(status->Label8()->text(), QStringLiteral("The Service is Running"));
        QCOMPARE(status->ServiceDisplay()->text(), QStringLiteral("Print Spooler"));
        // Refresh takes the console's server again over a typed one.
        status->ServerList()->setText(QStringLiteral("SRV03"));
        // Command3_Click puts the console's server back over SRV03, which was typed into the box.
        status->Command3_Click();
        QCOMPARE(status->ServerList()->text(), QStringLiteral("SRV01"));
    }
};

// QTEST_MAIN builds a main function that creates the application and runs each private slot. The
// moc include supplies the meta-object code that Q_OBJECT needs.
QTEST_MAIN(TestServiceStatus)
#include "tst_servicestatus.moc"
