/*
 * Tests the ICMP echo layer in three stages: conversion of address text, matching of received
 * packets against the `EchoKey` of one echo, and complete `SendEcho` calls. The matching tests
 * feed hand-built packets to `matchRawPacket`, `matchDatagramPacket` and `matchDatagramError`. The
 * helpers build IPv4 headers and checksummed ICMP messages for them, and store addresses in the
 * byte order `ConvertIPAddressToLong` produces. The live tests either ping loopback or run inside
 * a `NetnsLab` made once by `initTestCase`. That lab has a client namespace and a router
 * namespace, and each test enters the client through `InNamespace` for one scope.
 * `WithoutRawSockets` and a `ping_group_range` sysctl take socket kinds away to check the
 * fallbacks and the IP_GENERAL_FAILURE outcome.
 */
#include "NetnsLab.h"

#include "platform/icmp/IcmpEcho.h"
#include "platform/icmp/IcmpPacket.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace icmp;

Q_DECLARE_METATYPE(icmp::SocketKind)

namespace {

quint32 address(const char* dotted) {
    return quint32(ConvertIPAddressToLong(QString::fromLatin1(dotted)).value_or(0));
}

// An IPv4 packet as a raw socket reads it.
QByteArray ipPacket(quint32 from, quint32 to, const QByteArray& payload, quint8 protocol = 1,
                    quint8 ttl = 64) {
    // This is a 20-byte header without options. 0x45 is version 4 with a header length of five
    // 32-bit words. The total length is big-endian at byte 2, the TTL is at byte 8 and the
    // protocol is at byte 9 (1 for ICMP, 17 for UDP).
    QByteArray h(20, '\0');
    h[0] = char(0x45);
    qToBigEndian<quint16>(quint16(20 + payload.size()), h.data() + 2);
    h[8] = char(ttl);
    h[9] = char(protocol);
    // Addresses are written little-endian because `address()` keeps the first octet in the low
    // byte, so the bytes land in dotted order.
    qToLittleEndian<quint32>(from, h.data() + 12);
    qToLittleEndian<quint32>(to, h.data() + 16);
    return h + payload;
}

QByteArray icmpMessage(quint8 type, quint8 code, quint16 id, quint16 sequence,
                       const QByteArray& data) {
    // The 8-byte ICMP header holds type, code, checksum at bytes 2 and 3, identifier at byte 4 and
    // sequence at byte 6, followed by the data.
    QByteArray m(8, '\0');
    m[0] = char(type);
    m[1] = char(code);
    qToBigEndian<quint16>(id, m.data() + 4);
    qToBigEndian<quint16>(sequence, m.data() + 6);
    m += data;
    // The checksum is computed while its own field is still zero and only then stored. Computing
    // it afterwards would cover the checksum itself.
    qToBigEndian<quint16>(checksum(m), m.data() + 2);
    return m;
}

// An ICMP error quoting a packet (IP header and the start of its payload).
QByteArray icmpError(quint8 type, quint8 code, const QByteArray& quoted) {
    // 28 bytes is the 20-byte IP header plus the first 8 bytes of the quoted ICMP message, enough
    // to carry its identifier and sequence.
    return icmpMessage(type, code, 0, 0, quoted.left(28));
}

int defaultTtl() {
    QFile f(QStringLiteral("/proc/sys/net/ipv4/ip_default_ttl"));
    // Loopback replies carry this kernel default. When the file cannot be opened, 64 is assumed.
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 64;
}

// Exactly 24 bytes, the data size `refusesASmallReplyBuffer` counts with.
const QByteArray scannerData("Echo this string of data");

// The time-out of an echo that is answered: the answer ends the wait, so a long one costs nothing
// and leaves room for a machine too busy to read the answer at once.
constexpr int kAnswered = 30000;

// Takes CAP_NET_RAW out of the calling thread's effective set for the object's life, so this
// root process meets the socket rules of an ordinary user.
class WithoutRawSockets {
public:
    WithoutRawSockets() {
        // If `capget` fails, nothing is lowered and `dropped()` stays false.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // CAP_NET_RAW is below 32, so it lives in the first of the two data words. Only the
        // effective set changes, which lets the destructor raise it again.
        lowered[0].effective &= ~(1u << CAP_NET_RAW);
        m_dropped = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutRawSockets() {
        // Restores the saved sets only when they were lowered, so a failed drop changes nothing
        // either way.
        if (m_dropped) ::syscall(SYS_capset, &m_header, m_saved);
    }
    bool dropped() const { return m_dropped; }

private:
    // Version 3 of the header uses two data structs, one per 32 capability bits. Pid 0 means the
    // calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

} // namespace

class TestIcmp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Destroying the lab here tears it down once, after the last test.
    void cleanupTestCase() { m_lab.reset(); }

    void convertsAddressText_data();
    void convertsAddressText();
    void matchesOnlyThisEchosAnswer_data();
    void matchesOnlyThisEchosAnswer();
    void matchesDatagramAnswers();
    void refusesUnsent_data();
    void refusesUnsent();
    void refusesASmallReplyBuffer();
    void loopbackAnswers_data();
    void loopbackAnswers();
    void namespaceOutcomes_data();
    void namespaceOutcomes();
    void withoutRawSocketsADatagramSocketEchoes();
    void noSocketIsGeneralFailure();

private:
    std::unique_ptr<NetnsLab> m_lab;
};

void TestIcmp::initTestCase() {
    m_lab = std::make_unique<NetnsLab>(QStringLiteral("icmp"));
    // The lab's own problem is checked first. A failed route is then recorded as the lab's problem
    // instead of failing here, so only the tests that call `REQUIRE_NETNS_LAB` are affected.
    m_lab->start();
    // A route back to the client, for a request whose TTL runs out at the router.
    QString why;
    if (m_lab->problem().isEmpty() &&
        !NetnsLab::ip({QStringLiteral("-n"), m_lab->router(), QStringLiteral("route"),
                       QStringLiteral("add"), QStringLiteral("203.0.113.0/24"),
                       QStringLiteral("via"), QStringLiteral("192.0.2.2")},
                      &why))
        m_lab->setProblem(why);
}

void TestIcmp::convertsAddressText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<qint32>("value");
    // The value is the first octet in the low byte: 10 + (1 << 24) = 16777226.
    QTest::newRow("10.0.0.1") << "10.0.0.1" << true << 16777226;
    QTest::newRow("last part 128 or more is negative") << "192.168.1.200" << true << -939415360;
    QTest::newRow("192.168.1.10") << "192.168.1.10" << true << 167880896;
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true << 16777343;
    QTest::newRow("10.0.0.200") << "10.0.0.200" << true << -939524086;
    QTest::newRow("parts count modulo 256") << "256.1.1.1" << true << 16843008;
    // 300 − 256 = 44, so 44 + 256 + 65536 + 16777216 = 16843052.
    QTest::newRow("300 counts as 44") << "300.1.1.1" << true << 16843052;
    QTest::newRow("-1 counts as 255") << "-1.0.0.0" << true << 255;
    QTest::newRow("leading zeros are decimal") << "010.0.0.1" << true << 16777226;
    // Three parts, a name and empty text still convert (`has_value` is true) but give the value 0.
    // The send path then refuses that 0.
    QTest::newRow("three parts give 0") << "1.2.3" << true << 0;
    QTest::newRow("a name gives 0") << "server1" << true << 0;
    QTest::newRow("empty text gives 0") << "" << true << 0;
    QTest::newRow("five parts fail") << "1.2.3.4.5" << false << 0;
    QTest::newRow("empty middle part fails") << "1.2..4" << false << 0;
    QTest::newRow("empty first part fails") << ".1.2.3" << false << 0;
    QTest::newRow("empty last part fails") << "1.2.3." << false << 0;
    QTest::newRow("letters fail") << "a.b.c.d" << false << 0;
    // A part that does not fit in 32 bits fails outright instead of being reduced modulo 256.
    QTest::newRow("beyond 32 bits fails") << "1.2.3.4294967296" << false << 0;
}

void TestIcmp::convertsAddressText() {
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(qint32, value);
    const std::optional<qint32> got = ConvertIPAddressToLong(text);
    QCOMPARE(got.has_value(), converts);
    // The value is only compared for text that converted.
    if (converts) QCOMPARE(*got, value);
}

void TestIcmp::matchesOnlyThisEchosAnswer_data() {
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<quint32>("status");
    QTest::addColumn<quint32>("from");

    const quint32 me = address("127.0.0.1");
    const quint32 dest = address("127.0.9.7");
    const quint32 router = address("192.0.2.1");
    const EchoKey key{dest, 0x1234, 7};
    const QByteArray data("ping");
    // The request is sent with TTL 128 so that it can be told apart from a reply carrying the
    // default TTL of 64.
    const QByteArray request = ipPacket(me, dest, echoRequest(key, data), 1, 128);
    auto reply = [&](quint16 id, quint16 seq, quint32 from) {
        return ipPacket(from, me, icmpMessage(icmpTypeEchoReply, 0, id, seq, data));
    };
    auto error = [&](quint8 type, quint8 code, const QByteArray& quoted) {
        return ipPacket(router, me, icmpError(type, code, quoted));
    };

    QTest::newRow("the reply") << reply(0x1234, 7, dest) << true << IP_SUCCESS << dest;
    // On loopback the socket also reads its own request. That request is an echo, not a reply, so
    // it must not count as an answer.
    QTest::newRow("own request seen on loopback") << request << false << 0u << 0u;
    QTest::newRow("reply to another identifier") << reply(0x1235, 7, dest) << false << 0u << 0u;
    QTest::newRow("reply to another sequence") << reply(0x1234, 8, dest) << false << 0u << 0u;
    QTest::newRow("reply from another address")
        << reply(0x1234, 7, address("127.0.9.8")) << false << 0u << 0u;
    QByteArray damaged = reply(0x1234, 7, dest);
    // Changing the last data byte breaks the checksum while leaving identifier and sequence
    // intact.
    damaged[damaged.size() - 1] = 'X';
    QTest::newRow("damaged reply") << damaged << false << 0u << 0u;
    // 24 bytes is the IP header plus only 4 bytes of ICMP, too short to hold the identifier and
    // sequence.
    QTest::newRow("reply cut short") << reply(0x1234, 7, dest).left(24) << false << 0u << 0u;
    // 0x65 makes the version nibble 6.
    QTest::newRow("not IPv4") << QByteArray(40, char(0x65)) << false << 0u << 0u;

    // Type 3 codes 0 to 3 map to statuses 11002 to 11005, and code 13 maps like code 1. Type 11
    // codes 0 and 1 map to 11013 and 11014. The sender is the router.
    QTest::newRow("net unreachable") << error(3, 0, request) << true << 11002u << router;
    QTest::newRow("host unreachable") << error(3, 1, request) << true << 11003u << router;
    QTest::newRow("protocol unreachable") << error(3, 2, request) << true << 11004u << router;
    QTest::newRow("port unreachable") << error(3, 3, request) << true << 11005u << router;
    QTest::newRow("prohibited counts as host unreachable")
        << error(3, 13, request) << true << 11003u << router;
    QTest::newRow("time exceeded in transit") << error(11, 0, request) << true << 11013u << router;
    QTest::newRow("time exceeded in reassembly")
        << error(11, 1, request) << true << 11014u << router;
    QTest::newRow("redirect answers nothing") << error(5, 1, request) << false << 0u << 0u;
    // An error matches only if the request it quotes has this echo's destination, identifier,
    // sequence and ICMP protocol.
    QTest::newRow("error about another destination")
        << error(3, 1, ipPacket(me, address("127.0.9.9"), echoRequest(key, data))) << false << 0u
        << 0u;
    QTest::newRow("error about another echo")
        << error(3, 1, ipPacket(me, dest, echoRequest({dest, 0x1234, 8}, data))) << false << 0u
        << 0u;
    QTest::newRow("error about a UDP packet")
        << error(3, 3, ipPacket(me, dest, echoRequest(key, data), 17)) << false << 0u << 0u;
    // Quoting the IP header alone leaves no identifier or sequence to compare.
    QTest::newRow("error quoting the IP header only")
        << ipPacket(router, me, icmpError(3, 1, request.left(20))) << false << 0u << 0u;
}

void TestIcmp::matchesOnlyThisEchosAnswer() {
    QFETCH(QByteArray, packet);
    QFETCH(bool, matched);
    QFETCH(quint32, status);
    QFETCH(quint32, from);
    const std::optional<IcmpEchoReply> r =
        matchRawPacket(packet, EchoKey{address("127.0.9.7"), 0x1234, 7});
    QCOMPARE(r.has_value(), matched);
    if (!matched) return;
    QCOMPARE(r->status, status);
    QCOMPARE(r->address, from);
    // Only a successful reply carries the echoed data. For errors the data is empty.
    QCOMPARE(r->data, status == IP_SUCCESS ? QByteArray("ping") : QByteArray());
    // Every matched packet here was built with TTL 64, so the TTL is taken from the answering
    // packet, not from the request.
    QCOMPARE(r->options.ttl, quint8(64));
}

void TestIcmp::matchesDatagramAnswers() {
    const quint32 dest = address("192.0.2.1");
    const EchoKey key{dest, 0x4321, 3};
    const QByteArray reply = icmpMessage(icmpTypeEchoReply, 0, 0x4321, 3, "ping");
    // The message has no IP header, so the sender's address and the TTL are passed alongside it.
    // The reply's TTL is then the 63 given here.
    const auto r = matchDatagramPacket(reply, dest, key, 63, 0);
    QVERIFY(r);
    QCOMPARE(r->data, QByteArray("ping"));
    QCOMPARE(r->options.ttl, quint8(63));
    QVERIFY(!matchDatagramPacket(reply, address("192.0.2.9"), key, 63, 0));
    QVERIFY(!matchDatagramPacket(icmpMessage(icmpTypeEchoReply, 0, 0x4321, 4, "ping"), dest, key,
                                 63, 0));
    // An echo request with the right identifier and sequence is still no answer.
    QVERIFY(
        !matchDatagramPacket(icmpMessage(icmpTypeEcho, 0, 0x4321, 3, "ping"), dest, key, 63, 0));

    const QByteArray quoted = echoRequest(key, "ping");
    // Arguments are type and code, the error's sender, the destination of the quoted request, and
    // the quoted ICMP request. The quoted destination must equal the key's.
    const auto e = matchDatagramError(3, 1, address("192.0.2.1"), dest, quoted, key);
    QVERIFY(e);
    QCOMPARE(e->status, IP_DEST_HOST_UNREACHABLE);
    QVERIFY(!matchDatagramError(3, 1, dest, address("192.0.2.9"), quoted, key));
    QVERIFY(!matchDatagramError(3, 1, dest, dest, echoRequest({dest, 0x4321, 4}, "ping"), key));
}

void TestIcmp::refusesUnsent_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("0.0.0.0") << "0.0.0.0";
    QTest::newRow("broadcast") << "255.255.255.255";
    QTest::newRow("multicast") << "224.0.0.1";
    QTest::newRow("a name converts to 0") << "server1";
    QTest::newRow("five parts do not convert") << "1.2.3.4.5";
    QTest::newRow("letters do not convert") << "a.b.c.d";
}

void TestIcmp::refusesUnsent() {
    QFETCH(QString, text);
    // A time-out this long would show as a hang if anything were sent and waited for.
    const EchoResult r = SendEcho(text, "ping", IpOptionInformation{}, 278, 60000);
    QCOMPARE(r.replies, 0u);
    QCOMPARE(r.reply.status, IP_BAD_DESTINATION);
}

void TestIcmp::refusesASmallReplyBuffer() {
    // A record, the 24 bytes and 8 more must fit; 278 holds them, 59 does not.
    const EchoResult r =
        IcmpSendEcho(address("127.0.0.1"), scannerData, IpOptionInformation{}, 59, 60000);
    QCOMPARE(r.replies, 0u);
    QCOMPARE(r.reply.status, IP_BUF_TOO_SMALL);
}

void TestIcmp::loopbackAnswers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<SocketKind>("kind");
    // The same targets are tried with the automatic choice and with a raw socket. Any address in
    // 127/8 answers on loopback.
    for (const SocketKind kind : {SocketKind::Automatic, SocketKind::Raw}) {
        const char* k = kind == SocketKind::Raw ? "raw" : "automatic";
        QTest::addRow("127.0.0.1 %s", k) << "127.0.0.1" << QByteArray("ping") << kind;
        QTest::addRow("127.0.9.1 %s", k) << "127.0.9.1" << scannerData << kind;
        QTest::addRow("127.0.9.254 %s", k) << "127.0.9.254" << scannerData << kind;
    }
}

void TestIcmp::loopbackAnswers() {
    QFETCH(QString, text);
    QFETCH(QByteArray, data);
    QFETCH(SocketKind, kind);
    const EchoResult r = SendEcho(text, data, IpOptionInformation{}, 278, kAnswered, kind);
    // IP_GENERAL_FAILURE is the outcome when no socket could be opened, so the test skips instead
    // of failing.
    if (r.reply.status == IP_GENERAL_FAILURE)
        QSKIP("this process may open no raw ICMP socket (it needs root or CAP_NET_RAW)");
    QCOMPARE(r.replies, 1u);
    QCOMPARE(r.reply.status, IP_SUCCESS);
    QCOMPARE(dottedAddress(r.reply.address), text);
    QCOMPARE(r.reply.data, data);
    // The kernel answers with its own TTL; a reply carrying our 128 would be our own request.
    QCOMPARE(int(r.reply.options.ttl), defaultTtl());
}

void TestIcmp::namespaceOutcomes_data() {
    QTest::addColumn<SocketKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ttl");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<quint32>("replies");
    QTest::addColumn<quint32>("status");
    QTest::addColumn<QString>("from");
    // The answer is an ICMP error, which the router's kernel may drop (its rate limits): the
    // echo then times out, an outcome the product handles as well.
    QTest::addColumn<bool>("error");
    // Each outcome is checked with both socket kinds. A short time-out on error rows keeps a
    // dropped error cheap, and the blackhole row waits only 200 ms.
    for (const SocketKind kind : {SocketKind::Raw, SocketKind::Datagram}) {
        const char* k = kind == SocketKind::Raw ? "raw" : "datagram";
        QTest::addRow("router answers, %s", k)
            << kind << "192.0.2.1" << 128 << kAnswered << 1u << IP_SUCCESS << "192.0.2.1" << false;
        QTest::addRow("own loopback, %s", k)
            << kind << "127.0.0.1" << 128 << kAnswered << 1u << IP_SUCCESS << "127.0.0.1" << false;
        QTest::addRow("unreachable route, %s", k)
            << kind << "198.51.100.5" << 128 << 2000 << 1u << IP_DEST_HOST_UNREACHABLE
            << "192.0.2.1" << true;
        // The router's kernel sends at most five routing errors in a burst to one client, so
        // the datagram socket, which reads them all the same way, tries one.
        if (kind == SocketKind::Raw) {
            QTest::addRow("prohibit route, %s", k)
                << kind << "198.51.100.70" << 128 << 2000 << 1u << IP_DEST_HOST_UNREACHABLE
                << "192.0.2.1" << true;
            QTest::addRow("no route at the router, %s", k)
                << kind << "198.51.100.200" << 128 << 2000 << 1u << IP_DEST_NET_UNREACHABLE
                << "192.0.2.1" << true;
        }
        // TTL 1 expires at the router. The error can only return to the client because of the
        // route that `initTestCase` adds.
        QTest::addRow("TTL runs out at the router, %s", k)
            << kind << "203.0.113.5" << 1 << 2000 << 1u << IP_TTL_EXPIRED_TRANSIT << "192.0.2.1"
            << true;
        QTest::addRow("blackhole stays silent, %s", k)
            << kind << "198.51.100.130" << 128 << 200 << 0u << IP_REQ_TIMED_OUT << "0.0.0.0"
            << false;
    }
}

void TestIcmp::namespaceOutcomes() {
    QFETCH(SocketKind, kind);
    QFETCH(QString, text);
    QFETCH(int, ttl);
    QFETCH(int, timeout);
    QFETCH(quint32, replies);
    QFETCH(quint32, status);
    QFETCH(QString, from);
    QFETCH(bool, error);
    REQUIRE_NETNS_LAB(*m_lab);
    // The client namespace is entered for the life of `inside` and left when the function returns.
    InNamespace inside(m_lab->client());
    QVERIFY(inside.entered());
    IpOptionInformation options;
    options.ttl = quint8(ttl);
    const EchoResult r = SendEcho(text, scannerData, options, 278, timeout, kind);
    // Only error rows may turn into a time-out. A success row that times out still fails the
    // comparisons below.
    if (error && r.reply.status == IP_REQ_TIMED_OUT) {
        // The error was dropped: an echo that timed out, in every field.
        replies = 0;
        status = IP_REQ_TIMED_OUT;
        from = QStringLiteral("0.0.0.0");
    }
    QCOMPARE(r.reply.status, status);
    QCOMPARE(r.replies, replies);
    QCOMPARE(dottedAddress(r.reply.address), from);
    // Only a successful echo returns the sent data, so any error or time-out must leave the data
    // empty.
    QCOMPARE(r.reply.data, status == IP_SUCCESS ? scannerData : QByteArray());
}

void TestIcmp::withoutRawSocketsADatagramSocketEchoes() {
    REQUIRE_NETNS_LAB(*m_lab);
    InNamespace inside(m_lab->client());
    QVERIFY(inside.entered());
    // From here to the end of the function, this thread lacks CAP_NET_RAW even though the process
    // runs as root.
    WithoutRawSockets ordinaryUser;
    QVERIFY(ordinaryUser.dropped());
    // An explicitly raw echo now fails to get a socket.
    QCOMPARE(SendEcho(QStringLiteral("192.0.2.1"), "ping", IpOptionInformation{}, 278, kAnswered,
                      SocketKind::Raw)
                 .reply.status,
             IP_GENERAL_FAILURE);
    // Without a kind, the echo must still reach the router and succeed.
    const EchoResult r =
        SendEcho(QStringLiteral("192.0.2.1"), "ping", IpOptionInformation{}, 278, kAnswered);
    QCOMPARE(r.reply.status, IP_SUCCESS);
    QCOMPARE(r.replies, 1u);
    QCOMPARE(r.reply.data, QByteArray("ping"));
}

void TestIcmp::noSocketIsGeneralFailure() {
    REQUIRE_NETNS_LAB(*m_lab);
    const QString key = QStringLiteral("net/ipv4/ping_group_range");
    // A range whose low end is above its high end lets no group open a ping socket, so the
    // datagram echo has no socket at all.
    QVERIFY(m_lab->writeSysctl(m_lab->client(), key, QStringLiteral("1 0")));
    EchoResult r;
    {
        // The block leaves the namespace before the sysctl is restored.
        InNamespace inside(m_lab->client());
        QVERIFY(inside.entered());
        r = SendEcho(QStringLiteral("127.0.0.1"), "ping", IpOptionInformation{}, 278, 2000,
                     SocketKind::Datagram);
    }
    // The sysctl is restored before any comparison, so a failing comparison cannot leave datagram
    // sockets disabled for the following tests.
    QVERIFY(m_lab->writeSysctl(m_lab->client(), key, QStringLiteral("0 2147483647")));
    QCOMPARE(r.replies, 0u);
    QCOMPARE(r.reply.status, IP_GENERAL_FAILURE);
}

QTEST_GUILESS_MAIN(TestIcmp)
#include "tst_icmp.moc"
