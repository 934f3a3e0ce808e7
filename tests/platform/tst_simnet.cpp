// The simulated network's file: what the loader keeps, how the program folder's file is
// found and reloaded, and that the shipped demo network serves the consoles.
#include "PlatformFixture.h"

#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"
#include "platform/localhost/autres_fcts.h"
#include "platform/netbrowse/NetServerEnum.h"
#include "platform/simnet/ClassCatalog.h"
#include "platform/simnet/Network.h"
#include "platform/simnet/Values.h"
#include "platform/wmi/Locator.h"
#include "support/SpecialFile.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

// Arrays nested that many levels around the number 1.
QByteArray nested(int levels) {
    // Gives `levels` opening brackets, the digit 1 and as many closing brackets, so nested(2) is
    // "[[1]]" with the 1 at depth 2, and nested(0) is the bare "1".
    return QByteArray(levels, '[') + '1' + QByteArray(levels, ']');
}

// A network whose one property, P of class C on computer A, is nested that many levels.
QByteArray propertyNested(int levels) {
    // The doubled backslash is a JSON escape, so the namespace key reads root\cimv2. The tail
    // after the nested array closes P's instance, the class list, the namespace, the wmi object,
    // the computer, the computers array and the outer object. With levels 1 the text ends in
    // {"P":[1]}]}}}]}.
    return R"({"computers":[{"name":"A","wmi":{"root\\cimv2":{"C":[{"P":)" + nested(levels) +
           "}]}}}]}";
}

// Reads network.json from the source program folder rather than the test's own folder. A file that
// cannot be opened yields an empty array, so the demo test still hands something to the loader and
// reports its error.
QByteArray demoNetwork() {
    QFile f(sourceProgramDir() + QStringLiteral("/network.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The loaded network is shared state read through simnet::network(). Each test writes into its own
// program folder and must call reloadNetwork before the new text counts.
class TestSimnet : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh program folder before it runs.
    void init() { m_folder = std::make_unique<TestProgramFolder>(); }
    // The folder is released before the reload, so the next test cannot see this test's network
    // through the shared loaded state.
    void cleanup() {
        m_folder.reset();
        simnet::reloadNetwork();
    }

    // Writing the file alone changes nothing; the reload is what takes in the fixture.
    void keepsTheWholeShape() {
        m_folder->writeNetwork(PlatformFixture::fixtureNetwork());
        simnet::reloadNetwork();
        const simnet::Network& net = simnet::network();
        QVERIFY(simnet::networkLoadError().isEmpty());
        QCOMPARE(net.workstation().name, QStringLiteral("ADMIN01"));
        QCOMPARE(net.workstation().domain, QStringLiteral("LAB"));
        QCOMPARE(net.workstation().logon, QStringLiteral("LAB\\admin"));
        QCOMPARE(net.domains().size(), 4);
        QVERIFY(net.domains().at(0).reachable);
        QVERIFY(!net.domains().at(2).reachable);
        QCOMPARE(net.domains().at(3).browseFault, QStringLiteral("moreData"));

        // Computers are looked up by name in any case: the fixture's server is found here as srv01
        // and elsewhere as SRV02.
        const simnet::Computer* srv = net.findComputer(u"srv01");
        QVERIFY(srv);
        const simnet::ComputerInfo& info = srv->info();
        QCOMPARE(info.address, QStringLiteral("127.0.10.1"));
        QCOMPARE(info.browse.version, QStringLiteral("5.2"));
        QCOMPARE(info.browse.typeMask, 0x9003u);
        QCOMPARE(info.latencyMs, 40);
        QVERIFY(info.answers && info.currentLogon);
        QCOMPARE(info.accounts.size(), 2);
        QCOMPARE(info.programs.size(), 1);
        // A member the loader does not model stays in the raw object, so the nested "kept" under
        // "future" still reads 1.
        QCOMPARE(info.raw.value("future").toObject().value("kept").toInt(), 1);
        QVERIFY(!net.findComputer(u"OLD01")->info().answers);
        QVERIFY(!net.findComputer(u"SRV02")->info().currentLogon);

        // The fault list is copied out. Faults keep the file's order, so index 0 is the walk fault
        // that fires after 3 steps.
        const auto faults = net.findComputer(u"SRV02")->info().faults;
        QCOMPARE(faults.size(), 5);
        QCOMPARE(faults.at(0).at, simnet::Fault::At::Walk);
        QCOMPARE(faults.at(0).after, 3);
        QCOMPARE(faults.at(3).property, QStringLiteral("DisplayName"));
        QCOMPARE(faults.at(4).method, QStringLiteral("StopService"));
        QCOMPARE(net.findComputer(u"REFUSE01")->info().faults.at(0).error, qint64(-2147024891));

        // The hive is named HKEY_LOCAL_MACHINE here and HKLM below, and the path is lower case,
        // yet both reach the same key.
        const simnet::RegistryKey* key = srv->registry().findKey(
            "HKEY_LOCAL_MACHINE", "software\\microsoft\\windows nt\\currentversion");
        QVERIFY(key);
        QCOMPARE(key->findValue(u"currentversion")->data, QVariant("5.2"));
        // A list-valued registry entry comes back as a QVariant list, here of two items.
        QCOMPARE(key->findValue(u"Paths")->data.toList().size(), 2);
        QCOMPARE(key->deny, QStringList{"LAB\\guest"});
        // subKeys answers with the stored case, "Windows NT", whatever case the path was given in.
        QCOMPARE(srv->registry().subKeys("HKLM", "SOFTWARE\\Microsoft"), QStringList{"Windows NT"});
        QVERIFY(srv->registry().keyExists("HKLM", "SOFTWARE"));

        QCOMPARE(srv->counters().size(), 1);
        // Counters keep one value and one status per sample, in file order.
        QCOMPARE(srv->counters().first().values, QList<double>({12.5, 40, 33}));
        QCOMPARE(srv->counters().first().status, QList<int>({0, 0, 1}));

        // The directory is looked up by a lower-case domain name. Entries keep their class name
        // and their properties.
        const auto* lab = net.directoryOf(u"lab");
        QVERIFY(lab);
        QCOMPARE(lab->size(), 2);
        QCOMPARE(lab->at(1).className, QStringLiteral("User"));
        QCOMPARE(lab->at(1).properties.value("fullName"), QVariant("Lab Admin"));
        // The reverse table maps an address to its full host name.
        QCOMPARE(net.reverse().value("127.0.10.1"), QStringLiteral("srv01.lab.example"));

        // Null is kept apart from absent; values keep their case and type.
        const simnet::WmiClass* os = srv->findClass("ROOT/CIMV2", u"win32_operatingsystem");
        QVERIFY(os);
        // A property present with a null value gives a pointer to an invalid QVariant. One absent
        // from the file gives no pointer at all.
        QVERIFY(os->at(0).find(u"csdversion") && !os->at(0).find(u"CSDVersion")->isValid());
        QVERIFY(!os->at(0).find(u"Organization"));
        // An empty namespace still finds Win32_Process.
        const simnet::WmiClass* procs = srv->findClass({}, u"Win32_Process");
        // The owner is reached as metadata through meta("owner"), not as a property named
        // "$owner".
        QCOMPARE(procs->at(1).meta("owner"), QVariant("NT AUTHORITY\\SYSTEM"));
        QVERIFY(!procs->at(1).has(u"$owner"));
    }

    // The folder from init holds no network.json, so the reload gives an empty network and a
    // non-empty error.
    void missingOrBrokenFileGivesAnEmptyNetwork() {
        simnet::reloadNetwork();
        QVERIFY(simnet::network().computers().empty());
        QVERIFY(!simnet::networkLoadError().isEmpty());

        m_folder->writeNetwork("{ \"computers\": [ ");
        simnet::reloadNetwork();
        QVERIFY(simnet::network().computers().empty());
        // A file that exists but does not parse gives an error that starts with the file's name.
        QVERIFY(simnet::networkLoadError().startsWith("network.json:"));
    }

    // A network.json that is no regular file is refused at once, never opened: the console
    // starts with an empty network and says why, and a fifo's writer is still waiting for it.
    void networkThatIsNoRegularFileIsRefusedAtOnce_data() {
        // Each special kind is tried both in place and through a link. A device is tried only
        // through a link.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        for (const QString& kind : SpecialFile::kinds()) {
            if (kind != "device") QTest::addRow("%s", qPrintable(kind)) << kind << false;
            QTest::addRow("link to a %s", qPrintable(kind)) << kind << true;
        }
    }
    void networkThatIsNoRegularFileIsRefusedAtOnce() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        // Puts the special node in the program folder under the name the loader looks for.
        SpecialFile node(m_folder->path(), kind, throughLink, "network.json");
        simnet::reloadNetwork();
        QVERIFY(simnet::network().computers().empty());
        // A folder is reported with EISDIR's text. Every other kind is reported with the text of
        // files::kNotRegularFile.
        QCOMPARE(simnet::networkLoadError(),
                 "network.json cannot be read: " +
                     files::systemErrorText(kind == "folder" ? EISDIR : files::kNotRegularFile));
        // Only kinds that have a writer are checked here. The writer still waiting, and then
        // delivering its line whole, shows the loader never opened the node.
        if (node.hasWriter()) {
            QVERIFY(node.writerWaits());
            QCOMPARE(node.readWriter(), SpecialFile::writerLine());
        }
    }

    void malformedShapesAreRefused_data() {
        // Every row must make loadNetwork throw PlatformError rather than load part of the file.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("nope");
        QTest::newRow("not an object") << QByteArray("[]");
        QTest::newRow("computer without name")
            << QByteArray(R"({"computers":[{"address":"127.0.0.9"}]})");
        QTest::newRow("unknown browse type")
            << QByteArray(R"({"computers":[{"name":"A","browse":{"types":["SERVRE"]}}]})");
        QTest::newRow("unknown fault step")
            << QByteArray(R"({"computers":[{"name":"A","faults":[{"at":"later"}]}]})");
        // Values nest to a bound of ours; the parser's own bound refuses far deeper files.
        QTest::newRow("property past the bound")
            << propertyNested(simnet::Values::maxJsonDepth + 1);
        // The registry's own data values are held to the same nesting bound as WMI properties.
        QTest::newRow("registry data past the bound")
            << QByteArray(R"({"computers":[{"name":"A","registry":{"HKLM":{"K":{"values":{"V":)"
                          R"({"type":"REG_MULTI_SZ","data":)") +
                   nested(simnet::Values::maxJsonDepth + 1) + "}}}}}}]}";
        // Directory entries are held to the same bound.
        QTest::newRow("directory property past the bound")
            << QByteArray(R"({"directory":{"LAB":[{"name":"A","x":)") +
                   nested(simnet::Values::maxJsonDepth + 1) + "}]}}";
        // A depth far past both bounds must still end in PlatformError, not in a crash or some
        // other exception.
        QTest::newRow("60,000 levels") << propertyNested(60000);
    }

    void malformedShapesAreRefused() {
        QFETCH(QByteArray, json);
        // loadNetwork takes the text directly, without the program folder.
        QVERIFY_THROWS_EXCEPTION(PlatformError, simnet::loadNetwork(json));
    }

    void valuesAtTheNestingBoundLoad() {
        // Exactly at the bound is accepted.
        simnet::loadNetwork(propertyNested(simnet::Values::maxJsonDepth));
        QVariant v = *simnet::network().findComputer(u"A")->findClass({}, u"C")->at(0).find(u"P");
        int depth = 0;
        // Unwraps one list per step. With a bound of 3 the value [[[1]]] passes three lists,
        // leaving depth 3 and the value 1.
        for (; v.typeId() == QMetaType::QVariantList; ++depth)
            v = v.toList().value(0);
        QCOMPARE(depth, simnet::Values::maxJsonDepth);
        QCOMPARE(v, QVariant(1));
    }

    void reloadReadsTheProgramFolderAgain() {
        m_folder->writeNetwork(R"({"workstation":{"name":"ONE"}})");
        simnet::reloadNetwork();
        QCOMPARE(simnet::network().workstation().name, QStringLiteral("ONE"));
        m_folder->writeNetwork(R"({"workstation":{"name":"TWO"}})");
        // The rewritten file is not seen until the next reload.
        QCOMPARE(simnet::network().workstation().name, QStringLiteral("ONE"));
        simnet::reloadNetwork();
        QCOMPARE(simnet::network().workstation().name, QStringLiteral("TWO"));
    }

    // The shipped demo: the facts the README gives, and every console query answered.
    void demoNetworkServesTheConsoles() {
        m_folder->writeNetwork(demoNetwork());
        simnet::reloadNetwork();
        QVERIFY2(simnet::networkLoadError().isEmpty(), qPrintable(simnet::networkLoadError()));
        const simnet::Network& net = simnet::network();
        QCOMPARE(net.workstation().name, QStringLiteral("ADMIN01"));
        QCOMPARE(net.workstation().logon, QStringLiteral("LAB\\admin"));
        QVERIFY(net.findDomain(u"LAB") && net.domains().first().reachable);
        QStringList names;
        QStringList servers;
        // With no domain and the domain-enumeration type, the demo must list exactly two domains.
        QCOMPARE(NetServerEnum::EnumNetServers({}, names, NetServerEnum::SV_TYPE_DOMAIN_ENUM),
                 std::optional<qint32>(2));
        // Type -1 asks for every server type in LAB.
        QVERIFY(NetServerEnum::EnumNetServers("LAB", servers, -1).value_or(0) >= 5);
        // BRANCH gives no result at all rather than an empty list.
        QCOMPARE(NetServerEnum::EnumNetServers("BRANCH", names, -1), std::nullopt);

        // Computers that do not answer are counted and skipped, and the demo must hold at least
        // one of them.
        int silent = 0;
        for (const auto& c : net.computers()) {
            QVERIFY2(c->info().address.startsWith("127."), qPrintable(c->name()));
            if (!c->info().answers) {
                ++silent;
                continue;
            }
            // A computer that accepts the current logon is connected without credentials. Any
            // other is connected with the LAB admin account.
            const wmi::Services s = c->info().currentLogon
                                        ? wmi::Locator().ConnectServer(c->name())
                                        : wmi::Locator().ConnectServer(c->name(), "root\\cimv2",
                                                                       "LAB\\admin", "Lab-Admin1");
            QVERIFY(s.ExecQuery("Select * From Win32_Service").Count() >= 24);
            QCOMPARE(s.ExecQuery("Select * From Win32_OperatingSystem").Count(), 1);
            QVERIFY(s.ExecQuery("Select Name,Description,Path,Type From Win32_Share").Count() >= 3);
            QVERIFY(s.InstancesOf("Win32_Process").Count() >= 10);
            QVERIFY(s.InstancesOf("Win32_Printer").Count() >= 0);
            QVERIFY(s.InstancesOf("CIM_Product").Count() >= 3);
            QCOMPARE(s.ExecQuery("SELECT * FROM Win32_LogicalDisk").Count() > 0, true);
            QCOMPARE(s.ExecQuery("SELECT * from Win32_NetworkAdapter WHERE index = 1").Count(), 1);
            // Every process instance must carry ExecutablePath and CreationDate.
            for (const wmi::Object& p : s.InstancesOf("Win32_Process"))
                QVERIFY(p.hasProperty("ExecutablePath") && p.hasProperty("CreationDate"));
        }
        QVERIFY(silent >= 1);
        // An account local to SQL01 connects there, and the session reports that account as its
        // user.
        QVERIFY(wmi::Locator().ConnectServer("SQL01", {}, "SQL01\\dbadmin", "Sql-Admin2").user() ==
                "SQL01\\dbadmin");
        // A domain account's password is checked on FILE01.
        QVERIFY(net.findComputer(u"FILE01")->checkPassword("LAB\\helpdesk", "Helpdesk3"));
    }

    // Reads the real host, not the simulated network. The name is bare with no dots, both folders
    // exist, and the system folder lies under the Windows folder.
    void localMachineFacts() {
        const QString name = autres_fcts::GetComputerNameText();
        QVERIFY(!name.isEmpty());
        QVERIFY(!name.contains('.'));
        QVERIFY(QFileInfo(autres_fcts::GetSystemFolder()).isDir());
        QVERIFY(QFileInfo(autres_fcts::GetWindowsFolder()).isDir());
        QVERIFY(autres_fcts::GetSystemFolder().startsWith(autres_fcts::GetWindowsFolder()));
    }

private:
    // Owned per test: created in init and released in cleanup.
    std::unique_ptr<TestProgramFolder> m_folder;
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSimnet)
#include "tst_simnet.moc"
