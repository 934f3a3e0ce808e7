// The TCP client behind the socket windows, against a server on 127.0.0.1, and the port rule.
#include "platform/files/PlatformError.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/simnet/Network.h"
#include "platform/tcp/PortRule.h"
#include "platform/tcp/WinsockClient.h"
#include "support/TestProgramFolder.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <functional>

using tcp::WinsockClient;

namespace {

// Returns the number of a PlatformError thrown by call, or 0 when call returns normally; any other
// exception passes through.
qint64 errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlatformError& e) {
        return e.number();
    }
    return 0;
}

// Stands in for the machine's resolver: nothing outside the test network has a name, and no
// lookup leaves the machine.
class NoNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32) override { return std::nullopt; }
    // Counts every question in asked, so a test can show the name was answered without the
    // machine's resolver.
    std::optional<quint32> addressOf(const QString&) override {
        ++asked;
        return std::nullopt;
    }
    // Atomic, so a count made on another thread does not race the test's reads.
    std::atomic<int> asked{0};
};

bool waitForState(const WinsockClient& c, int state) {
    // qWaitFor processes events while it polls, which lets the client's signals and state changes
    // happen; it gives false after 10000 ms.
    return QTest::qWaitFor([&] { return c.state() == state; }, 10000);
}

// A port nothing listens on: one the system just gave out and took back.
quint16 closedPort() {
    // The system picks a free loopback port to listen on; once the server closes, nothing is bound
    // there.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

} // namespace

class TestTcp : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    NoNames m_noNames;
    // Declared after m_noNames, so it is destroyed before the object it installs.
    std::unique_ptr<resolver::ScopedSystemLookup> m_lookup;

private slots:
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->writeNetwork(R"({
            "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
            "domains": [{"name": "LAB"}],
            "computers": [{"name": "LOOPHOST", "domain": "LAB", "address": "127.0.0.1"}]
        })");
        // Reloaded after the file is written so that simnet reads the new network.
        simnet::reloadNetwork();
        m_lookup = std::make_unique<resolver::ScopedSystemLookup>(m_noNames);
    }
    void cleanupTestCase() {
        m_lookup.reset();
        m_folder.reset();
        // Reloaded once the folder is gone, so nothing of the test network stays behind.
        simnet::reloadNetwork();
    }

    void portNumber_data() {
        QTest::addColumn<QString>("text");
        // In portNumber, 6 must come with the description "Overflow" and 13 with "Type mismatch".
        QTest::addColumn<qint64>("error"); // 0: none
        QTest::addColumn<int>("port");
        QTest::newRow("plain") << "80" << qint64(0) << 80;
        QTest::newRow("blanks and sign") << "  +80 " << qint64(0) << 80;
        // A negative number parses without error; the port range is checked in setRemotePort
        // instead.
        QTest::newRow("negative") << "-5" << qint64(0) << -5;
        // Halves round to even: 80.5 gives 80 and 81.5 gives 82.
        QTest::newRow("half to even, down") << "80.5" << qint64(0) << 80;
        QTest::newRow("half to even, up") << "81.5" << qint64(0) << 82;
        QTest::newRow("fraction only") << ".5" << qint64(0) << 0;
        QTest::newRow("trailing point") << "80." << qint64(0) << 80;
        QTest::newRow("largest") << "2147483647" << qint64(0) << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << qint64(0) << int(-2147483647 - 1);
        QTest::newRow("one past") << "2147483648" << qint64(6) << 0;
        // 2147483647.5 rounds to even, giving 2147483648, which no longer fits in qint32, so it
        // overflows.
        QTest::newRow("rounds past") << "2147483647.5" << qint64(6) << 0;
        QTest::newRow("one below") << "-2147483649" << qint64(6) << 0;
        QTest::newRow("empty") << "" << qint64(13) << 0;
        QTest::newRow("letters") << "abc" << qint64(13) << 0;
        QTest::newRow("letter inside") << "8o" << qint64(13) << 0;
        QTest::newRow("exponent") << "1e3" << qint64(13) << 0;
        QTest::newRow("point alone") << "." << qint64(13) << 0;
        QTest::newRow("blank after sign") << "- 5" << qint64(13) << 0;
    }
    void portNumber() {
        QFETCH(QString, text);
        QFETCH(qint64, error);
        QFETCH(int, port);
        qint32 got = 0;
        try {
            got = tcp::portNumber(text);
            // Reached only when nothing was thrown, so the row must expect no error.
            QCOMPARE(qint64(0), error);
            QCOMPARE(got, port);
        } catch (const PlatformError& e) {
            QCOMPARE(e.number(), error);
            QCOMPARE(e.description(), error == 6 ? QString("Overflow") : QString("Type mismatch"));
        }
    }

    void remotePortRange_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("65535") << 65535 << true;
        QTest::newRow("65536") << 65536 << false;
        QTest::newRow("-5") << -5 << false;
    }
    void remotePortRange() {
        QFETCH(int, port);
        QFETCH(bool, accepted);
        WinsockClient c;
        // Setting 80 first lets a refused value show that the old port is kept.
        c.setRemotePort(80);
        const qint64 error = errorOf([&] { c.setRemotePort(port); });
        QCOMPARE(error, accepted ? 0 : tcp::sckInvalidPropertyValue);
        QCOMPARE(c.remotePort(), accepted ? port : 80);
    }

    // Connects, sends text byte for byte, reports the send complete and the data arriving,
    // then keeps "closing" once the peer has gone.
    void talksToAServer() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        WinsockClient c;
        c.setRemoteHost("127.0.0.1");
        c.setRemotePort(server.serverPort());
        QSignalSpy states(&c, &WinsockClient::stateChanged);
        c.Connect();
        // Connect returns before the connection is made, and the first stateChanged signal carries
        // sckConnecting.
        QCOMPARE(c.state(), int(WinsockClient::sckConnecting));
        QVERIFY(waitForState(c, WinsockClient::sckConnected));
        QCOMPARE(states.first().first().toInt(), int(WinsockClient::sckConnecting));
        QVERIFY(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 10000));
        QTcpSocket* peer = server.nextPendingConnection();

        // A second Connect while connected is refused with sckInvalidOp.
        QCOMPARE(errorOf([&] { c.Connect(); }), tcp::sckInvalidOp);
        QSignalSpy complete(&c, &WinsockClient::sendComplete);
        // The two-byte and three-byte characters show that the text is sent as its UTF-8 bytes.
        const QString text = QString::fromUtf8("SRV01 \xc3\xa9t\xc3\xa9 \xe2\x9c\x93");
        c.SendData(text);
        c.SendData(text);
        QVERIFY(QTest::qWaitFor([&] { return complete.count() >= 1; }, 10000));
        QByteArray got;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The bytes may come in pieces, so they are gathered until both copies are in.
                got += peer->readAll();
                return got.size() >= 2 * text.toUtf8().size();
            },
            10000));
        QCOMPARE(got, text.toUtf8() + text.toUtf8());

        QSignalSpy arrival(&c, &WinsockClient::dataArrival);
        peer->write("pong\r\n");
        QVERIFY(QTest::qWaitFor([&] { return arrival.count() > 0; }, 10000));
        QCOMPARE(c.GetData(), QString("pong\r\n"));
        // GetData hands over what has arrived once; the next call finds nothing.
        QCOMPARE(c.GetData(), QString());

        peer->disconnectFromHost();
        QVERIFY(waitForState(c, WinsockClient::sckClosing));
        // One more pass of events shows that the client does not move on from sckClosing by
        // itself.
        QCoreApplication::processEvents();
        QCOMPARE(c.state(), int(WinsockClient::sckClosing)); // kept until Close
        QCOMPARE(errorOf([&] { c.SendData("late"); }), tcp::sckBadState);
        c.Close();
        QCOMPARE(c.state(), int(WinsockClient::sckClosed));
    }

    void refusedConnectionKeepsTheError() {
        WinsockClient c;
        c.setRemoteHost("127.0.0.1");
        c.setRemotePort(closedPort());
        QSignalSpy errors(&c, &WinsockClient::errorOccurred);
        c.Connect();
        QVERIFY(waitForState(c, WinsockClient::sckError));
        QCOMPARE(errors.count(), 1);
        // The error number stays readable after the failure.
        QCOMPARE(c.lastErrorNumber(), qint64(10061));
        QCoreApplication::processEvents();
        QCOMPARE(c.state(), int(WinsockClient::sckError));
        // The next attempt may start from the error state; Close goes back to 0.
        c.Connect();
        QVERIFY(waitForState(c, WinsockClient::sckError));
        c.Close();
        QCOMPARE(c.state(), int(WinsockClient::sckClosed));
        // Once closed, sending is a bad state again, as it is while closing.
        QCOMPARE(errorOf([&] { c.SendData("x"); }), tcp::sckBadState);
    }

    // A name of the test network resolves to 127.0.0.1: resolving, resolved, connecting,
    // connected; the machine's resolver is not asked.
    void nameGoesThroughResolving() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        WinsockClient c;
        c.setRemoteHost("loophost");
        c.setRemotePort(server.serverPort());
        QSignalSpy states(&c, &WinsockClient::stateChanged);
        const int askedBefore = m_noNames.asked;
        c.Connect();
        // A name, unlike an address, makes Connect start in sckResolvingHost.
        QCOMPARE(c.state(), int(WinsockClient::sckResolvingHost));
        QVERIFY(waitForState(c, WinsockClient::sckConnected));
        QList<int> seen;
        for (const auto& s : states)
            seen << s.first().toInt();
        QCOMPARE(seen, (QList<int>{4, 5, 6, 7}));
        // The test network answered, so NoNames was never asked.
        QCOMPARE(int(m_noNames.asked), askedBefore);
    }

    void unknownNameIsAnError() {
        WinsockClient c;
        c.setRemoteHost("no-such-host.invalid");
        c.setRemotePort(80);
        c.Connect();
        // The name is not in the test network and NoNames knows none, so resolving ends in an
        // error.
        QCOMPARE(c.state(), int(WinsockClient::sckResolvingHost));
        QVERIFY(waitForState(c, WinsockClient::sckError));
        QCOMPARE(c.lastErrorNumber(), qint64(11001));
    }

    // Closing while a lookup runs drops it: nothing of the old attempt arrives.
    void closeDropsTheLookup() {
        WinsockClient c;
        c.setRemoteHost("loophost");
        // A closed port, so that even a lookup that slipped through could not reach a connection.
        c.setRemotePort(closedPort());
        c.Connect();
        c.Close();
        // Created after Close, so it counts only signals left over from the dropped attempt.
        QSignalSpy states(&c, &WinsockClient::stateChanged);
        QThreadPool::globalInstance()->waitForDone(10000);
        // waitForDone lets any lookup on the pool finish, and processEvents delivers what it may
        // have queued.
        QCoreApplication::processEvents();
        QCOMPARE(states.count(), 0);
        QCOMPARE(c.state(), int(WinsockClient::sckClosed));
    }
};

// QTEST_MAIN builds an application with an event loop, which the sockets, signals and qWaitFor
// need.
QTEST_MAIN(TestTcp)
#include "tst_tcp.moc"
