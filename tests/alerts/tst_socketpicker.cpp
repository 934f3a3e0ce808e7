// The socket picker against a server on 127.0.0.1, its "Create alert" checks, and the socket
// action chooser that hands domain, host and port to the socket editors.
#include "PickerFixture.h"

#include "alerts/AlertEditor.h"
#include "alerts/WMISelectSocket.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/tcp/WinsockClient.h"
#include "shell/MDIConsole.h"
#include "shell/SelectSocketsAlerts.h"
#include "ui/ComboBox.h"
#include "ui/Lamp.h"
#include "ui/LinkLabel.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <memory>

using alerts::WMISelectSocket;
using tcp::WinsockClient;

namespace {

constexpr int kWarning = 48;
constexpr int kInformation = 64;

// No lookup leaves the machine: names outside the test network have no address.
class NoNames final : public resolver::SystemLookup {
public:
    // Both lookups always fail, so only the fixture's network can give a name an address.
    std::optional<QString> nameOf(quint32) override { return std::nullopt; }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
};

// Listens on a port chosen by the system and closes it at once, returning a port number on which a
// connection made soon after is expected to be refused.
quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

} // namespace

class TestSocketPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<PickerFixture> m_fx;
    NoNames m_noNames;
    // Holds the NoNames override for the whole test case; cleanupTestCase resets it only after the
    // thread pool has finished.
    std::unique_ptr<resolver::ScopedSystemLookup> m_lookup;
    QPointer<WMISelectSocket> m_p;

    WMISelectSocket* open() {
        m_p = qobject_cast<WMISelectSocket*>(ui::Forms::openByName("WMISelectSocket"));
        // The test drives the 500 ms tick itself.
        if (m_p) m_p->Timer1->stop();
        return m_p;
    }
    // Polls for up to 10 s; it gives false if the picker is gone or the socket never reaches the
    // state.
    bool waitForState(int state) {
        return QTest::qWaitFor([&] { return m_p && m_p->Winsock1->state() == state; }, 10000);
    }
    // Which of the four lamps are lit: received, green, yellow, red.
    QString lamps() const {
        QString out;
        // Gives one character per lamp, in that order, with 1 when the lamp is visible within the
        // picker: "0011" means yellow and red.
        for (ui::Lamp* l : {m_p->Shape1, m_p->shpGo, m_p->ShpWait, m_p->ShpError})
            out += l->isVisibleTo(m_p) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    // The picker reads both boxes at the moment Try is clicked.
    void tryTo(const QString& host, const QString& port) {
        m_p->ComboServer->setText(host);
        m_p->RemoteP->setText(port);
        m_p->CmdConnect->click();
    }

private slots:
    void initTestCase() {
        PickerFixture::registerWindows();
        m_lookup = std::make_unique<resolver::ScopedSystemLookup>(m_noNames);
    }
    void cleanupTestCase() {
        // Jobs may still be running on the global pool, so the test waits up to 10 s for them
        // before the lookup override goes.
        QThreadPool::globalInstance()->waitForDone(10000);
        m_lookup.reset();
    }
    void init() {
        m_fx = std::make_unique<PickerFixture>();
        QJsonObject net = PickerFixture::network();
        QJsonArray computers = net["computers"].toArray();
        // LOOPHOST is the name that nameResolves and restartWithLettersRaisesNothing connect
        // through.
        computers.append(
            QJsonObject{{"name", "LOOPHOST"}, {"domain", "LAB"}, {"address", "127.0.0.1"}});
        net["computers"] = computers;
        m_fx->useNetwork(net);
    }
    void cleanup() {
        QThreadPool::globalInstance()->waitForDone(10000);
        m_fx.reset();
        // Clears the main form, which chooser sets by opening MDIConsole, so the next test does
        // not start with it.
        ui::Forms::setMainForm(nullptr, nullptr);
    }

    void opening() {
        // Opened without open(), so the timer is still running and its interval can be checked
        // before it is stopped.
        QVERIFY(ui::Forms::openByName("WMISelectSocket"));
        m_p = ui::Forms::find<WMISelectSocket>();
        QCOMPARE(m_p->windowTitle(), QString("Socket to control"));
        QVERIFY(m_p->Timer1->isActive());
        QCOMPARE(m_p->Timer1->interval(), 500);
        m_p->Timer1->stop();
        QCOMPARE(lamps(), QString("0000"));
        QCOMPARE(m_p->Label4->text(), QString());
        // The first tick: closed, red, not connected.
        m_p->Timer1_Timer();
        QCOMPARE(m_p->Label4->text(), QString("Close "));
        QCOMPARE(m_p->Label3->text(), QString("Not currently connected to host"));
        QCOMPARE(lamps(), QString("0001"));
        // CheckBox1 hides the domain box when it is checked and shows it again when it is cleared.
        m_p->CheckBox1->click();
        QVERIFY(!m_p->ComboDomaine->isVisibleTo(m_p));
        m_p->CheckBox1->click();
        QVERIFY(m_p->ComboDomaine->isVisibleTo(m_p));
    }

    void stateWords_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("word");
        // The words are compared exactly, with their trailing spaces and spelling.
        const char* words[] = {
            "Close ",        "Open ",       "Listening  ", "ConnetionPending ", "ResolvingHost ",
            "HostResolved ", "Connecting ", "Connected ",  "Closing ",          "Error "};
        for (int s = 0; s <= 9; ++s)
            QTest::newRow(words[s]) << s << QString(words[s]);
        // States 10 and -1 have no word, so the label keeps the previous one, which
        // ShowSocketState(7) set to "Connected ".
        QTest::newRow("10 leaves the word") << 10 << QString("Connected ");
        QTest::newRow("-1 leaves the word") << -1 << QString("Connected ");
    }
    void stateWords() {
        QFETCH(int, state);
        QFETCH(QString, word);
        QVERIFY(open());
        m_p->ShowSocketState(7);
        m_p->ShowSocketState(state);
        QCOMPARE(m_p->Label4->text(), word);
    }

    // Try connects for real; each tick sends the server box's text; data from the server
    // lights the received lamp; Stop closes.
    void triesSendsReceivesStops() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QVERIFY(open());
        // Try is expected to clear the status panel that is set to "old" here.
        m_p->BarStatus->setPanelText(2, "old");
        tryTo("127.0.0.1", QString::number(server.serverPort()));
        QCOMPARE(m_p->BarStatus->panelText(2), QString());
        QCOMPARE(m_p->Label4->text(), QString("Connecting "));
        m_p->Timer1_Timer();
        QCOMPARE(lamps(), QString("0011")); // yellow and red while connecting
        QVERIFY(waitForState(WinsockClient::sckConnected));
        QVERIFY(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 10000));
        QTcpSocket* peer = server.nextPendingConnection();

        m_p->Timer1_Timer();
        QCOMPARE(m_p->Label4->text(), QString("Connected "));
        // The first connected tick starts a send; once the write is done, the label turns to
        // "Completed Data Transmission".
        QCOMPARE(m_p->Label3->text(), QString("Sending Data"));
        QCOMPARE(lamps(), QString("0100"));
        QVERIFY(QTest::qWaitFor(
            [&] { return m_p->Label3->text() == QLatin1String("Completed Data Transmission"); },
            10000));
        m_p->Timer1_Timer();
        QByteArray got;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Data can arrive in pieces, so it is gathered until 18 bytes have come.
                got += peer->readAll();
                return got.size() >= 18;
            },
            10000));
        QCOMPARE(got, QByteArray("127.0.0.1127.0.0.1")); // no line end, byte for byte

        // Data from the server lights the received lamp, the first character of lamps().
        peer->write("hello");
        QVERIFY(QTest::qWaitFor([&] { return m_p->Label5->text() == "Received Data"; }, 10000));
        QCOMPARE(lamps(), QString("1100"));

        // Stop closes the socket and at once clears the state, status and received labels.
        m_p->Cmddisconnect->click();
        QCOMPARE(m_p->Winsock1->state(), int(WinsockClient::sckClosed));
        QCOMPARE(m_p->Label4->text(), QString("Close "));
        QCOMPARE(m_p->Label3->text(), QString());
        QCOMPARE(m_p->Label5->text(), QString());
        QCOMPARE(lamps(), QString("0100")); // Stop leaves the green lamp to the next tick
        m_p->Timer1_Timer();
        QCOMPARE(lamps(), QString("0001"));
        QCOMPARE(m_fx->boxCount(), 0);
    }

    void closedPortIsAnError() {
        QVERIFY(open());
        tryTo("127.0.0.1", QString::number(closedPort()));
        // A refused connection moves the socket to the error state, and the tick then shows Error
        // with only the red lamp.
        QVERIFY(waitForState(WinsockClient::sckError));
        m_p->Timer1_Timer();
        QCOMPARE(m_p->Label4->text(), QString("Error "));
        QCOMPARE(lamps(), QString("0001"));
        m_p->Timer1_Timer();
        QCOMPARE(m_p->Label4->text(), QString("Error ")); // kept until Stop or Try
        m_p->Cmddisconnect->click();
        QCOMPARE(m_p->Label4->text(), QString("Close "));
        QCOMPARE(m_fx->boxCount(), 0);
    }

    // A name of the test network goes through "ResolvingHost "; a tick that finds the socket
    // resolving starts the attempt again, and it still arrives.
    void nameResolves() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QVERIFY(open());
        tryTo("loophost", QString::number(server.serverPort()));
        // The lowercase "loophost" still finds LOOPHOST in the test network.
        QCOMPARE(m_p->Label4->text(), QString("ResolvingHost "));
        m_p->Timer1_Timer();
        // The tick restarts the attempt, the socket is back in ResolvingHost, and the yellow and
        // red lamps are lit.
        QCOMPARE(m_p->Winsock1->state(), int(WinsockClient::sckResolvingHost));
        QCOMPARE(lamps(), QString("0011"));
        QVERIFY(waitForState(WinsockClient::sckConnected));
        m_p->Timer1_Timer();
        QCOMPARE(m_p->Label4->text(), QString("Connected "));
    }

    // Letters typed into the port while the name resolves: the tick's restart fails quietly
    // and leaves the socket closed.
    void restartWithLettersRaisesNothing() {
        QVERIFY(open());
        tryTo("loophost", "80");
        QCOMPARE(m_p->Winsock1->state(), int(WinsockClient::sckResolvingHost));
        // The port turns to letters before the tick, so the restart cannot convert it.
        m_p->RemoteP->setText("eighty");
        m_p->Timer1_Timer();
        QCOMPARE(m_fx->boxCount(), 0);
        QCOMPARE(m_p->Winsock1->state(), int(WinsockClient::sckClosed));
        QCOMPARE(m_p->Label4->text(), QString("Close "));
        QCOMPARE(m_p->Label3->text(), QString("Not currently connected to host"));
        QCOMPARE(lamps(), QString("0001"));
    }

    void tryFailures_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("messages");
        // Each bad port shows a single message: letters, a value past 32 bits, or 0 and 65536,
        // which are outside the port's range. 0.4 rounds to 0 and is refused as well.
        QTest::newRow("letters") << "127.0.0.1"
                                 << "abc" << QStringList{"Error : 13 Type mismatch"};
        QTest::newRow("beyond 32 bits") << "127.0.0.1"
                                        << "4294967296" << QStringList{"Error : 6 Overflow"};
        QTest::newRow("above 65535")
            << "127.0.0.1"
            << "65536" << QStringList{"Error : 380 Invalid property value"};
        QTest::newRow("zero") << "127.0.0.1"
                              << "0" << QStringList{"Error : 380 Invalid property value"};
        QTest::newRow("0.4 rounds to 0")
            << "127.0.0.1"
            << "0.4" << QStringList{"Error : 380 Invalid property value"};
        // An empty server or port ends Try without any message.
        QTest::newRow("empty server") << ""
                                      << "80" << QStringList{};
        QTest::newRow("empty port") << "127.0.0.1"
                                    << "" << QStringList{};
    }
    void tryFailures() {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QStringList, messages);
        QVERIFY(open());
        // The lamps and status panels are set beforehand, so the test can show that a failed Try
        // clears them all.
        m_p->Shape1->show();
        m_p->ShpError->show();
        for (int i = 1; i <= 4; ++i)
            m_p->BarStatus->setPanelText(i, "x");
        tryTo(server, port);
        QCOMPARE(m_fx->dialogs.scripted.messages(), messages);
        for (const auto& box : m_fx->dialogs.boxes())
            QCOMPARE(box.second, kWarning);
        QCOMPARE(m_p->Winsock1->state(), int(WinsockClient::sckClosed));
        QCOMPARE(lamps(), QString("0000"));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(m_p->BarStatus->panelText(i), QString());
        QVERIFY(m_p->isLoaded());
    }

    void createAlert_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("handed"); // empty: no chooser
        QTest::addColumn<QList<int>>("styles");  // of the boxes shown
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("pickerStays");
        QTest::addColumn<QString>("portAfter");
        const QStringList failure{
            " Error creating alert, verify entries...  ",
            " Error port number alphanumeric entries not allowed, this alert has not been "
            "created...  "};
        QTest::newRow("65535") << "LAB" << false << "SRV01"
                               << "65535" << QStringList{"LAB", "SRV01", "65535"} << QList<int>{}
                               << QStringList{} << false << "";
        // 65536 is refused with one box and the picker stays open, whereas 65535 is handed over.
        QTest::newRow("65536") << "LAB" << false << "SRV01"
                               << "65536" << QStringList{} << QList<int>{0}
                               << QStringList{"Error Port number too high ! "} << true << "";
        // Create alert passes the port text as typed, so 80.5, 0 and " -5" reach the chooser
        // unchanged, unlike Try, which converts the port.
        QTest::newRow("80.5 as typed") << "LAB" << false << "SRV01"
                                       << "80.5" << QStringList{"LAB", "SRV01", "80.5"}
                                       << QList<int>{} << QStringList{} << false << "";
        QTest::newRow("0") << "LAB" << false << "SRV01"
                           << "0" << QStringList{"LAB", "SRV01", "0"} << QList<int>{}
                           << QStringList{} << false << "";
        QTest::newRow("-5") << "LAB" << false << "SRV01"
                            << " -5" << QStringList{"LAB", "SRV01", " -5"} << QList<int>{}
                            << QStringList{} << false << "";
        // Empty or alphabetic input gives both failure warnings and closes the picker, even though
        // no chooser opens.
        QTest::newRow("empty port, empty boxes")
            << "" << false << ""
            << "" << QStringList{} << QList<int>{kWarning, kWarning} << failure << false << "";
        QTest::newRow("letters") << "LAB" << false << "SRV01"
                                 << "abc" << QStringList{} << QList<int>{kWarning, kWarning}
                                 << failure << false << "";
        // With CheckBox1 checked and the domain empty the chooser gets NoDomain; a domain typed
        // before checking is kept.
        QTest::newRow("NoDomain") << "" << true << "8.8.8.8"
                                  << "53" << QStringList{"NoDomain", "8.8.8.8", "53"}
                                  << QList<int>{} << QStringList{} << false << "";
        QTest::newRow("hidden domain kept") << "LAB" << true << "SRV01"
                                            << "80" << QStringList{"LAB", "SRV01", "80"}
                                            << QList<int>{} << QStringList{} << false << "";
        // A missing domain or server gives one information box, keeps the picker open and leaves
        // the port text in place.
        QTest::newRow("domain missing") << "" << false << "SRV01"
                                        << "80" << QStringList{} << QList<int>{kInformation}
                                        << QStringList{"Domain missing !"} << true << "80";
        QTest::newRow("server missing") << "LAB" << false << ""
                                        << "80" << QStringList{} << QList<int>{kInformation}
                                        << QStringList{"Server missing !"} << true << "80";
    }
    void createAlert() {
        QFETCH(QString, domain);
        QFETCH(bool, external);
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QStringList, handed);
        QFETCH(QList<int>, styles);
        QFETCH(QStringList, messages);
        QFETCH(bool, pickerStays);
        QFETCH(QString, portAfter);
        QVERIFY(open());
        m_p->ComboDomaine->setText(domain);
        if (external) m_p->CheckBox1->click();
        m_p->ComboServer->setText(server);
        m_p->RemoteP->setText(port);
        m_p->Command1->click();
        QCOMPARE(m_fx->dialogs.scripted.messages(), messages);
        QList<int> shown;
        for (const auto& box : m_fx->dialogs.boxes())
            shown << box.second;
        QCOMPARE(shown, styles);
        // m_p is a QPointer, so a destroyed picker reads as not staying.
        QCOMPARE(bool(m_p && m_p->isLoaded()), pickerStays);
        if (pickerStays) QCOMPARE(m_p->RemoteP->text(), portAfter);
        auto* chooser = ui::Forms::find<SelectSocketsAlerts>();
        QCOMPARE(chooser != nullptr, !handed.isEmpty());
        if (!chooser) return;
        QCOMPARE(
            (QStringList{chooser->Text1->text(), chooser->Text2->text(), chooser->Text3->text()}),
            handed);
        // The chooser's domain box is hidden in every row that hands values over.
        QVERIFY(!chooser->Text1->isVisibleTo(chooser));
    }

    void domainMissingFocusesTheDomainBox() {
        QVERIFY(open());
        m_p->ComboServer->setText("SRV01");
        m_p->RemoteP->setText("80");
        m_p->Command1->click();
        QCOMPARE(m_p->focusWidget(), static_cast<QWidget*>(m_p->ComboDomaine));
        // Its focus handler browsed the domains before the message.
        QCOMPARE(m_p->ComboDomaine->count(), 2);
    }

    void browseFailure() {
        QVERIFY(open());
        m_p->ComboDomaine->setText("BRANCH");
        // Focusing the server box browses the domain that was typed; BRANCH fails, which gives one
        // warning and leaves the list empty.
        m_p->ComboServer->simulateFocus();
        QCOMPARE(m_fx->dialogs.boxes(),
                 (QList<std::pair<QString, int>>{
                     {" Domain unreachable or \n no sufficient rights or connectivity to reach "
                      "this domain or server... ",
                      kWarning}}));
        QCOMPARE(m_p->ComboServer->count(), 0);
    }

    // The chooser is a window of its own beside the main window, without a caption.
    void chooser() {
        // With MDIConsole open the picker becomes an MDI sub-window, yet the chooser still opens
        // as a top-level window with no parent.
        ui::Forms::open<MDIConsole>();
        QVERIFY(open());
        QVERIFY(qobject_cast<QMdiSubWindow*>(m_p->parentWidget()));
        m_p->ComboDomaine->setText("LAB");
        m_p->ComboServer->setText("SRV01");
        m_p->RemoteP->setText("8080");
        m_p->Command1->click();
        auto* c = ui::Forms::find<SelectSocketsAlerts>();
        QVERIFY(c);
        QVERIFY(c->isWindow());
        QVERIFY(!c->parentWidget());
        QVERIFY(c->isVisible());
        QCOMPARE(c->windowTitle(), QString());
        QCOMPARE(c->findChild<QLabel*>("LabelTitle")->text(), QString("Mode alarm for socket"));
        QCOMPARE(c->findChild<QLabel*>("LabelLine")->text(), QString("Select alarm mode"));
        // The links are listed in layout order, which their indices do not follow: log is 1 and
        // script is 2.
        const struct {
            int index;
            const char* caption;
            const char* description;
        } links[] = {
            {0, "Create smtp alert for socket control", "Send alarm by mail"},
            {2, "Create script alert for socket control", "Run a script when necessary"},
            {1, "Create log alert for socket control", "Only log alarm but do nothing"},
            {3, "Create netsend alert for socket control", "Send a message on a computer"}};
        for (const auto& l : links) {
            ui::LinkLabel* link = c->link(l.index);
            QCOMPARE(link->text(), QString(l.caption));
            QCOMPARE(link->toolTip(), QString("Choose alarm mode ") + l.caption);
            QCOMPARE(link->textColor(), QColor(0, 0, 255));
            QCOMPARE(c->findChild<QLabel*>(QString("Description_%1").arg(l.index))->text(),
                     QString(l.description));
        }
        // Top left and right, bottom left and right.
        const QPoint smtp = c->link(0)->mapTo(c, QPoint());
        const QPoint script = c->link(2)->mapTo(c, QPoint());
        const QPoint log = c->link(1)->mapTo(c, QPoint());
        // smtp lies to the left of script and above log.
        QVERIFY(smtp.x() < script.x() && smtp.y() < log.y());
        QVERIFY(c->closeButton());
        QCOMPARE(c->closeButton()->text(), QString("Close"));
    }

    void chooserHandsOver_data() {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("editor");
        QTest::newRow("smtp") << 0 << "CreateSocketSMTPAlert";
        QTest::newRow("log") << 1 << "CreateSocketLogAlert";
        QTest::newRow("script") << 2 << "CreateSocketSCRIPTAlert";
        QTest::newRow("netsend") << 3 << "CreateSocketNETSENDAlert";
    }
    void chooserHandsOver() {
        QFETCH(int, link);
        QFETCH(QString, editor);
        QVERIFY(open());
        // Checking CheckBox1 without a domain makes the chooser get NoDomain.
        m_p->CheckBox1->click();
        m_p->ComboServer->setText("10.1.2.3");
        m_p->RemoteP->setText("80.5");
        m_p->Command1->click();
        QPointer<SelectSocketsAlerts> c = ui::Forms::find<SelectSocketsAlerts>();
        QVERIFY(c);
        ui::LinkLabel* label = c->link(link);
        QTest::mouseClick(label, Qt::LeftButton);
        // Clicking a link unloads the chooser and opens the matching editor with the three values,
        // the domain box read-only.
        QVERIFY(!c || !c->isLoaded());
        auto* e = qobject_cast<alerts::AlertEditor*>(ui::Forms::findByName(editor));
        QVERIFY(e);
        QCOMPARE(e->Text1->text(), QString("NoDomain"));
        QCOMPARE(e->Text2->text(), QString("10.1.2.3"));
        QCOMPARE(e->Text3->text(), QString("80.5"));
        QVERIFY(e->Text1->isReadOnly());
    }
};

QTEST_MAIN(TestSocketPicker)
#include "tst_socketpicker.moc"
