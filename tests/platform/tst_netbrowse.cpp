/*
 * Tests the enumeration of browse records against the network that `PlatformFixture` provides. The
 * fixture is built once, and `fresh()` resets it before each test. `EnumNetServers` fills a name
 * list and returns the count on success. On failure it returns `std::nullopt`, leaves the caller's
 * list as it was, and reports why through an optional status pointer. `EnumNetServers101` returns
 * whole records instead of names.
 */
#include "PlatformFixture.h"

#include "platform/netbrowse/NetServerEnum.h"

#include <QtTest>

using namespace NetServerEnum;

class TestNetBrowse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<PlatformFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->fresh(); }

    void listsDomainsInFileOrder() {
        QStringList names;
        // Preset to 99 so the comparison proves that a successful call writes the status.
        quint32 status = 99;
        const auto count = EnumNetServers(QString(), names, SV_TYPE_DOMAIN_ENUM, &status);
        QCOMPARE(count, std::optional<qint32>(4));
        QCOMPARE(names, QStringList({"LAB", "EMPTY", "BRANCH", "BIG"}));
        QCOMPARE(status, NERR_Success);
    }

    void listsServersOfADomain_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<qint32>("mask");
        QTest::addColumn<QStringList>("expected");
        // An empty domain falls back to the primary domain, LAB. A mask matches a computer that
        // has any of the mask's bits, so the two-type mask yields SRV01 and SRV02.
        const QStringList lab{"ADMIN01", "SRV01", "SRV02", "OLD01"};
        QTest::newRow("all types, in file order") << "LAB" << SV_TYPE_ALL << lab;
        QTest::newRow("domain in any case") << "lab" << SV_TYPE_ALL << lab;
        QTest::newRow("empty domain is the primary one") << "" << SV_TYPE_ALL << lab;
        QTest::newRow("servers only") << "LAB" << SV_TYPE_SERVER << QStringList{"SRV01", "SRV02"};
        QTest::newRow("print servers") << "LAB" << SV_TYPE_PRINTQ_SERVER << QStringList{"SRV02"};
        QTest::newRow("either of two types") << "LAB" << (SV_TYPE_PRINTQ_SERVER | SV_TYPE_SERVER_NT)
                                             << QStringList{"SRV01", "SRV02"};
        QTest::newRow("a domain without computers") << "EMPTY" << SV_TYPE_ALL << QStringList{};
    }

    void listsServersOfADomain() {
        QFETCH(QString, domain);
        QFETCH(qint32, mask);
        QFETCH(QStringList, expected);
        // The "stale" entry must be replaced by the result, not kept in front of it.
        QStringList names{"stale"};
        const auto count = EnumNetServers(domain, names, mask);
        QVERIFY(count.has_value());
        QCOMPARE(*count, qint32(expected.size()));
        QCOMPARE(names, expected);
    }

    void failureLeavesNamesUntouched_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<quint32>("status");
        QTest::newRow("unreachable") << "BRANCH" << ERROR_NO_BROWSER_SERVERS_FOUND;
        QTest::newRow("unknown") << "NOWHERE" << ERROR_NO_BROWSER_SERVERS_FOUND;
        // BIG fails with ERROR_MORE_DATA and returns no partial list, so `names` keeps "kept".
        QTest::newRow("more data is no partial list") << "BIG" << ERROR_MORE_DATA;
    }

    void failureLeavesNamesUntouched() {
        QFETCH(QString, domain);
        QFETCH(quint32, status);
        QStringList names{"kept"};
        quint32 got = 0;
        QCOMPARE(EnumNetServers(domain, names, SV_TYPE_ALL, &got), std::nullopt);
        QCOMPARE(names, QStringList{"kept"});
        QCOMPARE(got, status);
    }

    void domainEnumerationCanFail() {
        QByteArray json = PlatformFixture::fixtureNetwork();
        // The search text must match the fixture's JSON exactly, escaped backslash included.
        // Otherwise nothing is injected and no fault is set.
        json.replace("\"logon\": \"LAB\\\\admin\"",
                     "\"logon\": \"LAB\\\\admin\", \"browseFault\": \"moreData\"");
        simnet::loadNetwork(json);
        QStringList names{"kept"};
        QCOMPARE(EnumNetServers(QString(), names, SV_TYPE_DOMAIN_ENUM), std::nullopt);
        QCOMPARE(names, QStringList{"kept"});
    }

    void level101CarriesTheBrowseRecord() {
        // Of LAB's computers only SRV01 carries SV_TYPE_SERVER_NT, and its record also holds
        // platform, version, comment and every type bit.
        const auto servers = EnumNetServers101(QStringLiteral("LAB"), SV_TYPE_SERVER_NT);
        QVERIFY(servers.has_value());
        QCOMPARE(servers->size(), 1);
        const ServerInfo101& s = servers->first();
        QCOMPARE(s.name, QStringLiteral("SRV01"));
        QCOMPARE(s.platformId, 500u);
        QCOMPARE(s.versionMajor, 5u);
        QCOMPARE(s.versionMinor, 2u);
        QCOMPARE(s.comment, QStringLiteral("File server"));
        QCOMPARE(s.type,
                 quint32(SV_TYPE_WORKSTATION | SV_TYPE_SERVER | SV_TYPE_NT | SV_TYPE_SERVER_NT));
    }

private:
    std::unique_ptr<PlatformFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestNetBrowse)
#include "tst_netbrowse.moc"
