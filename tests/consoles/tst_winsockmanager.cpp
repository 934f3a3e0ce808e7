// The socket tester against servers on 127.0.0.1: the rows and lamps of a connected tick, a
// peer that closes, a refused port, the port box's checks, and Connect and Disconnect.
#include "ConsoleTestBase.h"

#include "consoles/WinsockManagerNow.h"
#include "platform/simnet/Network.h"
#include "platform/tcp/WinsockClient.h"
#include "ui/ComboBox.h"
#include "ui/Lamp.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using consoles::WinsockManagerNow;
using tcp::WinsockClient;

namespace {

// The style each expected message box carries: boxes() pairs every box's text with its style, so a
// box of any other style fails the comparison.
constexpr int kWarning = 48;
// Each activity row starts with this fixed stamp; rows() cuts it off and puts "?" before any row
// that lacks it, so a missing or different stamp shows up as a mismatch.
const QString kStamp = QStringLiteral("12/11/2011 14:05:09 ");

// Binds a loopback server to a port the system chooses, reads that port and closes the server
// again, so a connection there is refused while nothing else takes the port.
quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// A server on 127.0.0.1 that keeps what it receives and, when asked, echoes it.
class Peer final : public QObject {
public:
    // Listens on a loopback port the system picks; the loop takes every pending connection, since
    // one newConnection signal can stand for several, and every readyRead appends all available
    // bytes to received and, with echo on, writes them straight back.
    explicit Peer(bool echo) : m_echo(echo) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                sockets << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray data = s->readAll();
                    received += data;
                    if (m_echo) s->write(data);
                });
            }
        });
    }
    // Given as text because the port box takes text.
    QString port() const { return QString::number(m_server.serverPort()); }

    // In the order the connections were accepted: first() is the manager's first connection, and a
    // reconnect adds a second.
    QList<QTcpSocket*> sockets;
    QByteArray received;

private:
    QTcpServer m_server;
    bool m_echo;
};

} // namespace

class TestWinsockManager : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleTestBase> m_fx;
    // A guarded pointer: it turns null once the window is deleted, which
    // closingWhileConnectedAsksNothing checks and which keeps waitForState from touching a deleted
    // window.
    QPointer<WinsockManagerNow> m_w;

    WinsockManagerNow* open() {
        m_w = ui::Forms::open<WinsockManagerNow>();
        return m_w;
    }
    // Connect as a person would; the test then drives the tick itself.
    void connectTo(const QString& host, const QString& port) {
        // Connect must start Timer1, or the check fails; stopping it at once means ticks happen
        // only when a test calls Timer1_Timer(), so the order of rows is fixed.
        m_w->ComboServer->setText(host);
        m_w->RemoteP->setText(port);
        m_w->CmdConnect->click();
        QVERIFY(m_w->Timer1->isActive());
        m_w->Timer1->stop();
    }
    bool waitForState(int state) {
        // Polls while events run, for at most 10 seconds; false once the window is gone.
        return QTest::qWaitFor([&] { return m_w && m_w->Winsock1->state() == state; }, 10000);
    }
    bool waitForRow(const QString& row) {
        return QTest::qWaitFor([&] { return rows().contains(row); }, 10000);
    }
    // The activity rows without their time stamp.
    QStringList rows() const {
        QStringList out;
        // ListLog counts rows from 1, so the loop runs 1..count; a stamped "Connected " row comes
        // back as "Connected ", an unstamped one as "?Connected ".
        for (int i = 1; i <= m_w->ListLog->count(); ++i) {
            const QString r = m_w->ListLog->text(i);
            out << (r.startsWith(kStamp) ? r.mid(kStamp.size()) : QStringLiteral("?") + r);
        }
        return out;
    }
    // Which lamps are lit: received, green, yellow, red.
    QString lamps() const {
        QString out;
        // One character per lamp in the order received, green, yellow, red, so "0100" means only
        // shpGo is lit; isVisibleTo(m_w) makes the answer independent of whether the window itself
        // is on screen.
        for (ui::Lamp* l : {m_w->Shape1, m_w->shpGo, m_w->ShpWait, m_w->ShpError})
            out += l->isVisibleTo(m_w) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    QList<std::pair<QString, int>> boxes() const {
        QList<std::pair<QString, int>> out;
        // Only message boxes count, in the order they were asked, as pairs of text and style.
        for (const auto& a : m_fx->dialogs().asked) {
            if (a.kind == QLatin1String("msgbox")) out.append({a.text, a.style});
        }
        return out;
    }

private slots:
    // Each test function gets a fresh console base and drops it afterwards, so recorded dialogs
    // never carry over into the next test.
    void init() { m_fx = std::make_unique<ConsoleTestBase>(); }
    void cleanup() { m_fx.reset(); }

    void opensIdle() {
        open();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Socket Manager"));
        QVERIFY(!m_w->Timer1->isActive());
        QCOMPARE(m_w->Timer1->interval(), 5000);
        QCOMPARE(lamps(), QStringLiteral("0000"));
        // The list's column heading is 77 underscores.
        QCOMPARE(m_w->ListLog->columnText(1), QString(77, QLatin1Char('_')));
        QCOMPARE(m_w->Winsock1->state(), 0);
    }

    void aConnectedTickSendsTheHostAndShowsTheEcho() {
        Peer peer(true);
        open();
        connectTo(QStringLiteral("127.0.0.1"), peer.port());
        // Connect alone logs "close " and then "Connecting "; nothing more comes until a tick.
        QCOMPARE(rows(), QStringList({"close ", "Connecting "}));
        QCOMPARE(m_w->Label4->text(), QStringLiteral("Connecting "));
        QVERIFY(waitForState(WinsockClient::sckConnected));

        // Right after the tick only the green lamp is lit; the receive lamp comes on when the echo
        // is logged.
        m_w->Timer1_Timer();
        QCOMPARE(lamps(), QStringLiteral("0100"));
        QVERIFY(waitForRow(QStringLiteral("Received Data")));
        QCOMPARE(rows(),
                 QStringList({"close ", "Connecting ", "Connected ", "Sending Data", "Connected ",
                              "Completed Data Transmission", "127.0.0.1", "Received Data"}));
        QCOMPARE(peer.received, QByteArray("127.0.0.1")); // the host's text, no line end
        QCOMPARE(m_w->Label3->text(), QStringLiteral("Completed Data Transmission"));
        QCOMPARE(m_w->Label4->text(), QStringLiteral("Connected "));
        QCOMPARE(m_w->Label5->text(), QStringLiteral("Received Data"));
        QCOMPARE(lamps(), QStringLiteral("1100"));
        // The newest row is the one selected row.
        QCoreApplication::processEvents();
        QCOMPARE(m_w->ListLog->selectedItems(), QList<int>{m_w->ListLog->count()});

        // Line ends from the peer become blanks: one arrival, one row.
        peer.sockets.first()->write("two\r\nlines");
        // CR and LF each become one blank, hence the two blanks between the words.
        QVERIFY(waitForRow(QStringLiteral("two  lines")));
        // So do tabs, NULs and line separators.
        const char hostile[] = "a\tb\0c\xe2\x80\xa8"
                               "d";
        peer.sockets.first()->write(QByteArray(hostile, sizeof hostile - 1));
        QVERIFY(waitForRow(QStringLiteral("a b c d")));
        // A huge arrival shows its start: no row longer than 4096 characters.
        peer.sockets.first()->write(QByteArray(100000, 'x'));
        // 100000 bytes can arrive over several reads, so the lengths of all rows of x are summed
        // until at least 4096 have been shown; after that no row may exceed 4096.
        QVERIFY(QTest::qWaitFor(
            [&] {
                int seen = 0;
                for (const QString& r : rows())
                    seen += r.startsWith(QLatin1Char('x')) ? int(r.size()) : 0;
                return seen >= 4096;
            },
            10000));
        for (const QString& r : rows())
            QVERIFY(r.size() <= 4096);
        QVERIFY(boxes().isEmpty());

        m_w->Timer1_Timer(); // every tick sends again
        // received grows with each tick, so two ticks leave the host text twice.
        QVERIFY(QTest::qWaitFor([&] { return peer.received == "127.0.0.1127.0.0.1"; }, 10000));
    }

    void aPeerThatClosesLeavesClosingAtEveryTick() {
        Peer peer(false);
        open();
        connectTo(QStringLiteral("127.0.0.1"), peer.port());
        QVERIFY(waitForState(WinsockClient::sckConnected));
        m_w->Timer1_Timer();
        QCOMPARE(lamps(), QStringLiteral("0100"));
        // The peer must have accepted before it can close its end.
        QVERIFY(QTest::qWaitFor([&] { return !peer.sockets.isEmpty(); }, 10000));
        peer.sockets.first()->close();
        QVERIFY(waitForState(WinsockClient::sckClosing));
        // While the state is closing, each tick adds the same two rows and leaves the lamps alone.
        for (int tick = 0; tick < 2; ++tick) {
            const int before = m_w->ListLog->count();
            m_w->Timer1_Timer();
            QCOMPARE(rows().mid(before),
                     QStringList({"Closing ", "Not currently connected to host"}));
            QCOMPARE(m_w->Label4->text(), QStringLiteral("Closing "));
            QCOMPARE(lamps(), QStringLiteral("0100")); // as the last connected tick left them
        }
        m_w->Cmddisconnect->click();
        QCOMPARE(m_w->Winsock1->state(), 0);
        // Disconnect sets the state back to 0 and logs "close " after the last "Closing ".
        QCOMPARE(rows().mid(rows().size() - 2), QStringList({"Closing ", "close "}));
    }

    void aRefusedPortStaysInErrorUntilDisconnect() {
        open();
        connectTo(QStringLiteral("127.0.0.1"), QString::number(closedPort()));
        QVERIFY(waitForState(WinsockClient::sckError));
        for (int tick = 0; tick < 2; ++tick) {
            const int before = m_w->ListLog->count();
            // With the state in error, each tick logs "Error " and the not-connected row, and only
            // the red lamp is lit.
            m_w->Timer1_Timer();
            QCOMPARE(rows().mid(before),
                     QStringList({"Error ", "Not currently connected to host"}));
            QCOMPARE(lamps(), QStringLiteral("0001"));
        }
        QVERIFY(boxes().isEmpty()); // no message for a refused connection
        // Disconnect stops the timer, clears Label3, sets Label4 to "Close " and puts out every
        // lamp.
        m_w->Cmddisconnect->click();
        QVERIFY(!m_w->Timer1->isActive());
        QCOMPARE(rows().mid(rows().size() - 2), QStringList({"Error ", "close "}));
        QCOMPARE(m_w->Label4->text(), QStringLiteral("Close "));
        QCOMPARE(m_w->Label3->text(), QString());
        QCOMPARE(lamps(), QStringLiteral("0000"));
    }

    void disconnectWhileIdle() {
        open();
        m_w->Cmddisconnect->click();
        // One click while idle logs "close " twice.
        QCOMPARE(rows(), QStringList({"close ", "close "}));
        QVERIFY(boxes().isEmpty());
    }

    void thePortBox_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message"); // "" for none
        // A remotePort of 0 means the port is rejected: the socket stays in state 0 and the log
        // stays empty.
        QTest::addColumn<int>("remotePort");  // 0: no attempt
        QTest::newRow("65535") << "65535"
                               << "" << 65535;
        QTest::newRow("65536") << "65536"
                               << "Error Port number too high ! " << 0;
        QTest::newRow("0") << "0"
                           << "Error : 380 Invalid property value" << 0;
        QTest::newRow("-5") << "-5"
                            << "Error : 380 Invalid property value" << 0;
        QTest::newRow("80.5") << "80.5"
                              << "" << 80;
        QTest::newRow("81.5") << "81.5"
                              << "" << 82;
        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("abc") << "abc"
                             << "Error : 13 Type mismatch" << 0;
        QTest::newRow("-3e12") << "-3000000000000"
                               << "Error : 6 Overflow" << 0;
    }
    void thePortBox() {
        QFETCH(QString, port);
        QFETCH(QString, message);
        QFETCH(int, remotePort);
        open();
        connectTo(QStringLiteral("127.0.0.1"), port);
        if (message.isEmpty())
            QVERIFY(boxes().isEmpty());
        else
            QCOMPARE(boxes(), (QList<std::pair<QString, int>>{{message, kWarning}}));
        if (remotePort == 0) {
            QCOMPARE(m_w->Winsock1->state(), 0);
            QCOMPARE(rows(), QStringList()); // nothing was attempted
        } else {
            QCOMPARE(m_w->Winsock1->remotePort(), remotePort);
            QCOMPARE(rows().first(), QStringLiteral("close "));
        }
        // Disconnect so that a started connection does not outlive the test.
        m_w->Cmddisconnect->click();
    }

    void connectTwiceStartsAfresh() {
        Peer peer(false);
        open();
        connectTo(QStringLiteral("127.0.0.1"), peer.port());
        QVERIFY(waitForState(WinsockClient::sckConnected));
        m_w->Timer1_Timer();
        QVERIFY(m_w->ListLog->count() > 2);
        // A second Connect clears the log back to its two connect rows and opens a new connection;
        // the peer then sees a second socket while the first one leaves the connected state.
        connectTo(QStringLiteral("127.0.0.1"), peer.port());
        QCOMPARE(rows(), QStringList({"close ", "Connecting "}));
        QVERIFY(waitForState(WinsockClient::sckConnected));
        QVERIFY(QTest::qWaitFor([&] { return peer.sockets.size() == 2; }, 10000));
        QVERIFY(QTest::qWaitFor(
            [&] { return peer.sockets.first()->state() != QAbstractSocket::ConnectedState; },
            10000));
        QVERIFY(boxes().isEmpty());
    }

    void failedBrowsesAreReportedInBoxes() {
        QByteArray net = R"({"workstation": {"name": "ADMIN01", "browseFault": "unavailable"},
                             "domains": [{"name": "BRANCH", "reachable": false}],
                             "computers": []})";
        // The network is written to the program folder and then reloaded, so the windows read this
        // workstation, which cannot browse, and the unreachable BRANCH.
        m_fx->folder().writeNetwork(net);
        simnet::reloadNetwork();
        open();
        // Focusing the domain box and then the server box each raise one warning, in that order,
        // and the domain text survives both.
        m_w->ComboDomaine->simulateFocus();
        m_w->ComboDomaine->setText(QStringLiteral("BRANCH"));
        m_w->ComboServer->simulateFocus();
        QCOMPARE(boxes(), (QList<std::pair<QString, int>>{
                              {" Domain unreachable, no sufficient rights \r\n or connectivity "
                               "to reach this domain or server... ",
                               kWarning},
                              {" Domain unreachable or \r\n no sufficient rights or "
                               "connectivity to reach this domain or server... ",
                               kWarning}}));
        QCOMPARE(m_w->ComboDomaine->text(), QStringLiteral("BRANCH"));
    }

    void anEmptyArrivalPutsTheReceiveLampOut() {
        open();
        m_w->Shape1->show();
        // An arrival with no data puts out a receive lamp that was lit and logs no row.
        m_w->Winsock1_DataArrival();
        QCOMPARE(lamps(), QStringLiteral("0000"));
        QCOMPARE(m_w->ListLog->count(), 0);
    }

    void closingWhileConnectedAsksNothing() {
        Peer peer(false);
        open();
        connectTo(QStringLiteral("127.0.0.1"), peer.port());
        QVERIFY(waitForState(WinsockClient::sckConnected));
        // Close while connected asks nothing: the window leaves the form registry at once and is
        // deleted when deferred deletions run, which nulls the guarded pointer.
        m_w->CmdClose->click();
        QVERIFY(!ui::Forms::find<WinsockManagerNow>());
        QVERIFY(boxes().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_w);
    }

    void resizeNeverGivesANegativeList() {
        open();
        m_w->resize(10, 10);
        // A window smaller than its margins clamps the list's size at 0 rather than going
        // negative.
        QCOMPARE(m_w->ListLog->width(), 0);
        QCOMPARE(m_w->ListLog->height(), 0);
    }
};

// Builds the application and runs every private slot, with init and cleanup around each; the moc
// include is needed because the Q_OBJECT class sits in this .cpp.
QTEST_MAIN(TestWinsockManager)
#include "tst_winsockmanager.moc"
