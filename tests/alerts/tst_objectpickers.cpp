// The four object pickers: what they show, how they browse, connect and list, what they check,
// and what they hand to their action chooser.
#include "PickerFixture.h"

#include "alerts/ActionChooser.h"
#include "alerts/ObjectPicker.h"
#include "consoles/ConnectionPanel.h"
#include "consoles/StatusPanels.h"
#include "ui/ComboBox.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using alerts::ObjectPicker;
using Boxes = QList<std::pair<QString, int>>;
Q_DECLARE_METATYPE(Boxes)

namespace {
const QString kUnreachable = " Domain unreachable or ";
const QString kNoRights = " no sufficient rights or connectivity to reach this domain or server...";
const QString kJoined = kUnreachable + "\n" + kNoRights;
constexpr int kWarning = 48;
constexpr int kInformation = 64;
} // namespace

class TestObjectPickers : public QObject {
    Q_OBJECT
    std::unique_ptr<PickerFixture> m_fx;
    QPointer<ObjectPicker> m_p;

    ObjectPicker* open(const QString& window) {
        m_p = qobject_cast<ObjectPicker*>(ui::Forms::openByName(window));
        QCoreApplication::processEvents(); // the first focus, once the window is up
        return m_p;
    }
    QString panel(int i) const { return m_p->BarStatus->panelText(i); }
    QStringList items(ui::ComboBox* box) const {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Server typed, then the object box entered the program's way.
    void list(const QString& server) {
        m_p->ComboServer->setText(server);
        m_p->objectBox->simulateFocus();
    }

private slots:
    void initTestCase() { PickerFixture::registerWindows(); }
    void init() { m_fx = std::make_unique<PickerFixture>(); }
    void cleanup() { m_fx.reset(); }

    void opening_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("objectBox");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("focusesObject"); // its handler runs once the window is up
        QTest::addColumn<bool>("closesConsole");
        QTest::newRow("services") << "WMISelectService"
                                  << "Select Service to control"
                                  << "Select service to control"
                                  << "Select service"
                                  << "ComboService"
                                  << "Sevice:" << false << true;
        QTest::newRow("processes") << "WMISelectProcess"
                                   << "Select Process to control"
                                   << "Select process to control"
                                   << "Select process"
                                   << "ComboProcess"
                                   << "Process: " << true << true;
        QTest::newRow("printers") << "WMISelectPrinter"
                                  << "Select Printer to control"
                                  << "Select printer to control"
                                  << "Select Printer "
                                  << "ComboPrinter"
                                  << "Printer: " << true << false;
        QTest::newRow("shares") << "WMISelectShare"
                                << "Select Share to control"
                                << "Select share to control"
                                << "Select share"
                                << "ComboShare"
                                << "Share: " << true << false;
    }
    void opening() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, frame);
        QFETCH(QString, objectBox);
        QFETCH(QString, label);
        QFETCH(bool, focusesObject);
        QFETCH(bool, closesConsole);
        QVERIFY(ui::Forms::getByName("Console"));
        QVERIFY(open(window));
        QCOMPARE(m_p->windowTitle(), caption);
        QCOMPARE(m_p->findChild<QLabel*>("lblTitle")->text(), title);
        QCOMPARE(m_p->findChild<ui::ThemedPanel*>("xpFrame1")->caption(),
                 QString("User credential"));
        QCOMPARE(m_p->findChild<ui::ThemedPanel*>("xpFrame2")->caption(), frame);
        QCOMPARE(m_p->objectBox->objectName(), objectBox);
        QCOMPARE(m_p->findChild<QLabel*>("lblObject")->text(), label);
        QCOMPARE(m_p->findChild<QLabel*>("lblDomain")->text(), QString("Domain: "));
        QCOMPARE(m_p->findChild<QLabel*>("lblServer")->text(), QString("Server: "));
        QCOMPARE(m_p->Command1->text(), QString("Create alert"));
        QCOMPARE(m_p->CmdOK->text(), QString("Close"));
        QCOMPARE(m_p->BarStatus->panelCount(), 5);
        QVERIFY(m_p->Option1->isChecked());
        QVERIFY(!m_p->txtUsername->isVisibleTo(m_p));
        QVERIFY(!m_p->txtPassword->isVisibleTo(m_p));
        QVERIFY(m_p->findChild<QLabel*>("lblUsername")->isVisibleTo(m_p));
        // No Connect or Disconnect button, no lamps, no progress bar.
        for (const char* name : {"butConnect", "Disconnect", "Shape1", "Shape2", "xpProgress1"})
            QVERIFY2(!m_p->findChild<QWidget*>(name)->isVisibleTo(m_p), name);
        QCOMPARE(ui::Forms::findByName("Console") == nullptr, closesConsole);

        // Entering the object box with no server: the list is emptied, the connection dropped
        // and the warning shown; nothing is attempted.
        const Boxes expected = focusesObject ? Boxes{{"No server selected...", kWarning}} : Boxes{};
        QCOMPARE(m_fx->dialogs.boxes(), expected);
        QCOMPARE(panel(1), focusesObject ? QString("Disconnected") : QString());
        QVERIFY(!m_p->panel()->isConnected());
    }

    // A failed browse: how many boxes, with which icons. The service picker drops the
    // connection first.
    void browseFailures_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("domainBox");
        QTest::addColumn<Boxes>("boxes");
        const Boxes oneWarning{{kJoined, kWarning}};
        QTest::newRow("services, domain") << "WMISelectService" << true << oneWarning;
        QTest::newRow("services, server")
            << "WMISelectService" << false
            << Boxes{{kUnreachable, kInformation}, {kNoRights, kWarning}};
        QTest::newRow("processes, domain") << "WMISelectProcess" << true << oneWarning;
        QTest::newRow("processes, server") << "WMISelectProcess" << false << oneWarning;
        QTest::newRow("printers, domain") << "WMISelectPrinter" << true << Boxes{{kJoined, 0}};
        QTest::newRow("printers, server") << "WMISelectPrinter" << false << Boxes{{kJoined, 0}};
        QTest::newRow("shares, domain") << "WMISelectShare" << true << oneWarning;
        QTest::newRow("shares, server") << "WMISelectShare" << false << oneWarning;
    }
    void browseFailures() {
        QFETCH(QString, window);
        QFETCH(bool, domainBox);
        QFETCH(Boxes, boxes);
        m_fx->useNetwork(PickerFixture::network(false));
        QVERIFY(open(window));
        list("SRV01");
        QVERIFY(m_p->panel()->isConnected());
        const int before = m_fx->boxCount();
        if (domainBox) {
            m_p->ComboDomaine->simulateFocus();
        } else {
            m_p->ComboDomaine->setText("BRANCH");
            m_p->ComboServer->simulateFocus();
        }
        QCOMPARE(m_fx->boxesSince(before), boxes);
        QCOMPARE(m_p->panel()->isConnected(), window != "WMISelectService");
        QCOMPARE(panel(1),
                 window == "WMISelectService" ? QString("Disconnected") : QString("Connected"));
        QCOMPARE(m_p->ComboServer->text(), QString(domainBox ? "SRV01" : "SRV01"));
    }

    void browsing_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("services") << "WMISelectService";
        QTest::newRow("printers") << "WMISelectPrinter";
    }
    void browsing() {
        QFETCH(QString, window);
        QVERIFY(open(window));
        m_p->ComboDomaine->simulateFocus();
        QCOMPARE(items(m_p->ComboDomaine), (QStringList{"LAB", "BRANCH"}));
        m_p->ComboDomaine->setText("LAB");
        m_p->ComboServer->simulateFocus();
        QCOMPARE(items(m_p->ComboServer), (QStringList{"SRV01", "SRV02", "SRV04"}));
        QCOMPARE(m_p->ComboServer->listIndex(), -1);
    }

    void unreachableComputer_data() {
        QTest::addColumn<QString>("window");
        for (const char* w :
             {"WMISelectService", "WMISelectProcess", "WMISelectPrinter", "WMISelectShare"})
            QTest::newRow(w) << QString(w);
    }
    void unreachableComputer() {
        QFETCH(QString, window);
        QVERIFY(open(window));
        list("SRV02");
        QCOMPARE(panel(1), QString("Unable to connect"));
        for (int i : {2, 3, 4})
            QCOMPARE(panel(i), QString());
        QCOMPARE(m_p->ProgressLabel1->text(), QString("The RPC server is unavailable."));
        QCOMPARE(m_p->objectBox->count(), 0);
        QVERIFY(!m_p->panel()->isConnected());
        // A later success keeps the failure's text.
        list("SRV01");
        QCOMPARE(panel(1), QString("Connected"));
        QCOMPARE(m_p->ProgressLabel1->text(), QString("The RPC server is unavailable."));
    }

    void otherCredentialWithoutDomain() {
        QVERIFY(open("WMISelectPrinter"));
        m_p->Option3->click();
        QVERIFY(m_p->txtUsername->isVisibleTo(m_p));
        m_p->txtUsername->setText("admin");
        m_p->txtPassword->setText("wrong");
        list("SRV01");
        QCOMPARE(m_p->panel()->connectionUser(), QString("\\admin"));
        // Refused: panel 4, which showed the user, is emptied with the failure.
        QCOMPARE(panel(1), QString("Unable to connect"));
        QCOMPARE(panel(4), QString());
        QCOMPARE(m_p->ProgressLabel1->text(), QString("Access is denied."));
        m_p->txtPassword->setText("secret");
        list("SRV01");
        QCOMPARE(panel(1), QString("Connected"));
        QCOMPARE(panel(4), QString("\\admin"));
    }

    void listings_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("progress");
        QTest::newRow("service names in WMI's order")
            << "WMISelectService"
            << "SRV01" << QStringList{"W32Time", "Alerter", "Spooler"} << "Service listing done... "
            << "";
        QTest::newRow("no services") << "WMISelectService"
                                     << "SRV03" << QStringList{} << "Service listing done... "
                                     << "";
        QTest::newRow("process names lose .exe")
            << "WMISelectProcess"
            << "SRV01" << QStringList{"notepad", "SVCHOST", "abc", "ab.exe", "a.exe", "System"}
            << "Process listing done..."
            << "";
        QTest::newRow("printer captions")
            << "WMISelectPrinter"
            << "SRV01" << QStringList{"HP LaserJet 4", "Office Color"} << "Printer listing done"
            << "";
        QTest::newRow("no printer") << "WMISelectPrinter"
                                    << "SRV03" << QStringList{} << "Printer listing done"
                                    << "End enumerating...";
        QTest::newRow("share names")
            << "WMISelectShare"
            << "SRV01" << QStringList{"C$", "Public"} << "Share listing done..."
            << "";
    }
    void listings() {
        QFETCH(QString, window);
        QFETCH(QString, server);
        QFETCH(QStringList, listed);
        QFETCH(QString, done);
        QFETCH(QString, progress);
        QVERIFY(open(window));
        list(server);
        QCOMPARE(items(m_p->objectBox), listed);
        QCOMPARE(m_p->objectBox->listIndex(), -1);
        QCOMPARE(panel(1), QString("Connected"));
        QCOMPARE(panel(2), QString());
        QCOMPARE(panel(3), done);
        QCOMPARE(panel(4), QString("Current session"));
        QCOMPARE(m_p->ProgressLabel1->text(), progress);
        // Entering again lists once more from a new connection, never twice over.
        m_p->objectBox->simulateFocus();
        QCOMPARE(items(m_p->objectBox), listed);
    }

    // The service picker gathers every name before it fills the box; the others add each as
    // they read it, so a walk that fails keeps what came before.
    void listingFailure_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("services") << "WMISelectService" << QStringList{};
        QTest::newRow("processes") << "WMISelectProcess" << QStringList{"notepad"};
        QTest::newRow("printers") << "WMISelectPrinter" << QStringList{"HP LaserJet 4"};
        QTest::newRow("shares") << "WMISelectShare" << QStringList{"C$"};
    }
    void listingFailure() {
        QFETCH(QString, window);
        QFETCH(QStringList, kept);
        QVERIFY(open(window));
        list("SRV04");
        QCOMPARE(items(m_p->objectBox), kept);
        QCOMPARE(panel(1), QString("Unable to connect"));
        QCOMPARE(panel(3), QString());
        QCOMPARE(m_p->ProgressLabel1->text(), QString("Generic failure "));
        QVERIFY(!m_p->panel()->isConnected());
    }

    // Only the service picker drops the connection when the domain or server box is entered.
    void domainFocusWhileConnected_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("drops");
        QTest::newRow("services") << "WMISelectService" << true;
        QTest::newRow("processes") << "WMISelectProcess" << false;
        QTest::newRow("printers") << "WMISelectPrinter" << false;
    }
    void domainFocusWhileConnected() {
        QFETCH(QString, window);
        QFETCH(bool, drops);
        QVERIFY(open(window));
        list("SRV01");
        const QString done = panel(3);
        m_p->ComboServer->simulateFocus();
        QCOMPARE(m_p->panel()->isConnected(), !drops);
        QCOMPARE(panel(1), drops ? QString("Disconnected") : QString("Connected"));
        // DisconnectWmi empties panels 2 and 3 in the service picker only.
        m_p->panel()->DisconnectWmi();
        QCOMPARE(panel(3), drops ? QString() : done);
        QCOMPARE(m_p->ComboServer->text(), QString("SRV01"));
    }

    void missingValues_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no domain") << "WMISelectService"
                                   << ""
                                   << "SRV01"
                                   << "Spooler"
                                   << "Domain missing !"
                                   << "ComboDomaine";
        QTest::newRow("no server") << "WMISelectProcess"
                                   << "LAB"
                                   << ""
                                   << "notepad"
                                   << "Server missing !"
                                   << "ComboServer";
        QTest::newRow("no service") << "WMISelectService"
                                    << "LAB"
                                    << "SRV01"
                                    << ""
                                    << "Service missing !"
                                    << "ComboService";
        QTest::newRow("no process") << "WMISelectProcess"
                                    << "LAB"
                                    << "SRV01"
                                    << ""
                                    << "Process missing !"
                                    << "ComboProcess";
        QTest::newRow("no printer") << "WMISelectPrinter"
                                    << "LAB"
                                    << "SRV01"
                                    << ""
                                    << "Printer missing !"
                                    << "ComboPrinter";
        QTest::newRow("no share") << "WMISelectShare"
                                  << "LAB"
                                  << "SRV01"
                                  << ""
                                  << "Share missing !"
                                  << "ComboShare";
    }
    void missingValues() {
        QFETCH(QString, window);
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(QString, object);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        QVERIFY(open(window));
        m_p->ComboDomaine->setText(domain);
        m_p->ComboServer->setText(server);
        m_p->objectBox->setText(object);
        const int before = m_fx->boxCount();
        QTest::mouseClick(m_p->Command1, Qt::LeftButton); // the button takes the focus
        const Boxes shown = m_fx->boxesSince(before);
        QVERIFY(!shown.isEmpty());
        // The focus moved first, and the box's handler ran before the message.
        QCOMPARE(shown.last(), (std::pair<QString, int>{message, kInformation}));
        QCOMPARE(m_p->focusWidget() ? m_p->focusWidget()->objectName() : QString(), focused);
        if (focused == m_p->objectBox->objectName()) {
            QCOMPARE(panel(1), QString("Connected"));
            QVERIFY(m_p->objectBox->count() > 0);
        }
        QVERIFY(m_p->isLoaded());
        QVERIFY(!ui::Forms::findByName(m_p->row().window == "WMISelectService"
                                           ? "SelectServicesAlerts"
                                           : "SelectProcessesAlerts"));
    }

    void handOver_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("object");
        QTest::newRow("services") << "WMISelectService"
                                  << "SelectServicesAlerts"
                                  << "W32Time";
        QTest::newRow("processes") << "WMISelectProcess"
                                   << "SelectProcessesAlerts"
                                   << "a.exe";
        QTest::newRow("printers") << "WMISelectPrinter"
                                  << "SelectPrintersAlerts"
                                  << "Office Color";
        QTest::newRow("shares") << "WMISelectShare"
                                << "SelectSharesAlerts"
                                << "C$";
    }
    void handOver() {
        QFETCH(QString, window);
        QFETCH(QString, chooser);
        QFETCH(QString, object);
        QVERIFY(open(window));
        m_p->ComboDomaine->setText("lab");
        list("SRV01");
        m_p->objectBox->setListIndex(m_p->objectBox->findText(object));
        const int before = m_fx->boxCount();
        m_p->Command1->click();
        QCOMPARE(m_fx->boxCount(), before);
        QVERIFY(!m_p || !m_p->isLoaded());
        auto* c = qobject_cast<alerts::ActionChooser*>(ui::Forms::findByName(chooser));
        QVERIFY(c);
        QCOMPARE(c->Text1->text(), QString("lab"));
        QCOMPARE(c->Text2->text(), QString("SRV01"));
        QCOMPARE(c->Text3->text(), object);
    }

    // A message box that brings the window back to the front is no new focus: the object
    // box's handler runs once, not again and again.
    void messageBoxRunsNoFocusHandlerAgain() {
        m_fx->dialogs.onMessage = [this](const QString&) {
            if (!m_p) return;
            m_p->activateWindow();
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(m_p->objectBox, &back);
        };
        QVERIFY(open("WMISelectProcess"));
        QCOMPARE(m_fx->dialogs.scripted.messages(), QStringList{"No server selected..."});
        m_fx->dialogs.onMessage = nullptr;
    }

    // While the service listing yields, the window's own commands wait; closing it stops the
    // listing.
    void serviceListingYields_data() {
        QTest::addColumn<bool>("frame");
        QTest::newRow("Close") << false;
        QTest::newRow("frame's close box") << true;
    }
    void serviceListingYields() {
        QVERIFY(open("WMISelectService"));
        m_p->ComboDomaine->setText("LAB");
        m_p->ComboServer->setText("SRV01");
        m_p->objectBox->setText("Spooler");
        int ran = 0;
        QTimer::singleShot(0, m_p, [&] {
            ++ran;
            QVERIFY(m_p->isListing());
            m_p->Command1->click();
            m_p->ComboDomaine->simulateFocus();
            m_p->objectBox->simulateFocus();
            m_p->panel()->DisconnectWmi();
        });
        m_p->objectBox->simulateFocus();
        QCOMPARE(ran, 1);
        QVERIFY(m_p && m_p->isLoaded());
        QVERIFY(!ui::Forms::findByName("SelectServicesAlerts"));
        QCOMPARE(m_p->ComboDomaine->count(), 0); // no browse
        QCOMPARE(items(m_p->objectBox), (QStringList{"W32Time", "Alerter", "Spooler"}));
        QCOMPARE(panel(1), QString("Connected"));
        QVERIFY(!m_p->isListing());

        // Close, by the button or the frame, waits for the next service: the window goes once
        // nothing of the listing is on the stack, and the list stays unfilled.
        QFETCH(bool, frame);
        QTimer::singleShot(0, m_p, [&] {
            if (frame)
                m_p->close();
            else
                m_p->CmdOK->click();
            QVERIFY(m_p->isLoaded());
        });
        m_p->objectBox->simulateFocus();
        QVERIFY(m_p);
        QVERIFY(!m_p->isLoaded());
        QCOMPARE(m_p->objectBox->count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_p);
        QVERIFY(!ui::Forms::findByName("WMISelectService"));
    }

    void processNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listed");
        QTest::newRow("notepad.exe") << "notepad.exe"
                                     << "notepad";
        QTest::newRow("upper case") << "SVCHOST.EXE"
                                    << "SVCHOST";
        QTest::newRow("from the fourth") << "abc.exe"
                                         << "abc";
        QTest::newRow("too early") << "ab.exe"
                                   << "ab.exe";
        QTest::newRow("second one") << "a.exe.exe"
                                    << "a.exe";
        QTest::newRow("none") << "System"
                              << "System";
        QTest::newRow("inside") << "setup.exempt"
                                << "setup";
    }
    void processNames() {
        QFETCH(QString, name);
        QFETCH(QString, listed);
        QCOMPARE(alerts::processListName(name), listed);
    }
};

QTEST_MAIN(TestObjectPickers)
#include "tst_objectpickers.moc"
