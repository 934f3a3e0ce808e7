#include "NetnsLab.h"

#include "platform/resolver/AddressText.h"
#include "platform/resolver/Resolver.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/simnet/Network.h"

#include <QHash>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <mutex>

using namespace resolver;

namespace {

quint32 value(const QString& dotted) {
    return quint32(IPAddressToNumber(dotted));
}

// The machine's resolver as a test double: its own small tables, and a record of what it was
// asked.
class FakeLookup final : public SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override {
        asked.append(QStringLiteral("name ") + QString::number(address));
        if (names.contains(address)) return names.value(address);
        return std::nullopt;
    }
    std::optional<quint32> addressOf(const QString& name) override {
        asked.append(QStringLiteral("address ") + name);
        if (addresses.contains(name)) return addresses.value(name);
        return std::nullopt;
    }

    QHash<quint32, QString> names;
    QHash<QString, quint32> addresses;
    QStringList asked;
};

// A resolver that may be asked from several threads; counts what each address was asked.
class CountingLookup final : public SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++asks[address];
        if (names.contains(address)) return names.value(address);
        return std::nullopt;
    }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
    int asked(quint32 address) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return asks.value(address);
    }

    QHash<quint32, QString> names;
    QHash<quint32, int> asks;

private:
    std::mutex m_mutex;
};

const QByteArray network = R"({
  "workstation": { "name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin" },
  "domains": [ { "name": "LAB" } ],
  "computers": [
    { "name": "SRV01", "domain": "LAB", "address": "127.0.10.1" },
    { "name": "SRV02", "domain": "LAB", "address": "127.0.10.2" },
    { "name": "NOADDR", "domain": "LAB" }
  ],
  "reverse": { "127.0.10.1": "srv01.lab.example", "127.0.10.9": "ghost.lab.example" }
})";

} // namespace

class TestResolver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_lab.reset(); }
    void init() {
        m_fake = std::make_unique<FakeLookup>();
        m_fake->names.insert(value("127.0.10.50"), QStringLiteral("sys50.example"));
        m_fake->names.insert(value("127.0.10.1"), QStringLiteral("wrong.example"));
        m_fake->addresses.insert(QStringLiteral("elsewhere.example"), value("127.0.10.60"));
        m_fake->addresses.insert(QStringLiteral("NOADDR"), value("127.0.10.61"));
        m_swap = std::make_unique<ScopedSystemLookup>(*m_fake);
    }
    void cleanup() {
        m_swap.reset();
        m_fake.reset();
    }

    void validatesAddressText_data();
    void validatesAddressText();
    void numbersAddressText_data();
    void numbersAddressText();
    void namesAddresses_data();
    void namesAddresses();
    void addressesNames_data();
    void addressesNames();
    void namesOnlyPlainAddressText();
    void keptNamesAskEachAddressOnce();
    void systemHalfInANamespace_data();
    void systemHalfInANamespace();

private:
    std::unique_ptr<FakeLookup> m_fake;
    std::unique_ptr<ScopedSystemLookup> m_swap;
    std::unique_ptr<NetnsLab> m_lab;
};

void TestResolver::initTestCase() {
    simnet::loadNetwork(network);
    // The machine's resolver runs inside a namespace whose hosts, resolv.conf and
    // nsswitch.conf are the test's: nothing is asked of a name server.
    m_lab = std::make_unique<NetnsLab>(QStringLiteral("resolver"));
    m_lab->start();
    if (m_lab->problem().isEmpty() &&
        (!m_lab->writeEtcFile(m_lab->client(), QStringLiteral("hosts"),
                              "127.0.0.1 localhost\n192.0.2.1 gateway.lab.test gateway\n") ||
         !m_lab->writeEtcFile(m_lab->client(), QStringLiteral("resolv.conf"),
                              "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n") ||
         // Hosts from the file only: a name it lacks is "not found", the answer on which a
         // resolver asked for no name falls back to the address text.
         !m_lab->writeEtcFile(m_lab->client(), QStringLiteral("nsswitch.conf"), "hosts: files\n")))
        m_lab->setProblem(QStringLiteral("the namespace's /etc/netns files cannot be written"));
}

void TestResolver::validatesAddressText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    for (const char* ok : {"10.0.0.1", "0.0.0.0", "255.255.255.254", "192.168.1.1", "192.168.01.1",
                           "010.0.0.1", "0255.255.255.255"})
        QTest::newRow(ok) << ok << true;
    for (const char* bad : {"255.255.255.255", "10.0.0.01", "192.168.1.01", "10.0.0.256",
                            "256.0.0.1", "1.2.3.256", "10..0.1", "10.0.0", "10.0.0.1.5", "1.2.3.4.",
                            "a.b.c.d", "", "10.0.0.1 ", "1.2.3. 4", "-1.0.0.1"})
        QTest::newRow(*bad ? bad : "empty") << bad << false;
}

void TestResolver::validatesAddressText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidIPAddress(text), valid);
}

void TestResolver::numbersAddressText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("number");
    QTest::newRow("1.2.3.4") << "1.2.3.4" << 67305985;
    QTest::newRow("192.168.1.10") << "192.168.1.10" << 167880896;
    QTest::newRow("127.0.0.1") << "127.0.0.1" << 16777343;
    QTest::newRow("10.0.0.200") << "10.0.0.200" << -939524086;
    QTest::newRow("192.168.1.200") << "192.168.1.200" << -939415360;
    QTest::newRow("255.255.255.254") << "255.255.255.254" << -16777217;
    QTest::newRow("0.0.0.0") << "0.0.0.0" << 0;
    QTest::newRow("leading zeros") << "010.0.0.1" << 16777226;
}

void TestResolver::numbersAddressText() {
    QFETCH(QString, text);
    QFETCH(qint32, number);
    QCOMPARE(IPAddressToNumber(text), number);
}

void TestResolver::namesAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name"); // empty: the lookup fails
    QTest::addColumn<QStringList>("asked");
    const QStringList none;
    QTest::newRow("reverse map before the computer's name") << "127.0.10.1"
                                                            << "srv01.lab.example" << none;
    QTest::newRow("computer without a reverse name") << "127.0.10.2"
                                                     << "SRV02" << none;
    QTest::newRow("reverse map without a computer") << "127.0.10.9"
                                                    << "ghost.lab.example" << none;
    QTest::newRow("outside the network: the system")
        << "127.0.10.50"
        << "sys50.example"
        << QStringList{QStringLiteral("name ") + QString::number(value("127.0.10.50"))};
    QTest::newRow("nobody knows it")
        << "127.0.10.51"
        << "" << QStringList{QStringLiteral("name ") + QString::number(value("127.0.10.51"))};
}

void TestResolver::namesAddresses() {
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QStringList, asked);
    const std::optional<QString> got = hostNameOf(value(address));
    QCOMPARE(got.value_or(QString()), name);
    QCOMPARE(got.has_value(), !name.isEmpty());
    QCOMPARE(m_fake->asked, asked);
}

void TestResolver::addressesNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address"); // empty: the lookup fails
    QTest::addColumn<bool>("systemAsked");
    QTest::newRow("computer name") << "SRV02"
                                   << "127.0.10.2" << false;
    QTest::newRow("computer name in another case") << "srv02"
                                                   << "127.0.10.2" << false;
    QTest::newRow("reverse name") << "SRV01.lab.example"
                                  << "127.0.10.1" << false;
    QTest::newRow("computer without an address: the system") << "NOADDR"
                                                             << "127.0.10.61" << true;
    QTest::newRow("outside the network: the system") << "elsewhere.example"
                                                     << "127.0.10.60" << true;
    QTest::newRow("nobody knows it") << "nowhere.example"
                                     << "" << true;
    QTest::newRow("empty name") << ""
                                << "" << false;
}

void TestResolver::addressesNames() {
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(bool, systemAsked);
    const std::optional<quint32> got = hostAddressOf(name);
    QCOMPARE(got.has_value(), !address.isEmpty());
    if (got) QCOMPARE(*got, value(address));
    QCOMPARE(!m_fake->asked.isEmpty(), systemAsked);
}

// Names found and names not found are kept: asked ahead for many addresses at once (and some
// twice), or one by one, the resolver behind is asked once per address and every answer is
// the one it gave. The simulated network's addresses are never asked ahead.
void TestResolver::keptNamesAskEachAddressOnce() {
    CountingLookup inner;
    const quint32 named = value("127.0.10.70");
    inner.names.insert(named, QStringLiteral("pc70.lab.example"));
    CachedLookup kept(inner);
    ScopedSystemLookup swap(kept);

    QList<quint32> many{named, named, value("127.0.10.1")};
    for (int i = 1; i <= 200; ++i)
        many << value(QStringLiteral("127.0.11.") + QString::number(i));
    prefetchHostNames(many);
    QCOMPARE(inner.asks.size(), 201);
    for (int asks : std::as_const(inner.asks))
        QCOMPARE(asks, 1);
    QCOMPARE(inner.asked(value("127.0.10.1")), 0);

    QCOMPARE(hostNameOf(named), std::optional<QString>(QStringLiteral("pc70.lab.example")));
    QCOMPARE(hostNameOf(value("127.0.11.5")), std::optional<QString>());
    QCOMPARE(hostNameOf(value("127.0.10.1")),
             std::optional<QString>(QStringLiteral("srv01.lab.example")));
    const quint32 later = value("127.0.12.9");
    QCOMPARE(hostNameOf(later), std::optional<QString>());
    QCOMPARE(hostNameOf(later), std::optional<QString>());
    QCOMPARE(inner.asked(later), 1);
    QCOMPARE(inner.asked(named), 1);
    QCOMPARE(inner.asked(value("127.0.11.5")), 1);

    kept.forget();
    QCOMPARE(hostNameOf(named), std::optional<QString>(QStringLiteral("pc70.lab.example")));
    QCOMPARE(inner.asked(named), 2);
}

void TestResolver::namesOnlyPlainAddressText() {
    QCOMPARE(hostNameOf(QStringLiteral("127.0.10.2")),
             std::optional<QString>(QStringLiteral("SRV02")));
    QCOMPARE(hostNameOf(QStringLiteral("127.0.10")), std::nullopt);
    QCOMPARE(hostNameOf(QStringLiteral("SRV02")), std::nullopt);
    QVERIFY(m_fake->asked.isEmpty());
}

void TestResolver::systemHalfInANamespace_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer"); // empty: the lookup fails
    QTest::newRow("name from hosts") << "name"
                                     << "192.0.2.1"
                                     << "gateway.lab.test";
    QTest::newRow("address without a name fails, never its text") << "name"
                                                                  << "192.0.2.99"
                                                                  << "";
    QTest::newRow("address from hosts") << "address"
                                        << "gateway.lab.test"
                                        << "192.0.2.1";
    QTest::newRow("unknown name fails") << "address"
                                        << "nosuch.lab.test"
                                        << "";
}

void TestResolver::systemHalfInANamespace() {
    QFETCH(QString, kind);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    REQUIRE_NETNS_LAB(*m_lab);
    QProcess probe;
    probe.start(QStringLiteral("ip"),
                {QStringLiteral("netns"), QStringLiteral("exec"), m_lab->client(),
                 QStringLiteral(VASTELIN_RESOLVER_PROBE), kind, question});
    QVERIFY(probe.waitForFinished(60000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    QCOMPARE(out, answer);
    QCOMPARE(probe.exitCode(), answer.isEmpty() ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestResolver)
#include "tst_resolver.moc"
