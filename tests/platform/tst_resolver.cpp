#include "NetnsLab.h"

#include "platform/resolver/AddressText.h"
#include "platform/resolver/NameBatch.h"
#include "platform/resolver/Resolver.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/resolver/TurnBeside.h"
#include "platform/simnet/Network.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <dlfcn.h>
#include <pthread.h>

using namespace resolver;

namespace {

// Threads the system refuses to start from now on, as at a process or memory limit.
std::atomic<int> g_refusedThreads{0};

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    for (int left = g_refusedThreads.load(); left > 0;) {
        if (g_refusedThreads.compare_exchange_weak(left, left - 1)) return EAGAIN;
    }
    return real(thread, attr, start, arg);
}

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

// A resolver that may be asked from several threads; counts what each address was asked. An
// address in `temporary` fails for now (a name server that did not answer) as many times as
// it says, then answers as the others do. `gated`, when set, holds every lookup until the gate
// opens; held() tells how many wait there now.
class CountingLookup final : public SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override { return answerOf(address).name; }
    NameAnswer answerOf(quint32 address) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++asks[address];
        waitAtTheGate(lock);
        if (temporary.value(address) > 0) {
            --temporary[address];
            return {std::nullopt, true};
        }
        if (names.contains(address)) return {names.value(address), false};
        return {std::nullopt, false};
    }
    std::optional<quint32> addressOf(const QString& name) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        waitAtTheGate(lock);
        if (addresses.contains(name)) return addresses.value(name);
        return std::nullopt;
    }
    int held() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_held;
    }
    int asked(quint32 address) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return asks.value(address);
    }
    int askedInAll() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (int a : std::as_const(asks))
            n += a;
        return n;
    }
    void openGate() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            gated = false;
        }
        m_opened.notify_all();
    }

    QHash<quint32, QString> names;
    QHash<quint32, int> temporary;
    QHash<QString, quint32> addresses;
    QHash<quint32, int> asks;
    bool gated = false;

private:
    void waitAtTheGate(std::unique_lock<std::mutex>& lock) {
        if (!gated) return;
        ++m_held;
        // Bounded: a caller that never opens the gate fails its test instead of hanging.
        m_opened.wait_for(lock, std::chrono::seconds(30), [this] { return !gated; });
        --m_held;
    }

    std::mutex m_mutex;
    std::condition_variable m_opened;
    int m_held = 0;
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
    void demoNetworkNamesEveryComputer();
    void batchAsksEachAddressOnce();
    void batchTurnsWhileItWaits();
    void lookupBesideTurns_data();
    void lookupBesideTurns();
    void noThreadToAskOn_data();
    void noThreadToAskOn();
    void temporaryFailuresAreNotKept_data();
    void temporaryFailuresAreNotKept();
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

// Asked ahead for many addresses at once (some twice), the resolver behind is asked once per
// address, and while the batch lives every answer is the one it gave, a temporary failure
// included. After it, names and definite "no such name" answers are kept; a temporary
// failure is asked again. The simulated network's addresses are never asked ahead.
void TestResolver::batchAsksEachAddressOnce() {
    CountingLookup inner;
    const quint32 named = value("127.0.10.70");
    const quint32 silent = value("127.0.10.71");
    inner.names.insert(named, QStringLiteral("pc70.lab.example"));
    inner.names.insert(silent, QStringLiteral("pc71.lab.example"));
    inner.temporary.insert(silent, 1);
    CachedLookup kept(inner);
    ScopedSystemLookup swap(kept);

    QList<quint32> many{named, named, silent, value("127.0.10.1")};
    for (int i = 1; i <= 200; ++i)
        many << value(QStringLiteral("127.0.11.") + QString::number(i));
    {
        NameBatch batch;
        QVERIFY(batch.ask(many, [] { return true; }));
        QCOMPARE(inner.asks.size(), 202);
        for (int asks : std::as_const(inner.asks))
            QCOMPARE(asks, 1);
        QCOMPARE(inner.asked(value("127.0.10.1")), 0);

        QCOMPARE(hostNameOf(named), std::optional<QString>(QStringLiteral("pc70.lab.example")));
        QCOMPARE(hostNameOf(silent), std::optional<QString>());
        QCOMPARE(hostNameOf(value("127.0.11.5")), std::optional<QString>());
        QCOMPARE(hostNameOf(value("127.0.10.1")),
                 std::optional<QString>(QStringLiteral("srv01.lab.example")));
        QVERIFY(batch.ask(many, [] { return true; }));
        QCOMPARE(inner.askedInAll(), 202);
    }
    QCOMPARE(hostNameOf(named), std::optional<QString>(QStringLiteral("pc70.lab.example")));
    QCOMPARE(hostNameOf(value("127.0.11.5")), std::optional<QString>());
    QCOMPARE(inner.askedInAll(), 202);
    QCOMPARE(hostNameOf(silent), std::optional<QString>(QStringLiteral("pc71.lab.example")));
    QCOMPARE(inner.asked(silent), 2);

    kept.forget();
    QCOMPARE(hostNameOf(named), std::optional<QString>(QStringLiteral("pc70.lab.example")));
    QCOMPARE(inner.asked(named), 2);
}

// While the name server holds every lookup the caller's thread keeps turning. A turn that says
// stop asks no further address, yet the turns go on until the lookups under way come back: the
// turn says stop once a lookup is held, and only a later turn, with that lookup still held,
// opens the gate.
void TestResolver::batchTurnsWhileItWaits() {
    CountingLookup inner;
    inner.gated = true;
    ScopedSystemLookup swap(inner);
    QList<quint32> many;
    for (int i = 1; i <= 200; ++i)
        many << value(QStringLiteral("127.0.11.") + QString::number(i));
    bool stopped = false;
    bool turnedAfterTheStop = false; // while a lookup was held
    NameBatch batch;
    const bool whole = batch.ask(many, [&] {
        if (!stopped) {
            stopped = inner.held() > 0;
            return !stopped;
        }
        if (!turnedAfterTheStop && inner.held() > 0) {
            turnedAfterTheStop = true;
            inner.openGate();
        }
        return false;
    });
    QVERIFY(!whole);
    QVERIFY(stopped);
    QVERIFY(turnedAfterTheStop);
    const int asked = inner.askedInAll();
    QVERIFY2(asked <= NameBatch::kParallel, qPrintable(QString::number(asked)));
}

void TestResolver::lookupBesideTurns_data() {
    QTest::addColumn<bool>("forward"); // the address of a name, else the name of an address
    QTest::newRow("name of an address") << false;
    QTest::newRow("address of a name") << true;
}

// A lookup the name server holds is waited for on a thread of its own: the caller's turns go on
// while it is held (a turn that finds it held lets it go here) and the answer is the lookup's.
// What the simulated network answers comes without a turn.
void TestResolver::lookupBesideTurns() {
    QFETCH(bool, forward);
    CountingLookup inner;
    const quint32 address = value("127.0.10.80");
    const QString name = QStringLiteral("pc80.lab.example");
    inner.names.insert(address, name);
    inner.addresses.insert(name, address);
    inner.gated = true;
    ScopedSystemLookup swap(inner);
    int turns = 0;
    bool turnedWhileHeld = false;
    const auto turn = [&] {
        ++turns;
        if (turnedWhileHeld || inner.held() == 0) return;
        turnedWhileHeld = true;
        inner.openGate();
    };
    if (forward) {
        QCOMPARE(hostAddressOf(name, turn), std::optional<quint32>(address));
    } else {
        QCOMPARE(hostNameOf(address, turn), std::optional<QString>(name));
        QCOMPARE(inner.asked(address), 1);
    }
    QVERIFY(turnedWhileHeld);

    inner.gated = true;
    turns = 0;
    if (forward)
        QCOMPARE(hostAddressOf(QStringLiteral("SRV02"), turn),
                 std::optional<quint32>(value("127.0.10.2")));
    else
        QCOMPARE(hostNameOf(value("127.0.10.1"), turn),
                 std::optional<QString>(QStringLiteral("srv01.lab.example")));
    QCOMPARE(turns, 0);
}

void TestResolver::noThreadToAskOn_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("name of an address") << "name";
    QTest::newRow("address of a name") << "address";
    QTest::newRow("a batch") << "batch";
}

// When the system starts no thread to ask on, the lookup is asked on the caller's thread and
// answers, where it used to leave the caller turning for ever.
void TestResolver::noThreadToAskOn() {
    QFETCH(QString, how);
    CountingLookup inner;
    const QList<quint32> addresses{value("127.0.10.81"), value("127.0.10.82")};
    const QString name = QStringLiteral("pc81.lab.example");
    inner.names.insert(addresses[0], name);
    inner.addresses.insert(name, addresses[0]);
    ScopedSystemLookup swap(inner);
    int turns = 0;
    const auto turn = [&] { ++turns; };
    endParkedThreads();
    g_refusedThreads = 1;
    if (how == QLatin1String("name")) {
        QCOMPARE(hostNameOf(addresses[0], turn), std::optional<QString>(name));
    } else if (how == QLatin1String("address")) {
        QCOMPARE(hostAddressOf(name, turn), std::optional<quint32>(addresses[0]));
    } else {
        NameBatch batch;
        QVERIFY(batch.ask(addresses, [&] { return ++turns > 0; }));
        QCOMPARE(inner.asked(addresses[0]), 1);
        QCOMPARE(inner.asked(addresses[1]), 1);
        QCOMPARE(hostNameOf(addresses[0], turn), std::optional<QString>(name));
        QCOMPARE(inner.asked(addresses[0]), 1); // the batch's answer
    }
    QCOMPARE(g_refusedThreads.load(), 0);
    g_refusedThreads = 0;
}

void TestResolver::temporaryFailuresAreNotKept_data() {
    QTest::addColumn<QString>("first");  // what the name server says first
    QTest::addColumn<QString>("second"); // what a later lookup of the address gives
    QTest::addColumn<int>("asks");
    QTest::newRow("a name is kept") << "pc.example"
                                    << "pc.example" << 1;
    QTest::newRow("no such name is kept") << ""
                                          << "" << 1;
    QTest::newRow("a temporary failure is asked again") << "(temporary)"
                                                        << "renamed.example" << 2;
}

// Through the machine's cache: a name server that failed for a moment does not hide a name
// from the next lookup.
void TestResolver::temporaryFailuresAreNotKept() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, asks);
    CountingLookup inner;
    const quint32 address = value("127.0.10.80");
    if (first == QLatin1String("(temporary)")) {
        inner.temporary.insert(address, 1);
    } else if (!first.isEmpty()) {
        inner.names.insert(address, first);
    }
    CachedLookup kept(inner);
    ScopedSystemLookup swap(kept);
    const std::optional<QString> firstAnswer = hostNameOf(address);
    QCOMPARE(firstAnswer.has_value(), !first.isEmpty() && first != QLatin1String("(temporary)"));
    // The name server knows another name by now: only a lookup that was not kept shows it.
    inner.names.insert(address, QStringLiteral("renamed.example"));
    QCOMPARE(hostNameOf(address).value_or(QString()), second);
    QCOMPARE(inner.asked(address), asks);
}

void TestResolver::namesOnlyPlainAddressText() {
    QCOMPARE(hostNameOf(QStringLiteral("127.0.10.2")),
             std::optional<QString>(QStringLiteral("SRV02")));
    QCOMPARE(hostNameOf(QStringLiteral("127.0.10")), std::nullopt);
    QCOMPARE(hostNameOf(QStringLiteral("SRV02")), std::nullopt);
    QVERIFY(m_fake->asked.isEmpty());
}

// A range run over the demo network names every computer by its reverse name, all alike: none
// falls back to its computer name in capitals beside the others in lower case.
void TestResolver::demoNetworkNamesEveryComputer() {
    QFile demo(sourceProgramDir() + QStringLiteral("/network.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    simnet::loadNetwork(demo.readAll());
    QStringList names;
    QStringList expected;
    for (const auto& c : simnet::network().computers()) {
        expected << c->name().toLower();
        names << hostNameOf(c->info().address).value_or(QString()).section(QLatin1Char('.'), 0, 0);
    }
    simnet::loadNetwork(network);
    QVERIFY(expected.size() >= 7);
    QCOMPARE(names, expected);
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
