// The WMI stand-in's connection, queries, object paths and injected faults.
#include "PlatformFixture.h"

#include "platform/simnet/WqlQuery.h"
#include "platform/wmi/Locator.h"
#include "platform/wmi/WmiError.h"

#include <QtTest>

#include <functional>

namespace {

// Takes user and password before the namespace, unlike ConnectServer, so most rows can pass only a
// server and credentials; an empty user, password or namespace is what the rows below call the
// current logon and the default namespace.
wmi::Services connectTo(const QString& server, const QString& user = {},
                        const QString& password = {}, const QString& ns = {}) {
    return wmi::Locator().ConnectServer(server, ns, user, password);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills a table whose rows the
// slot of the same name reads with QFETCH, once per row.
class TestWmiQuery : public QObject {
    Q_OBJECT

private slots:
    // Built once for the whole run, before init is first called, and dropped after the last test.
    void initTestCase() { m_fixture = std::make_unique<PlatformFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    // Runs before every row of every test, so each row starts from fresh() whatever an earlier row
    // loaded or changed, such as the network that connectionsKeepTheirNetworkAcrossAReload
    // replaces.
    void init() { m_fixture->fresh(); }

    // An error of 0 means the connection must succeed; computer is then the expected computerName,
    // and it is empty and unchecked on rows that must fail.
    void connectServer_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<qint64>("error");
        QTest::addColumn<QString>("computer");
        // These rows spell one server in different ways: a lower-case name, an address, a reverse
        // name and a UNC prefix all reach SRV01, while "." and an empty server both reach the
        // local computer, ADMIN01.
        QTest::newRow("current logon") << "SRV01"
                                       << ""
                                       << ""
                                       << "" << qint64(0) << "SRV01";
        QTest::newRow("name in any case") << "srv01"
                                          << ""
                                          << ""
                                          << "" << qint64(0) << "SRV01";
        QTest::newRow("by address") << "127.0.10.1"
                                    << ""
                                    << ""
                                    << "" << qint64(0) << "SRV01";
        QTest::newRow("by reverse name") << "srv01.lab.example"
                                         << ""
                                         << ""
                                         << "" << qint64(0) << "SRV01";
        QTest::newRow("UNC form") << "\\\\SRV01"
                                  << ""
                                  << ""
                                  << "" << qint64(0) << "SRV01";
        QTest::newRow("local dot") << "."
                                   << ""
                                   << ""
                                   << "" << qint64(0) << "ADMIN01";
        QTest::newRow("local empty") << ""
                                     << ""
                                     << ""
                                     << "" << qint64(0) << "ADMIN01";
        QTest::newRow("other namespace") << "SRV01"
                                         << "ROOT\\DEFAULT"
                                         << ""
                                         << "" << qint64(0) << "SRV01";
        // A domain user with the right password connects; the same user with "Secret" (row 78) or
        // an unknown user is refused, so the password comparison is case-sensitive.
        QTest::newRow("domain user") << "SRV01"
                                     << ""
                                     << "LAB\\admin"
                                     << "secret" << qint64(0) << "SRV01";
        // A user with an empty domain part, "\backup", is looked up among the computer's local
        // accounts and still connects.
        QTest::newRow("user without domain finds local account")
            << "SRV01"
            << ""
            << "\\backup"
            << "secret" << qint64(0) << "SRV01";
        QTest::newRow("wrong password") << "SRV01"
                                        << ""
                                        << "LAB\\admin"
                                        << "Secret" << qint64(wmi::AccessDenied) << "";
        QTest::newRow("unknown user") << "SRV01"
                                      << ""
                                      << "LAB\\nobody"
                                      << "secret" << qint64(wmi::AccessDenied) << "";
        // SRV02 refuses the current logon but accepts explicit credentials in the next row;
        // injectedFaults connects to it that way.
        QTest::newRow("current logon refused") << "SRV02"
                                               << ""
                                               << ""
                                               << "" << qint64(wmi::AccessDenied) << "";
        QTest::newRow("credentials where logon is refused") << "SRV02"
                                                            << ""
                                                            << "LAB\\admin"
                                                            << "secret" << qint64(0) << "SRV02";
        // A computer that does not answer and a name that resolves to nothing give the same error.
        QTest::newRow("silent computer") << "OLD01"
                                         << ""
                                         << ""
                                         << "" << qint64(wmi::RpcServerUnavailable) << "";
        QTest::newRow("unknown computer") << "NOPE"
                                          << ""
                                          << ""
                                          << "" << qint64(wmi::RpcServerUnavailable) << "";
        QTest::newRow("missing namespace") << "SRV01"
                                           << "root\\nothing"
                                           << ""
                                           << "" << qint64(wmi::InvalidNamespace) << "";
        // REFUSE01's fault is tied to the default namespace: the row after it connects to
        // root\default on the same computer.
        QTest::newRow("connect fault with its own error") << "REFUSE01"
                                                          << ""
                                                          << ""
                                                          << "" << qint64(wmi::AccessDenied) << "";
        QTest::newRow("connect fault of another namespace") << "REFUSE01"
                                                            << "root\\default"
                                                            << ""
                                                            << "" << qint64(0) << "REFUSE01";
        // Credentials for the local computer fail with their own error rather than being checked.
        QTest::newRow("credentials on the local computer")
            << "."
            << ""
            << "LAB\\admin"
            << "secret" << qint64(wmi::LocalCredentials) << "";
    }

    // s stays default-constructed when the connection throws, so its name and user are read only
    // on the rows that expect success.
    void connectServer() {
        QFETCH(QString, server);
        QFETCH(QString, ns);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(qint64, error);
        QFETCH(QString, computer);
        wmi::Services s;
        // The lambda captures s by reference, so the assignment inside it is what the comparisons
        // below read.
        QCOMPARE(errorOf([&] { s = connectTo(server, user, password, ns); }), error);
        if (error == 0) {
            QCOMPARE(s.computerName(), computer);
            // An empty user is reported as LAB\admin, the logon the fixture connects with; any
            // given user is reported as typed, so "\backup" stays "\backup".
            QCOMPARE(s.user(), user.isEmpty() ? QStringLiteral("LAB\\admin") : user);
        }
    }

    // Errors are thrown as PlatformError, carrying both the numeric code and the message text
    // Windows gives for it.
    void errorsCarryWindowsTexts() {
        try {
            connectTo(QStringLiteral("OLD01"));
            QFAIL("no error");
        } catch (const PlatformError& e) {
            QCOMPARE(e.number(), qint64(-2147023174));
            QCOMPARE(e.description(), QStringLiteral("The RPC server is unavailable."));
        }
        try {
            // Same user as the accepted rows of connectServer, with password "x", so the refusal
            // comes from the password alone.
            connectTo(QStringLiteral("SRV01"), QStringLiteral("LAB\\admin"), QStringLiteral("x"));
            QFAIL("no error");
        } catch (const PlatformError& e) {
            QCOMPARE(e.description(), QStringLiteral("Access is denied."));
        }
    }

    // Every query of the consoles, against the fixture computer.
    void queries_data() {
        // instancesOf picks the call: false runs text through ExecQuery as a full WQL query, true
        // passes it to InstancesOf as a class name with an optional condition.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("instancesOf");
        QTest::addColumn<int>("rows");
        const auto q = [](const char* name, const char* text, int rows) {
            QTest::newRow(name) << QString::fromUtf8(text) << false << rows;
        };
        const auto i = [](const char* name, const char* text, int rows) {
            QTest::newRow(name) << QString::fromUtf8(text) << true << rows;
        };
        // Counts are SRV01's fixture data: six services, three processes, three logical disks and
        // so on.
        q("services", "Select * From Win32_Service", 6);
        q("operating system", "Select * From Win32_OperatingSystem", 1);
        q("shares", "Select Name,Description,Path,Type From Win32_Share", 4);
        // Keywords in capitals and in mixed case give the same result.
        q("operating system upper", "SELECT * FROM Win32_OperatingSystem", 1);
        q("page file settings", "SELECT * FROM Win32_PageFileSetting", 1);
        q("page file usage", "SELECT * FROM Win32_PageFileUsage", 1);
        q("free space", "Select DriveType, FreeSpace, DeviceID From Win32_LogicalDisk", 3);
        q("partitions", "SELECT * From Win32_DiskPartition", 2);
        q("disk drives", "SELECT * FROM Win32_DiskDrive", 1);
        q("processors", "SELECT * FROM Win32_Processor", 2);
        q("adapters", "SELECT * FROM Win32_NetworkAdapter", 3);
        // The property is written "index" and still matches, so property names compare without
        // case; no adapter has index 5, which gives an empty set rather than an error.
        q("one adapter", "SELECT * from Win32_NetworkAdapter WHERE index = 7", 1);
        q("no such adapter", "SELECT * from Win32_NetworkAdapter WHERE index = 5", 0);
        q("adapter configurations", "SELECT * FROM Win32_NetworkAdapterConfiguration", 3);
        q("service columns", "Select Name,DisplayName,State,StartMode From Win32_Service", 6);
        q("local groups", "SELECT * FROM Win32_Group Where LocalAccount = True", 2);
        q("installer products", "SELECT * FROM Win32_Product", 1);
        // CIM_Product yields two rows where Win32_Product yields one, so a query of this class
        // also returns instances of the other, as the row name says.
        q("products include the installer's", "SELECT * FROM CIM_Product", 2);
        // 'running' matches the stored state of three of the six services, so string values
        // compare without case too.
        q("keywords and values in any case", "select * from win32_service where state = 'running'",
          3);
        q("double quotes, <> and AND",
          "SELECT * FROM Win32_Service WHERE State <> \"Running\" AND StartMode = 'Auto'", 1);
        // The parentheses group the OR so that AND NOT applies to both alternatives; two services
        // pass.
        q("parentheses, OR and NOT",
          "SELECT * FROM Win32_Service WHERE (State = 'Stopped' OR State = 'Paused') AND NOT "
          "StartMode = 'Disabled'",
          2);
        // WorkingSetSize is held as text, as 64-bit values are, and is still compared as a number.
        q("64-bit text against a number",
          "SELECT * FROM Win32_Process WHERE WorkingSetSize > 100000", 2);
        q("number comparison", "SELECT * FROM Win32_Process WHERE ProcessId < 5", 2);
        q("literal first", "SELECT * FROM Win32_Process WHERE 52 < HandleCount", 1);
        // IS NULL and IS NOT NULL split the three processes 2 and 1; "= NULL" matches the same two
        // as IS NULL.
        q("is null", "SELECT * FROM Win32_Process WHERE ExecutablePath IS NULL", 2);
        q("is not null", "SELECT * FROM Win32_Process WHERE ExecutablePath IS NOT NULL", 1);
        q("equals null", "SELECT * FROM Win32_Process WHERE ExecutablePath = NULL", 2);
        // % matches any run of characters, and case is ignored, so 'spool' matches within the
        // display name.
        q("like", "SELECT * FROM Win32_Service WHERE DisplayName LIKE '%spool%'", 1);
        q("apostrophe in double quotes", "SELECT * FROM Win32_Service WHERE Name = \"it's\"", 1);
        // Inside a WQL string a backslash escapes the apostrophe; object paths double it instead
        // (see objectPaths).
        q("escaped apostrophe", "SELECT * FROM Win32_Service WHERE Name = 'O\\'Brien'", 1);
        q("boolean", "SELECT * FROM Win32_Service WHERE AcceptStop = FALSE", 3);
        i("processes", "Win32_Process", 3);
        i("printers", "Win32_Printer", 2);
        i("products", "CIM_Product", 2);
        i("disks", "Win32_LogicalDisk", 3);
        // Through InstancesOf the condition is a string holding an object path, and it is matched
        // as a path rather than as plain text.
        i("class with condition, reference matched as a path",
          "Win32_GroupUser WHERE GroupComponent = "
          "\"Win32_Group.Domain='SRV01',Name='Administrators'\"",
          2);
    }

    // Each row connects to SRV01 and compares the set's Count with the expected rows, then walks
    // the set twice.
    void queries() {
        QFETCH(QString, text);
        QFETCH(bool, instancesOf);
        QFETCH(int, rows);
        const wmi::Services s = connectTo(QStringLiteral("SRV01"));
        const wmi::ObjectSet set =
            instancesOf ? s.InstancesOf(text, 0) : s.ExecQuery(text, "WQL", 0);
        QCOMPARE(set.Count(), rows);
        // The set can be walked twice, as the consoles count first and read after.
        for (int pass = 0; pass < 2; ++pass) {
            int walked = 0;
            for (const wmi::Object& o : set) {
                QVERIFY(!o.isNull());
                ++walked;
            }
            QCOMPARE(walked, rows);
        }
    }

    // A condition naming one object (an association's reference) takes the instances from the
    // class's path index: the same instances, in the same order, as a look at every instance.
    // The counts are WQL's own matching: a path naming Domain twice matches any path of that
    // Domain, and a number, its text and a boolean meet.
    void referenceLookupsMatchAScan_data() {
        // The rows are matched against the fifteen stored GroupComponent values below; each count
        // is how many of those values equal the condition under WQL's rules.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("rows");
        QTest::newRow("names, order and case differ")
            << "GroupComponent = \"Win32_Group.Domain='LAB',Name='Admins'\"" << 4;
        QTest::newRow("a number finds its text")
            << "GroupComponent = 'Win32_Group.Domain=\"lab\",Name=1234'" << 4;
        QTest::newRow("a text finds the number")
            << "GroupComponent = \"Win32_Group.Domain='LAB',Name='1234'\"" << 3;
        QTest::newRow("the single key unnamed") << "GroupComponent = \"WIN32_GROUP='admins'\"" << 1;
        QTest::newRow("a boolean")
            << "GroupComponent = \"Win32_Group.Domain='LAB',Name=True\"" << 4;
        QTest::newRow("case beyond ASCII")
            << "GroupComponent = \"Win32_Group.Domain='läb',Name='ÉQUIPE'\"" << 1;
        QTest::newRow("with another term")
            << "GroupComponent = \"Win32_Group.Domain='LAB',Name='Admins'\" AND PartComponent = 'b'"
            << 1;
        QTest::newRow("a key named twice")
            << "GroupComponent = \"Win32_Group.Domain='LAB',Domain='LAB'\"" << 1;
        // A string that cannot be parsed as a path falls back to text equality and finds only the
        // identical stored value.
        QTest::newRow("no path: compared as text") << "GroupComponent = 'not a path ('" << 1;
        QTest::newRow("unequal") << "GroupComponent <> \"Win32_Group.Domain='LAB',Name='Admins'\""
                                 << 9;
    }

    // The class is built here rather than taken from the fixture, so every stored value and its
    // position are known.
    void referenceLookupsMatchAScan() {
        QFETCH(QString, condition);
        simnet::WmiClass groupUser(QStringLiteral("Win32_GroupUser"));
        const QVariantList stored = {
            "\\\\SRV01\\root\\cimv2:Win32_Group.Domain=\"LAB\",Name=\"Admins\"",
            "win32_group.Name='admins',Domain='lab'",
            "Win32_Group.Domain=\"LAB\",Name=\"Users\"",
            "Win32_Group.Domain=\"LAB\",Name=\"1234\"",
            "Win32_Group.Domain=\"LAB\",Name=1234",
            "Win32_Group=\"Admins\"",
            "not a path (",
            "Win32_Group",
            "Win32_Group.Domain=\"LAB\",Domain=\"lab\"",
            QVariant(),
            5,
            "Win32_Group.Domain=\"LAB\",Name=\"TRUE\"",
            "Win32_Group.Domain=\"LAB\",Name=true",
            "Win32_Group.Domain=\"LÄB\",Name=\"équipe\"",
            "Win32_Group.Domain=\"LAB\",Name=\"Admins\""};
        for (int i = 0; i < stored.size(); ++i) {
            simnet::Instance row;
            // Row 9 never gets a GroupComponent, and stored[9] is an invalid QVariant; row 10
            // holds the number 5 instead of a string.
            if (i != 9) row.set(QStringLiteral("GroupComponent"), stored[i]);
            // Only the last row gets PartComponent "b", which the "with another term" row relies
            // on.
            row.set(QStringLiteral("PartComponent"),
                    i == 14 ? QStringLiteral("b") : QStringLiteral("a"));
            groupUser.append(row);
        }
        // parseClassAndCondition parses only the class and WHERE part, not a full SELECT, and its
        // result is false when parsing fails, which QVERIFY checks.
        const auto query = simnet::WqlQuery::parseClassAndCondition(
            QStringLiteral("Win32_GroupUser WHERE ") + condition);
        QVERIFY(query);
        // The scan tests every instance with matches, in stored order; it is the reference that
        // select, which may take a path-index lookup, must equal element by element, so order
        // counts as well as membership.
        const auto scan = [&] {
            std::vector<simnet::InstancePtr> all;
            for (const simnet::InstancePtr& inst : groupUser.instances())
                if (query->matches(*inst)) all.push_back(inst);
            return all;
        };
        QVERIFY(query->select(groupUser) == scan());
        // QTEST compares against the "rows" column of the current data row without a QFETCH.
        QTEST(int(query->select(groupUser).size()), "rows");
        // A change of the class is seen by the next lookup.
        groupUser.detach(0).set(QStringLiteral("GroupComponent"), QStringLiteral("Win32_Group=1"));
        simnet::Instance added;
        added.set(QStringLiteral("GroupComponent"), stored[0]);
        groupUser.append(added);
        QVERIFY(query->select(groupUser) == scan());
    }

    // Each text is wrong in a different way; all must be accepted by ExecQuery with its default
    // flags and fail only when the set is read.
    void queryErrorsWaitForTheWalkUnlessSynchronous_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("error");
        QTest::newRow("missing class") << "Select * From Win32_Nope" << qint64(wmi::InvalidClass);
        QTest::newRow("not a query") << "Select From Win32_Service" << qint64(wmi::InvalidQuery);
        QTest::newRow("unclosed string")
            << "Select * From Win32_Service Where Name = 'x" << qint64(wmi::InvalidQuery);
        QTest::newRow("trailing words")
            << "Select * From Win32_Service Order By Name" << qint64(wmi::InvalidQuery);
    }

    void queryErrorsWaitForTheWalkUnlessSynchronous() {
        QFETCH(QString, text);
        QFETCH(qint64, error);
        const wmi::Services s = connectTo(QStringLiteral("SRV01"));
        wmi::ObjectSet set;
        // With the default flags the query returns a set without error; the failure shows first on
        // Count and again on a walk.
        QCOMPARE(errorOf([&] { set = s.ExecQuery(text); }), qint64(0));
        QCOMPARE(errorOf([&] { set.Count(); }), error);
        QCOMPARE(errorOf([&] {
                     for (const wmi::Object& o : set)
                         Q_UNUSED(o);
                 }),
                 error);
        // With flags 0 the same error is thrown by ExecQuery itself.
        QCOMPARE(errorOf([&] { s.ExecQuery(text, "WQL", 0); }), error);
        // A query language other than "WQL" is refused at once, even with the default flags.
        QCOMPARE(errorOf([&] { s.ExecQuery("Select * From Win32_Service", "SQL"); }),
                 qint64(wmi::hresult(0x80041018)));
    }

    // Parentheses and NOT nest to maxNesting levels, counted together; deeper is an invalid
    // query like any other, never a crash. Runs of AND and OR do not nest.
    void nestingIsBounded_data() {
        // A row of -1 expects InvalidQuery from both calls instead of a count.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("rows"); // -1: invalid query
        const int bound = simnet::WqlQuery::maxNesting;
        const QString spooler = QStringLiteral("Name = 'Spooler'");
        // nested(2, 1) gives "((NOT Name = 'Spooler'))": parentheses outermost, then the NOTs,
        // then the term.
        const auto nested = [&](int parens, int nots) {
            return QStringLiteral("(").repeated(parens) + QStringLiteral("NOT ").repeated(nots) +
                   spooler + QStringLiteral(")").repeated(parens);
        };
        // Six services, one of them the spooler.
        const auto negated = [](int nots) { return nots % 2 ? 5 : 1; };
        QTest::newRow("parentheses at the bound") << nested(bound, 0) << 1;
        QTest::newRow("NOT at the bound") << nested(0, bound) << negated(bound);
        // One parenthesis and bound - 1 NOTs reach the bound only when the two are counted
        // together.
        QTest::newRow("both at the bound") << nested(1, bound - 1) << negated(bound - 1);
        QTest::newRow("parentheses past the bound") << nested(bound + 1, 0) << -1;
        QTest::newRow("NOT past the bound") << nested(0, bound + 1) << -1;
        QTest::newRow("both past the bound") << nested(bound / 2 + 1, bound / 2) << -1;
        // Unbalanced and unbounded input: only the depth limit decides, and the result is the
        // invalid-query error.
        QTest::newRow("60,000 open parentheses") << QStringLiteral("(").repeated(60000) << -1;
        QTest::newRow("60,000 NOT") << QStringLiteral("NOT ").repeated(60000) + spooler << -1;
        QTest::newRow("60,000 closed parentheses") << nested(60000, 0) << -1;
        // Long chains of AND and OR stay valid and still give the single spooler, as runs of
        // either do not add depth.
        QTest::newRow("60,000 AND")
            << QStringList(60000, spooler).join(QStringLiteral(" AND ")) << 1;
        QTest::newRow("60,000 OR")
            << QStringList(60000, QStringLiteral("Name = 'x'")).join(QStringLiteral(" OR ")) +
                   QStringLiteral(" OR ") + spooler
            << 1;
    }

    // Each condition is tried twice, as a full SELECT through ExecQuery and as a
    // class-and-condition through InstancesOf, both with flags 0 so the error, if any, is thrown
    // by the call itself.
    void nestingIsBounded() {
        QFETCH(QString, condition);
        QFETCH(int, rows);
        const wmi::Services s = connectTo(QStringLiteral("SRV01"));
        const QString classAndCondition = QStringLiteral("Win32_Service WHERE ") + condition;
        const qint64 expected = rows < 0 ? qint64(wmi::InvalidQuery) : 0;
        wmi::ObjectSet set;
        QCOMPARE(
            errorOf([&] { set = s.ExecQuery("SELECT * FROM " + classAndCondition, "WQL", 0); }),
            expected);
        if (rows >= 0) QCOMPARE(set.Count(), rows);
        QCOMPARE(errorOf([&] { set = s.InstancesOf(classAndCondition, 0); }), expected);
        if (rows >= 0) QCOMPARE(set.Count(), rows);
    }

    // A class that exists but has no instances gives an empty set and no error.
    void emptyClassIsAnEmptySuccess() {
        const wmi::Services s =
            connectTo(QStringLiteral("SRV01"), {}, {}, QStringLiteral("root\\default"));
        QCOMPARE(s.InstancesOf(QStringLiteral("StdRegProv")).Count(), 0);
    }

    // Each row reads one property of the object Get finds by path on SRV01.
    void objectPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // A class with a single key may give its value without naming the key.
        QTest::newRow("class=value") << "Win32_Service='Spooler'"
                                     << "DisplayName" << QVariant("Print Spooler");
        // Class name, key name and key value all match without case: "SPOOLER" finds Spooler.
        QTest::newRow("any case") << "win32_service.name=\"SPOOLER\""
                                  << "Name" << QVariant("Spooler");
        QTest::newRow("apostrophe in double quotes")
            << "Win32_Service.Name=\"it's\""
            << "DisplayName" << QVariant("Quote, the service");
        // In an object path an apostrophe inside single quotes is written twice.
        QTest::newRow("doubled apostrophe") << "Win32_Service.Name='O''Brien'"
                                            << "State" << QVariant("Paused");
        // instancePath quotes the value itself, so a value holding an apostrophe survives the
        // round trip through Get.
        QTest::newRow("built path")
            << wmi::instancePath("Win32_Service", "Name", "it's") << "Name" << QVariant("it's");
        // The unquoted number 1234 finds the instance whose key is held as text.
        QTest::newRow("number matches text key") << "Win32_Process.Handle=1234"
                                                 << "Name" << QVariant("notepad.exe");
        QTest::newRow("double-quoted single key") << "Win32_Share=\"ADMIN$\""
                                                  << "Description" << QVariant("Remote Admin");
        QTest::newRow("memory configuration")
            << "Win32_LogicalMemoryConfiguration=\"LogicalMemoryConfiguration\""
            << "TotalPhysicalMemory" << QVariant(2097152);
        // A namespace before the colon is accepted in front of the class.
        QTest::newRow("with namespace") << "root\\cimv2:Win32_Share.Name=\"IPC$\""
                                        << "Type" << QVariant(-2147483645);
    }

    void objectPaths() {
        QFETCH(QString, path);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        const wmi::Object o = connectTo(QStringLiteral("SRV01")).Get(path);
        QCOMPARE(o.property(property), value);
    }

    void badObjectPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("error");
        // A lone apostrophe inside a single-quoted value makes the path invalid, not merely
        // unmatched.
        QTest::newRow("unescaped apostrophe")
            << "Win32_Service='it's'" << qint64(wmi::InvalidObjectPath);
        // A well-formed path naming no instance, or a class that does not exist, gives NotFound
        // instead.
        QTest::newRow("no such instance") << "Win32_Service='Nope'" << qint64(wmi::NotFound);
        QTest::newRow("no such class") << "Win32_Nope.Name='x'" << qint64(wmi::NotFound);
        // An unnamed value is refused for Win32_Product, which has more than one key.
        QTest::newRow("several keys, one value")
            << "Win32_Product='x'" << qint64(wmi::InvalidObjectPath);
        QTest::newRow("empty") << "" << qint64(wmi::InvalidObjectPath);
    }

    void badObjectPaths() {
        QFETCH(QString, path);
        QFETCH(qint64, error);
        const wmi::Services s = connectTo(QStringLiteral("SRV01"));
        QCOMPARE(errorOf([&] { s.Get(path); }), error);
    }

    // A null property exists but has no value, which differs from a property the object does not
    // have.
    void nullIsNotAbsent() {
        const wmi::Services s = connectTo(QStringLiteral("SRV01"));
        const wmi::Object idle = s.Get(QStringLiteral("Win32_Process.Handle=\"0\""));
        QVERIFY(idle.hasProperty(QStringLiteral("ExecutablePath")));
        // Asked in lower case, a null property reads as an invalid QVariant, not as an error.
        QVERIFY(!idle.property(QStringLiteral("executablepath")).isValid());
        QVERIFY(idle.isNullProperty(QStringLiteral("CreationDate")));
        // A name the class does not define throws NotFound.
        QCOMPARE(errorOf([&] { idle.property(QStringLiteral("Owner")); }), qint64(wmi::NotFound));
        // $owner is the model's, not a property.
        QCOMPARE(errorOf([&] { s.Get("Win32_Process.Handle=4").property("$owner"); }),
                 qint64(wmi::NotFound));

        const wmi::Object adapter =
            s.Get(QStringLiteral("Win32_NetworkAdapterConfiguration.Index=1"));
        // An array property is returned as a QVariantList, in stored order.
        QCOMPARE(adapter.property(QStringLiteral("IPAddress")).toList(),
                 QVariantList({"127.0.10.1", "fe80::1"}));
        // A uint32 above 0x7FFFFFFF arrives negative, as the scripting interface gives it.
        QCOMPARE(s.Get("Win32_Share.Name='ADMIN$'").property("Type"), QVariant(int(-2147483648LL)));
    }

    // Only the listed properties are returned, plus the keys; any other property throws NotFound.
    void selectListLimitsTheProperties() {
        const wmi::ObjectSet set =
            connectTo(QStringLiteral("SRV01"))
                .ExecQuery(QStringLiteral("Select DriveType From Win32_LogicalDisk"));
        // ItemIndex(1) is the second disk of the set, the one with DeviceID "C:".
        const wmi::Object c = set.ItemIndex(1);
        QCOMPARE(c.property(QStringLiteral("DriveType")), QVariant(3));
        QCOMPARE(c.property(QStringLiteral("DeviceID")), QVariant("C:")); // keys come along
        QCOMPARE(errorOf([&] { c.property(QStringLiteral("Size")); }), qint64(wmi::NotFound));
    }

    // SRV02 refuses the current logon, so this connects with the credentials it accepts.
    void injectedFaults() {
        const wmi::Services s = connectTo(QStringLiteral("SRV02"), QStringLiteral("LAB\\admin"),
                                          QStringLiteral("secret"));
        // Walk fails after 3 items, on every walk; the count still works.
        const wmi::ObjectSet processes = s.InstancesOf(QStringLiteral("Win32_Process"));
        // SRV02 has four processes; the count succeeds though the walk stops with an error after
        // three.
        QCOMPARE(processes.Count(), 4);
        for (int pass = 0; pass < 2; ++pass) {
            int walked = 0;
            QCOMPARE(errorOf([&] {
                         for (const wmi::Object& o : processes) {
                             Q_UNUSED(o);
                             ++walked;
                         }
                     }),
                     qint64(wmi::GenericFailure));
            QCOMPARE(walked, 3);
        }
        // Count fails, the walk does not.
        const wmi::ObjectSet shares = s.ExecQuery(QStringLiteral("Select * From Win32_Share"));
        // The fault hits Count only; reading an item by index still works.
        QCOMPARE(errorOf([&] { shares.Count(); }), qint64(wmi::GenericFailure));
        QCOMPARE(shares.ItemIndex(0).property(QStringLiteral("Name")), QVariant("C$"));
        // A query fault comes before the class is even looked for.
        const wmi::ObjectSet printers = s.InstancesOf(QStringLiteral("Win32_Printer"));
        QCOMPARE(errorOf([&] { printers.Count(); }), qint64(wmi::GenericFailure));
        QCOMPARE(errorOf([&] { s.InstancesOf(QStringLiteral("Win32_Printer"), 0); }),
                 qint64(wmi::GenericFailure));
        // One property fails, the others read.
        const wmi::Object spooler = s.Get(QStringLiteral("Win32_Service='Spooler'"));
        // The fault is tied to one property, matched without case, so other properties of the same
        // object still read.
        QCOMPARE(spooler.property(QStringLiteral("State")), QVariant("Running"));
        QCOMPARE(errorOf([&] { spooler.property(QStringLiteral("displayname")); }),
                 qint64(wmi::GenericFailure));
    }

    // loadNetwork replaces the network with one that has no computers.
    void connectionsKeepTheirNetworkAcrossAReload() {
        const wmi::Services s = connectTo(QStringLiteral("SRV01"));
        simnet::loadNetwork(R"({"workstation":{"name":"X"},"computers":[]})");
        // A connection made before the reload still answers from the computer it connected to.
        QCOMPARE(s.ExecQuery(QStringLiteral("Select * From Win32_Service")).Count(), 6);
        // A new connection looks in the reloaded network and no longer finds SRV01.
        QCOMPARE(errorOf([] { connectTo(QStringLiteral("SRV01")); }),
                 qint64(wmi::RpcServerUnavailable));
    }

private:
    // Created in initTestCase; init dereferences it, which Qt Test's call order permits.
    std::unique_ptr<PlatformFixture> m_fixture;
};

// Runs the tests with a non-GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWmiQuery)
#include "tst_wmiquery.moc"
