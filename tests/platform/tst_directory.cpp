/*
 * Tests the directory layer against a simulated network that `init` reloads from the JSON in
 * `network` before every test function. `OpenDSObject` opens a domain under a typed account, or
 * under the workstation's own logon when the user is empty. `GetObject` always binds under the own
 * logon. Each result is a container walked with `next()`, `reset()` and `setFilter()`. Failures
 * arrive as `PlatformError`, which carries an error number and a description that must equal
 * `errorText` of that number. `errorOf` turns a throwing block into that number, with 0 when
 * nothing was thrown.
 */
#include "PlatformFixture.h"

#include "platform/directory/AdsError.h"
#include "platform/directory/DirectoryService.h"

#include <QtTest>

using namespace directory;

namespace {

// LAB lists the own logon and one typed account; LOCKED lets in only its typed account, so
// the own logon's bind of its container fails; OPEN checks nobody.
const QByteArray network = R"({
  "workstation": { "name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin" },
  "domains": [
    { "name": "LAB", "accounts": [
        { "user": "LAB\\admin" },
        { "user": "LAB\\auditor",
          "sha256": "2bb80d537b1da3e38bd30361aa855686bde0eacd7162fef6a25fe97bf527a25b" } ] },
    { "name": "OPEN" },
    { "name": "LOCKED", "accounts": [
        { "user": "LOCKED\\ops",
          "sha256": "30c952fab122c3f9759f02a6d95c3758b246b4fee239957b2d4fee46e26170c4" } ] },
    { "name": "BRANCH", "reachable": false },
    { "name": "FLAKY", "faults": [ { "at": "walk", "after": 2 } ] }
  ],
  "directory": {
    "LAB": [
      { "name": "SRV09", "class": "Computer" },
      { "name": "alice", "class": "User" },
      { "name": "WS07", "class": "Computer" },
      { "name": "Admins", "class": "Group" },
      { "name": "SRV01", "class": "Computer" },
      { "class": "Computer" },
      { "name": "Spooler", "class": "Service" }
    ],
    "FLAKY": [
      { "name": "A", "class": "Computer" },
      { "name": "B", "class": "Computer" },
      { "name": "C", "class": "Computer" }
    ],
    "LOCKED": [ { "name": "X", "class": "Computer" } ]
  }
})";

// Class and name of each child, "?" for one that cannot be read.
QStringList walk(DirectoryContainer& c) {
    // A generic lambda whose two returns must deduce the same type, so `get` has to return exactly
    // `QString`. An unreadable property, such as the name of LAB's unnamed child, reads as "?"
    // instead of ending the walk.
    auto read = [](auto get) {
        try {
            return get();
        } catch (const PlatformError&) {
            return QStringLiteral("?");
        }
    };
    QStringList seen;
    // The walk stops at the first empty result of `next()`. An error thrown by `next()` itself is
    // not caught here and reaches the caller.
    while (const auto child = c.next())
        seen.append(read([&] { return child->Class(); }) + u' ' +
                    read([&] { return child->Name(); }));
    return seen;
}

} // namespace

class TestDirectory : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so each one starts from the network as written here,
    // whatever an earlier one did to it.
    void init() { simnet::loadNetwork(network); }

    void opensWithCredentials_data();
    void opensWithCredentials();
    void refusedPasswordStaysOutOfTheError();
    void listsChildrenInFileOrder();
    void filtersByClass();
    void walkFaultEndsTheListing();
    void bindsUnderTheOwnLogon_data();
    void bindsUnderTheOwnLogon();
};

void TestDirectory::opensWithCredentials_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint64>("error");
    QTest::addColumn<QString>("openedBy");
    // Success is error 0, the value `opensWithCredentials` compares against when the open does not
    // throw.
    const qint64 ok = 0;
    QTest::newRow("own logon listed") << "WinNT://LAB"
                                      << ""
                                      << "" << ok << "LAB\\admin";
    // An empty user selects the own logon, and the password is then not looked at.
    QTest::newRow("own logon ignores a password") << "WinNT://LAB"
                                                  << ""
                                                  << "anything" << ok << "LAB\\admin";
    QTest::newRow("typed account") << "WinNT://LAB"
                                   << "LAB\\auditor"
                                   << "secret" << ok << "LAB\\auditor";
    // A bare user name is looked up in the path's domain, and `user()` reports it exactly as
    // typed, without a domain prefix.
    QTest::newRow("user taken in the domain") << "WinNT://LAB"
                                              << "auditor"
                                              << "secret" << ok << "auditor";
    // Domain and account match in any case, while `user()` keeps the caller's spelling,
    // "lab\\AUDITOR".
    QTest::newRow("domain and user in any case") << "WinNT://lab"
                                                 << "lab\\AUDITOR"
                                                 << "secret" << ok << "lab\\AUDITOR";
    // The only difference from "typed account" is the case of the password's first letter, so the
    // password comparison is case-sensitive.
    QTest::newRow("wrong password") << "WinNT://LAB"
                                    << "LAB\\auditor"
                                    << "Secret" << qint64(LogonFailure) << "";
    QTest::newRow("account of another domain") << "WinNT://LAB"
                                               << "LOCKED\\ops"
                                               << "pw" << qint64(LogonFailure) << "";
    // Naming the logon explicitly makes it a typed account. LAB's entry for it carries no hash, so
    // the logon fails even with an empty password.
    QTest::newRow("listed logon without a password is no typed account")
        << "WinNT://LAB"
        << "LAB\\admin"
        << "" << qint64(LogonFailure) << "";
    // LOCKED has an account list without the own logon. That gives AccessDenied, not LogonFailure,
    // because no credentials were typed.
    QTest::newRow("own logon not listed") << "WinNT://LOCKED"
                                          << ""
                                          << "" << qint64(AccessDenied) << "";
    // A domain with no "accounts" key accepts any user and password.
    QTest::newRow("domain without a list lets anyone in") << "WinNT://OPEN"
                                                          << "whoever"
                                                          << "x" << ok << "whoever";
    QTest::newRow("unknown domain") << "WinNT://NOWHERE"
                                    << ""
                                    << "" << qint64(BadNetPath) << "";
    QTest::newRow("unreachable domain") << "WinNT://BRANCH"
                                        << ""
                                        << "" << qint64(NoSuchDomain) << "";
    QTest::newRow("namespace without a domain") << "WinNT://"
                                                << ""
                                                << "" << qint64(NoInterface) << "";
    // Only a bare domain path opens. An empty domain or a computer below the domain both give
    // NoInterface.
    QTest::newRow("computer below the domain") << "WinNT://LAB/SRV01"
                                               << ""
                                               << "" << qint64(NoInterface) << "";
    // The provider prefix must be exactly "WinNT", in that case. Any other spelling or provider
    // gives BadPathname.
    QTest::newRow("provider name in another case") << "winnt://LAB"
                                                   << ""
                                                   << "" << qint64(BadPathname) << "";
    QTest::newRow("another provider") << "LDAP://LAB"
                                      << ""
                                      << "" << qint64(BadPathname) << "";
}

void TestDirectory::opensWithCredentials() {
    QFETCH(QString, path);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(qint64, error);
    QFETCH(QString, openedBy);
    try {
        // If an error row opens anyway, `QCOMPARE(0, error)` fails. If a success row throws, the
        // catch compares the thrown number with 0 and fails.
        const DomainObject d = OpenDSObject(path, user, password, ADS_SECURE_AUTHENTICATION);
        QCOMPARE(0, error);
        QCOMPARE(d.user(), openedBy);
        QCOMPARE(d.Name(), path.mid(8).toUpper());
    } catch (const PlatformError& e) {
        QCOMPARE(e.number(), error);
        QCOMPARE(e.description(), errorText(error));
        QVERIFY(!e.description().isEmpty());
    }
}

// The password text must appear neither in the error's description nor in `what()`.
void TestDirectory::refusedPasswordStaysOutOfTheError() {
    try {
        OpenDSObject(QStringLiteral("WinNT://LAB"), QStringLiteral("LAB\\auditor"),
                     QStringLiteral("hunter2"), ADS_SECURE_AUTHENTICATION);
        // Reached only if the wrong password did not throw.
        QFAIL("a wrong password opened the domain");
    } catch (const PlatformError& e) {
        QVERIFY(!e.description().contains(QLatin1String("hunter2")));
        QVERIFY(!QString::fromUtf8(e.what()).contains(QLatin1String("hunter2")));
    }
}

void TestDirectory::listsChildrenInFileOrder() {
    // LAB's seven children come back in the order of its "directory" list, including the Service
    // and the child without a name.
    DirectoryContainer lab = GetObject(QStringLiteral("WinNT://LAB"));
    const QStringList all{"Computer SRV09", "User alice", "Computer WS07",  "Group Admins",
                          "Computer SRV01", "Computer ?", "Service Spooler"};
    QCOMPARE(walk(lab), all);
    // A finished walk keeps returning nothing until `reset()` rewinds it to the first child.
    QVERIFY(!lab.next()); // stays at the end
    lab.reset();
    QCOMPARE(walk(lab), all);
}

void TestDirectory::filtersByClass() {
    DirectoryContainer lab = GetObject(QStringLiteral("WinNT://LAB"));
    // The filter "computer" matches the class "Computer", so class matching ignores case. The
    // unnamed computer passes the filter too.
    lab.setFilter({QStringLiteral("computer")});
    QCOMPARE(walk(lab),
             QStringList({"Computer SRV09", "Computer WS07", "Computer SRV01", "Computer ?"}));
}

void TestDirectory::walkFaultEndsTheListing() {
    // FLAKY's walk fault fires after two children. `next()` returns A and B and then throws
    // RpcServerUnavailable, which `errorOf` catches.
    DirectoryContainer flaky = GetObject(QStringLiteral("WinNT://FLAKY"));
    QStringList names;
    const qint64 error = errorOf([&] {
        while (const auto child = flaky.next())
            names.append(child->Name());
    });
    QCOMPARE(names, QStringList({"A", "B"}));
    QCOMPARE(error, qint64(RpcServerUnavailable));
}

void TestDirectory::bindsUnderTheOwnLogon_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("error");
    QTest::addColumn<int>("children");
    // LAB yields all seven children because `GetObject` sets no filter.
    QTest::newRow("own logon listed") << "WinNT://LAB" << qint64(0) << 7;
    // OPEN binds but has no "directory" entry, so the walk is empty.
    QTest::newRow("domain without a directory list") << "WinNT://OPEN" << qint64(0) << 0;
    // A typed account may open it, yet the own logon cannot list it.
    QTest::newRow("own logon refused") << "WinNT://LOCKED" << qint64(AccessDenied) << 0;
    QTest::newRow("unknown domain") << "WinNT://NOWHERE" << qint64(BadNetPath) << 0;
    QTest::newRow("unreachable domain") << "WinNT://BRANCH" << qint64(NoSuchDomain) << 0;
}

void TestDirectory::bindsUnderTheOwnLogon() {
    QFETCH(QString, path);
    QFETCH(qint64, error);
    QFETCH(int, children);
    int seen = 0;
    // `errorOf` wraps both the bind and the walk, so an error from either is compared. `seen`
    // counts the children read before that error.
    QCOMPARE(errorOf([&] {
                 DirectoryContainer c = GetObject(path);
                 while (c.next())
                     ++seen;
             }),
             error);
    QCOMPARE(seen, children);
}

QTEST_GUILESS_MAIN(TestDirectory)
#include "tst_directory.moc"
