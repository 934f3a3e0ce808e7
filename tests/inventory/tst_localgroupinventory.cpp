// The local-group inventory: group and member rows of one computer byte for byte (members of
// each kind, no members, a null Caption, quotes in a group's name, member paths of every
// shape), the member values whatever the server box holds, the group's domain feeding only the
// member query, every outcome (unreachable, no groups, failing queries and walks), the logs,
// the table emptied once per run, the page, the echo in the domain browser's panel 1, and the
// chooser links of the three newer inventory windows.
#include "InventoryTestBase.h"

#include "inventory/FullInvRSOP.h"
#include "inventory/FullInvSchedJob.h"
#include "inventory/FullInvUser.h"
#include "inventory/LocalGroupCollector.h"
#include "shell/AdvancedInventories.h"
#include "shell/WindowTable.h"
#include "support/FakeDiscoveryDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using inventory::FullInvUser;

namespace echo {

// The local-group window's domain browser, keeping every text its panel 1 was given.
class FullInvUser_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    // Gives the fake dialog the local-group window's name and the browser role; the only behaviour
    // this class adds is recording panel 1 texts.
    FullInvUser_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvUser"), Role::Browser) {}
    // Records each text instead of showing it, so a test can compare the exact sequence in order,
    // repeats included.
    void ShowStatus1(const QString& text) override { shown() << text; }
    // Outlives the dialog, which a run unloads at its end.
    static QStringList& shown() {
        // A function-local static is built on first use and lives until the program exits, so the
        // texts survive the dialog being destroyed; because every test shares it, init clears it
        // first.
        static QStringList texts;
        return texts;
    }
};

} // namespace echo

using Browser = echo::FullInvUser_Browser;

namespace {

// A JSON string, or null.
QString js(const char* text) {
    // A null pointer becomes the bare JSON literal null, which the fixture uses for a missing
    // Caption, Description, SID or member path; an empty C string gives a quoted empty string
    // instead.
    if (!text) return QStringLiteral("null");
    QString s = QString::fromUtf8(text);
    // Backslashes are doubled before quotes are escaped, because the other order would double the
    // backslash just added before each quote. Example: SRV01\Administrators becomes
    // "SRV01\\Administrators". Only these two characters are escaped.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Builds one Win32_Group object. Of all the fixture groups, only srv01's domain group passes local
// as false, and that group is absent from every expected row.
QString group(const char* name, const char* caption, const char* description, const char* sid,
              bool local = true) {
    return QStringLiteral(R"({"Name": %1, "Caption": %2, "Description": %3, "SID": %4,
        "LocalAccount": %5})")
        .arg(js(name), js(caption), js(description), js(sid),
             local ? QStringLiteral("true") : QStringLiteral("false"));
}

// A member of the group Domain=domain, Name=name on the computer; `part` is its path or null.
QString member(const char* computer, const char* domain, const char* name, const char* part) {
    // Builds the GroupComponent path
    // \\computer\root\cimv2:Win32_Group.Domain="domain",Name="name". Quotes inside the name get a
    // backslash and the domain is left as given, so O'Brien "x" becomes Name="O'Brien \"x\""
    // before js escapes the whole path again for JSON.
    const QByteArray path = QByteArray("\\\\") + computer + "\\root\\cimv2:Win32_Group.Domain=\"" +
                            domain + "\",Name=\"" + QByteArray(name).replace("\"", "\\\"") + "\"";
    return QStringLiteral(R"({"GroupComponent": %1, "PartComponent": %2})")
        .arg(js(path.constData()), js(part));
}

// The arguments fill %1 to %6 in order: name, accounts, groups, members, extra, then faults. extra
// is pasted raw in front of "accounts", so it must be empty or end with a comma, as srv01's
// address entry does. Every computer reports the domain LAB.
QString computer(const QString& name, const QStringList& groups, const QStringList& members,
                 const QString& faults = {}, const QString& extra = {}) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", %5 "accounts": %2,
      "wmi": {"root\\cimv2": {"Win32_Group": [%3], "Win32_GroupUser": [%4]}}, "faults": [%6]})")
        .arg(name, InventoryTestBase::accounts(), groups.join(QLatin1Char(',')),
             members.join(QLatin1Char(',')), extra, faults);
}

// SRV01: a group with a system account, a user and a group as members, one without members,
// one without Caption, SID or Description whose members have odd paths, one with quotes in
// its name; a group of the domain that must not be listed, and a member of the domain's own
// Administrators that is none of SRV01's.
QString srv01() {
    // The second member names the LAB domain's Administrators group, not SRV01's, so it never
    // appears in srv01Rows. Guests also gets a member path that holds only a server and one that
    // is null. The extra entry gives SRV01 the address used by one row of
    // memberValuesWhateverTheServerBoxHolds.
    return computer(
        "SRV01",
        {group("Administrators", "SRV01\\Administrators", "Full control, all", "S-1-5-32-544"),
         group("Backup Operators", "SRV01\\Backup Operators", "Backup, restore", "S-1-5-32-551"),
         group("Guests", nullptr, nullptr, nullptr),
         group("O'Brien \"x\"", "SRV01\\O'Brien \"x\"", "Quoted", "S-1-5-21-7"),
         group("Domain Users", "LAB\\Domain Users", "All users", "S-1-5-21-513", false)},
        {member("SRV01", "SRV01", "Administrators",
                "\\\\SRV01\\root\\cimv2:Win32_SystemAccount.Domain=\"SRV01\",Name=\"SYSTEM\""),
         member("SRV01", "LAB", "Administrators",
                "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"intruder\""),
         member("SRV01", "SRV01", "Administrators",
                "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"John Doe\""),
         member("SRV01", "SRV01", "Administrators",
                "\\\\SRV01\\root\\cimv2:Win32_Group.Domain=\"LAB\",Name=\"Domain Admins\""),
         member("SRV01", "SRV01", "Guests",
                "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain=\"SRV01\",Name=\"Guest\""),
         member("SRV01", "SRV01", "Guests", "\\\\SRV01"),
         member("SRV01", "SRV01", "Guests", nullptr),
         member("SRV01", "SRV01", "O'Brien \"x\"",
                "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"obrien\""),
         member("SRV01", "LAB", "Domain Users",
                "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"jdoe\"")},
        {}, QStringLiteral(R"("address": "127.0.10.1",)"));
}

// One group of two members, for the member faults.
QString usersOf(const QString& name, const QString& faults) {
    // Latin-1 bytes are enough for these plain names. The member paths name server X, which the
    // expected user values never show, because only the text after "Domain=" is kept.
    const QByteArray n = name.toLatin1();
    return computer(name, {group("Users", (n + "\\Users").constData(), "Users", "S-1-5-32-545")},
                    {member(n.constData(), n.constData(), "Users",
                            "\\\\X\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"ann\""),
                     member(n.constData(), n.constData(), "Users",
                            "\\\\X\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"bob\"")},
                    faults);
}

// SRV02 does not answer, SRV03 has no local group, SRV04's group query fails, SRV05's member
// query fails, SRV06's member walk fails after one member, SRV07's group walk after one group;
// DC01's groups name the domain.
QByteArray fixtureNetwork() {
    // DC01's Administrators has the Caption LAB\Administrators, and its member's GroupComponent
    // names domain LAB, so it is found only when the member query goes to LAB. Guests has no
    // Caption, so its member, whose GroupComponent names DC01, is found through the run's
    // computer.
    return InventoryTestBase::network(
        {srv01(), InventoryTestBase::unreachable("SRV02"), computer("SRV03", {}, {}),
         computer("SRV04", {group("Users", "SRV04\\Users", "Users", "S-1-5-32-545")}, {},
                  R"({"class": "Win32_Group", "at": "query"})"),
         usersOf("SRV05", R"({"class": "Win32_GroupUser", "at": "query"})"),
         usersOf("SRV06", R"({"class": "Win32_GroupUser", "at": "walk", "after": 1})"),
         computer("SRV07",
                  {group("Users", "SRV07\\Users", "Users", "S-1-5-32-545"),
                   group("Guests", "SRV07\\Guests", "Guests", "S-1-5-32-546")},
                  {}, R"({"class": "Win32_Group", "at": "walk", "after": 1})"),
         computer(
             "DC01",
             {group("Administrators", "LAB\\Administrators", "Admins", "S-1-5-32-544"),
              group("Guests", nullptr, "Guests", "S-1-5-32-546")},
             {member("DC01", "LAB", "Administrators",
                     "\\\\DC01\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"adm\""),
              member("DC01", "DC01", "Guests",
                     "\\\\DC01\\root\\cimv2:Win32_UserAccount.Domain=\"DC01\",Name=\"gst\"")})});
}

// Rows read back from the table carry four leading fields before the four inventory values; the
// server is at index 3 and the group name at index 4, as browserEcho and srv01Log rely on.
QStringList row(const QString& server, const QStringList& values) {
    return InventoryTestBase::row(server, values);
}

// Marks a database NULL in a read-back row. Here it is the user value of each group's first row,
// which holds the group and no member.
const QString kNull = QStringLiteral("<NULL>");

// Each local group gives one row with a NULL user, then one row per member in fixture order.
// Blanks and apostrophes become underscores, double quotes stay, and the member's ",Name=" reads
// "/Name=". The second column holds the Caption, or No_Group_Description when the Caption is null.
// Only the server field depends on the argument.
QList<QStringList> srv01Rows(const QString& server = QStringLiteral("SRV01")) {
    const QStringList admins{"Administrators", "SRV01\\Administrators", "S-1-5-32-544"};
    const QStringList backup{"Backup_Operators", "SRV01\\Backup_Operators", "S-1-5-32-551"};
    const QStringList guests{"Guests", "No_Group_Description", "No_Group_SID"};
    const QStringList quoted{"O_Brien_\"x\"", "SRV01\\O_Brien_\"x\"", "S-1-5-21-7"};
    return {row(server, admins + QStringList{kNull}),
            row(server, admins + QStringList{"\"SRV01\"/Name=\"SYSTEM\""}),
            row(server, admins + QStringList{"\"LAB\"/Name=\"John_Doe\""}),
            row(server, admins + QStringList{"\"LAB\"/Name=\"Domain_Admins\""}),
            row(server, backup + QStringList{kNull}),
            row(server, guests + QStringList{kNull}),
            row(server, guests + QStringList{"\"SRV01\"/Name=\"Guest\""}),
            row(server, guests + QStringList{"\\\\SRV01"}),
            row(server, guests + QStringList{"No_User_Name"}),
            row(server, quoted + QStringList{kNull}),
            row(server, quoted + QStringList{"\"LAB\"/Name=\"obrien\""})};
}

// Log lines: every value followed by one blank.
QByteArray logLines(const QString& server, const QList<QStringList>& values) {
    // Passes the trailer that closes every value of a log line to the shared builder, so each
    // expected line matches the inventory's own format byte for byte.
    return invtest::logLines(server, values, QStringLiteral(" \r\n"));
}

// One line per member row; the group without members has one with an empty user value.
QByteArray srv01Log() {
    // Keeps only the member rows and drops their four leading fields; the NULL-user group rows are
    // not logged.
    QList<QStringList> lines;
    for (const QStringList& r : srv01Rows()) {
        if (r.last() != kNull) lines << r.mid(4);
    }
    // Index 3 falls after the three Administrators member lines, at indices 0 to 2, and before the
    // Guests lines, which puts Backup Operators' empty-user line in group order.
    lines.insert(3, {"Backup_Operators", "SRV01\\Backup_Operators", "S-1-5-32-551", ""});
    return logLines("SRV01", lines);
}

} // namespace

// Each test gets a fresh fixture and a fresh local-group window, both created in init.
class TestLocalGroupInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    // QPointer goes null if the window is destroyed, which chooserLinks does on purpose.
    QPointer<FullInvUser> m_w;

    QList<QStringList> tableRows() { return m_fx->rows("LocalAccount"); }

private slots:
    // The fixture and its network are set up before the window opens. The echo texts are static
    // and shared, so they are cleared here. The domain box gets LAB, the domain every fixture
    // computer reports.
    void init() {
        m_fx = std::make_unique<InventoryTestBase>("LocalAccount");
        m_fx->setNetwork(fixtureNetwork());
        echo::FullInvUser_Browser::shown().clear();
        m_w = ui::Forms::open<FullInvUser>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    // Only the fixture is released here; the window is not closed explicitly.
    void cleanup() { m_fx.reset(); }

    // With the one-file box cleared, the log is named after the computer. The list differs from
    // the table: it keeps blanks and apostrophes and shows ",Name=". Its further member rows show
    // the group's Description, or No User Description and No User SID when these are null. A null
    // path shows No Group Name, and a group without members shows an empty user value.
    void groupsAndMembersOfOneComputer() {
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "SRV01");
        QCOMPARE(tableRows(), srv01Rows());
        QCOMPARE(m_fx->kindFile("SRV01-12112011LocalAccounts.log"), srv01Log());

        // The first member on the group's own row (with the group's picture), each further
        // member on a row of its own repeating the group's Name, Description and SID.
        const QList<QStringList> list{
            {"Administrators", "SRV01\\Administrators", "S-1-5-32-544",
             "\"SRV01\",Name=\"SYSTEM\""},
            {"Administrators", "Full control, all", "S-1-5-32-544", "\"LAB\",Name=\"John Doe\""},
            {"Administrators", "Full control, all", "S-1-5-32-544",
             "\"LAB\",Name=\"Domain Admins\""},
            {"Backup Operators", "SRV01\\Backup Operators", "S-1-5-32-551", ""},
            {"Guests", " No Group Description", "No Group SID", "\"SRV01\",Name=\"Guest\""},
            {"Guests", "No User Description", "No User SID", "\\\\SRV01"},
            {"Guests", "No User Description", "No User SID", "No Group Name"},
            {"O'Brien \"x\"", "SRV01\\O'Brien \"x\"", "S-1-5-21-7", "\"LAB\",Name=\"obrien\""}};
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), list);
        const auto& model = m_w->list()->listModel()->rows();
        // Pictures mark each group's first row: Administrators at 0, Backup Operators at 3, Guests
        // at 4 and the quoted group at 7.
        const QList<bool> pictured{true, false, false, true, true, false, false, true};
        // If the model held fewer rows than expected, the list comparison above would already have
        // failed.
        for (size_t i = 0; i < model.size(); ++i)
            QCOMPARE(!model.at(i).icon.isNull(), pictured.at(qsizetype(i)));
        // Both the maximum and the final value equal the number of SRV01's local groups, four; the
        // domain group does not count.
        QCOMPARE(m_w->progressBar()->maximum(), 4);
        QCOMPARE(m_w->progressBar()->value(), 4);
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("Completed..."));
        // The expected header keeps a trailing blank after Group_Name.
        QCOMPARE(m_w->list()->columnText(1), QStringLiteral("Group_Name "));
    }

    // The member values do not depend on how the server box names the computer; the rows
    // name it as the box does.
    void memberValuesWhateverTheServerBoxHolds_data() {
        // Three spellings of SRV01: as listed, lower case, and the address from srv01's extra
        // entry.
        QTest::addColumn<QString>("server");
        QTest::newRow("as listed") << "SRV01";
        QTest::newRow("other letters") << "srv01";
        QTest::newRow("address") << "127.0.10.1";
    }
    void memberValuesWhateverTheServerBoxHolds() {
        QFETCH(QString, server);
        InventoryTestBase::inventory(m_w, server);
        QList<QStringList> admins;
        for (const QStringList& r : tableRows()) {
            // Index 4 holds the group name. Only the four rows of SRV01's own Administrators may
            // match, because the member whose path names LAB's Administrators is left out whatever
            // the box holds.
            if (r.at(4) == QLatin1String("Administrators")) admins << r;
        }
        QCOMPARE(admins, srv01Rows(server).mid(0, 4));
    }

    void memberPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("user");
        // For the four known classes under root\cimv2, the user value is everything after
        // "Domain=", so every such row expects v itself.
        const QString v = "\"SRV01\",Name=\"jdoe\"";
        QTest::newRow("system account")
            << "\\\\SRV01\\root\\cimv2:Win32_SystemAccount.Domain=" + v << v;
        QTest::newRow("user") << "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain=" + v << v;
        QTest::newRow("group account")
            << "\\\\SRV01\\root\\cimv2:Win32_GroupAccount.Domain=" + v << v;
        QTest::newRow("group") << "\\\\SRV01\\root\\cimv2:Win32_Group.Domain=" + v << v;
        QTest::newRow("longer server")
            << "\\\\FILESERVER01\\root\\cimv2:Win32_UserAccount.Domain=" + v << v;
        // A path ending in "Domain=" yields an empty value rather than failing.
        QTest::newRow("empty value") << "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain="
                                     << "";
        // Matching is case-sensitive: with ROOT in upper case, nothing is recognised and the path
        // comes back unchanged.
        QTest::newRow("case of the head") << "\\\\SRV01\\ROOT\\cimv2:Win32_UserAccount.Domain=" + v
                                          << "\\\\SRV01\\ROOT\\cimv2:Win32_UserAccount.Domain=" + v;
        // Without "=", or with a class outside the four known ones, only "root\cimv2:Win32" is cut
        // out and the rest is kept.
        QTest::newRow("head without =") << "\\\\SRV01\\root\\cimv2:Win32_UserAccount.Domain"
                                        << "\\\\SRV01\\_UserAccount.Domain";
        QTest::newRow("unknown class") << "\\\\SRV01\\root\\cimv2:Win32_Account.Domain=" + v
                                       << "\\\\SRV01\\_Account.Domain=" + v;
        // A namespace other than root\cimv2 leaves the path untouched.
        QTest::newRow("another namespace")
            << "\\\\SRV01\\root\\other:Win32_UserAccount.Domain=" + v
            << "\\\\SRV01\\root\\other:Win32_UserAccount.Domain=" + v;
        // A relative path, or one whose server part is empty, gets only the same cut, never the
        // value extraction.
        QTest::newRow("relative path")
            << "root\\cimv2:Win32_UserAccount.Domain=" + v << "_UserAccount.Domain=" + v;
        // An empty path, or one holding only a server, comes back unchanged.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("server only") << "\\\\SRV01"
                                     << "\\\\SRV01";
        QTest::newRow("no server") << "\\\\\\root\\cimv2:Win32_UserAccount.Domain=" + v
                                   << "\\\\\\_UserAccount.Domain=" + v;
    }
    void memberPaths() {
        QFETCH(QString, path);
        QFETCH(QString, user);
        // This is the list form; the table form then shows "/" for "," and underscores for blanks,
        // as in srv01Rows.
        QCOMPARE(inventory::memberUserName(path), user);
    }

    // The query names the group with its quotes kept, in a path and a WQL literal that read
    // back as the group's domain and name.
    void memberQueryText_data() {
        // The domain and the name sit in single quotes inside a double-quoted Win32_Group path.
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "SRV01"
                               << "Administrators"
                               << "Win32_GroupUser WHERE GroupComponent = "
                                  "\"Win32_Group.Domain='SRV01',Name='Administrators'\"";
        // Worked example: the one backslash in A\B becomes four, since it is escaped once for the
        // path and once for the WQL literal. The apostrophe becomes two backslashes and an
        // apostrophe, and each double quote becomes a backslash and a quote.
        QTest::newRow("quotes")
            << "A\\B"
            << "O'Brien \"x\""
            << "Win32_GroupUser WHERE GroupComponent = "
               "\"Win32_Group.Domain='A\\\\\\\\B',Name='O\\\\'Brien \\\"x\\\"'\"";
    }
    void memberQueryText() {
        QFETCH(QString, domain);
        QFETCH(QString, name);
        QFETCH(QString, query);
        QCOMPARE(inventory::memberQuery(domain, name), query);
    }

    // A Caption "domain\name" sends the member query to that domain; the rows, the log and
    // the next group (without Caption) keep the computer of the run.
    void groupDomainFeedsOnlyTheMemberQuery() {
        // Rows and log lines name DC01 even for the LAB-captioned group. No LAB log is written,
        // and StrServer still holds DC01 after the run. The Guests group, without a Caption, falls
        // back to DC01 for its member query.
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "DC01");
        QCOMPARE(tableRows(),
                 (QList<QStringList>{
                     row("DC01", {"Administrators", "LAB\\Administrators", "S-1-5-32-544", kNull}),
                     row("DC01", {"Administrators", "LAB\\Administrators", "S-1-5-32-544",
                                  "\"LAB\"/Name=\"adm\""}),
                     row("DC01", {"Guests", "No_Group_Description", "S-1-5-32-546", kNull}),
                     row("DC01", {"Guests", "No_Group_Description", "S-1-5-32-546",
                                  "\"DC01\"/Name=\"gst\""})}));
        QCOMPARE(m_fx->kindFile("DC01-12112011LocalAccounts.log"),
                 logLines("DC01", {{"Administrators", "LAB\\Administrators", "S-1-5-32-544",
                                    "\"LAB\"/Name=\"adm\""},
                                   {"Guests", "No_Group_Description", "S-1-5-32-546",
                                    "\"DC01\"/Name=\"gst\""}}));
        QVERIFY(!m_fx->kindFileExists("LAB-12112011LocalAccounts.log"));
        QCOMPARE(m_w->StrServer, QStringLiteral("DC01"));
    }

    // One run over every kind of computer, into the run-wide log; the table emptied once.
    void runOverEveryKindOfComputer() {
        // A stale row from an earlier run; it is missing from the expected rows, so the run
        // empties the table before writing.
        m_fx->exec("INSERT INTO LocalAccount (Server) VALUES ('OLD')");
        // SRV07 is left out of this run; its group-walk failure is covered by statusOfEachOutcome.
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03", "SRV04", "SRV05", "SRV06"});
        const QStringList users{"Users", "SRV05\\Users", "S-1-5-32-545"};
        const QStringList users6{"Users", "SRV06\\Users", "S-1-5-32-545"};
        // An unreachable computer gives four No_Access values. No groups and a failing group query
        // both give four No_User_Info. A failing member query keeps the group row and adds one
        // No_User_Name row. A member walk that fails after one member keeps that member and then
        // adds No_User_Name, so the second member never appears.
        const QList<QStringList> expected =
            srv01Rows() +
            QList<QStringList>{row("SRV02", QStringList(4, "No_Access")),
                               row("SRV03", QStringList(4, "No_User_Info")),
                               row("SRV04", QStringList(4, "No_User_Info")),
                               row("SRV05", users + QStringList{kNull}),
                               row("SRV05", users + QStringList{"No_User_Name"}),
                               row("SRV06", users6 + QStringList{kNull}),
                               row("SRV06", users6 + QStringList{"\"LAB\"/Name=\"ann\""}),
                               row("SRV06", users6 + QStringList{"No_User_Name"})};
        QCOMPARE(tableRows(), expected);
        // The run-wide log holds no NULL-user group rows. SRV05 therefore logs only its
        // No_User_Name line, and SRV06 logs its first member and the failure line.
        QCOMPARE(m_fx->kindFile("GlobalLocalAccounts.log"),
                 srv01Log() + logLines("SRV02", {QStringList(4, "No_Access")}) +
                     logLines("SRV03", {QStringList(4, "No_User_Info")}) +
                     logLines("SRV04", {QStringList(4, "No_User_Info")}) +
                     logLines("SRV05", {users + QStringList{"No_User_Name"}}) +
                     logLines("SRV06", {users6 + QStringList{"\"LAB\"/Name=\"ann\""},
                                        users6 + QStringList{"No_User_Name"}}));
        // This second log takes only the unreachable computer, behind the fixture's time stamp and
        // the domain.
        QCOMPARE(m_fx->kindFile("12112011-InvLocalAccounts.log"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV02 No_Access No_Access No_Access "
                            "No_Access\r\n"));
        // The list shows the last computer's rows.
        QCOMPARE(
            InventoryTestBase::listRows(m_w->list()),
            (QList<QStringList>{{"Users", "SRV06\\Users", "S-1-5-32-545", "\"LAB\",Name=\"ann\""},
                                {"Users", "Users", "S-1-5-32-545", "No User Name"}}));

        // A second run replaces both the table rows and the run-wide log, instead of adding to
        // them.
        InventoryTestBase::runOver<Browser>({"SRV03"});
        QCOMPARE(tableRows(), QList<QStringList>{row("SRV03", QStringList(4, "No_User_Info"))});
        QCOMPARE(m_fx->kindFile("GlobalLocalAccounts.log"),
                 logLines("SRV03", {QStringList(4, "No_User_Info")}));
    }

    // With the one-file box cleared, each computer gets its own log, the unreachable one included,
    // and the run-wide file is not created.
    void oneLogPerComputerWithoutTheGlobalFile() {
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02"});
        QCOMPARE(m_fx->kindFile("SRV01-12112011LocalAccounts.log"), srv01Log());
        QCOMPARE(m_fx->kindFile("SRV02-12112011LocalAccounts.log"),
                 logLines("SRV02", {QStringList(4, "No_Access")}));
        QVERIFY(!m_fx->kindFileExists("GlobalLocalAccounts.log"));
    }

    void statusOfEachOutcome_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("label");
        // The start text is shown for every reachable computer; the leading blank in the
        // empty-class text is part of the expected value.
        const QString start = "Enumerating users & group...";
        const QString empty = " Empty or Missing Class";
        QTest::newRow("groups") << "SRV01" << invtest::statusTexts("SRV01", start, {"Completed"})
                                << "Completed...";
        // No groups shows the empty-class text and still completes.
        QTest::newRow("no group") << "SRV03"
                                  << invtest::statusTexts("SRV03", start, {empty, "Completed"})
                                  << "Completed...";
        // A failing group query shows the empty-class text and ends with "End enumerating..."
        // instead of "Completed...".
        QTest::newRow("group query fails")
            << "SRV04" << invtest::statusTexts("SRV04", start, {empty}) << "End enumerating...";
        // A failing member query or member walk, and a failing group walk, show nothing after the
        // start text, and the label holds the failure text.
        QTest::newRow("member query fails")
            << "SRV05" << invtest::statusTexts("SRV05", start, {}) << "Generic failure";
        QTest::newRow("member walk fails")
            << "SRV06" << invtest::statusTexts("SRV06", start, {}) << "Generic failure";
        QTest::newRow("group walk fails")
            << "SRV07" << invtest::statusTexts("SRV07", start, {}) << "Generic failure";
        QTest::newRow("unreachable")
            << "SRV02" << invtest::unreachableTexts("SRV02") << "The RPC server is unavailable.";
    }
    void statusOfEachOutcome() {
        QFETCH(QString, server);
        QFETCH(QStringList, texts);
        QFETCH(QString, label);
        // Every outcome, failures included, ends with "Inventory completed" in panel 3 and the
        // connect button enabled again.
        QCOMPARE(InventoryTestBase::statusShownFor(m_w, server), texts);
        QCOMPARE(m_w->progressLabel()->text(), label);
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        QVERIFY(m_w->cmdConnect()->isEnabled());
    }

    void emptyServerBoxConnectsNothing() {
        // An empty server box gives the no-server text in panel 4 and still ends with "Inventory
        // completed" in panel 3.
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected..."));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
    }

    // The domain browser's panel 1 follows each connection while it is the chosen dialog.
    void browserEcho_data() {
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QStringList>("echoed");
        // With the current logon the echo reads "Connecting SRV01"; another credential adds "to".
        // An unreachable computer ends with "Unable to connect" either way.
        QTest::newRow("current logon, connects")
            << false << "SRV01" << true << QStringList{"Connecting SRV01", "Connected SRV01"};
        QTest::newRow("other credential, connects")
            << true << "SRV01" << true << QStringList{"Connecting to SRV01", "Connected to SRV01"};
        QTest::newRow("current logon, unreachable")
            << false << "SRV02" << true
            << QStringList{"Connecting SRV02", "Unable to connect SRV02"};
        QTest::newRow("other credential, unreachable")
            << true << "SRV02" << true
            << QStringList{"Connecting to SRV02", "Unable to connect SRV02"};
        // An open browser that is not the chosen dialog receives nothing.
        QTest::newRow("browser not chosen") << false << "SRV01" << false << QStringList{};
        QTest::newRow("other credential, not chosen") << true << "SRV02" << false << QStringList{};
    }
    void browserEcho() {
        QFETCH(bool, other);
        QFETCH(QString, server);
        QFETCH(bool, chosen);
        QFETCH(QStringList, echoed);
        if (other) {
            // The third option switches the panel to another credential, which changes only the
            // wording of the echo.
            m_w->panel()->option3()->click();
            m_w->panel()->txtUsername()->setText("admin");
            m_w->panel()->txtPassword()->setText("secret");
        }
        // The browser is opened before the run and chosen through FullInvBrowse, where 1 means
        // chosen and 0 not chosen.
        ui::Forms::open<echo::FullInvUser_Browser>();
        m_w->FullInvBrowse = chosen ? 1 : 0;
        InventoryTestBase::inventory(m_w, server);
        QCOMPARE(echo::FullInvUser_Browser::shown(), echoed);
        // The first table row names the computer as the box holds it.
        QCOMPARE(m_fx->rows("LocalAccount").first().at(3), server);

        // Disconnect names the run's computer, while the browser is the chosen dialog.
        echo::FullInvUser_Browser::shown().clear();
        // The run closes the browser, so it is reopened and chosen again before Disconnect is
        // clicked.
        ui::Forms::open<echo::FullInvUser_Browser>(); // the run closed it
        m_w->FullInvBrowse = chosen ? 1 : 0;
        m_w->panel()->disconnectButton()->click();
        QCOMPARE(echo::FullInvUser_Browser::shown(),
                 chosen ? QStringList{"Disconnected " + server} : QStringList{});
        // Disconnect always writes "Disconnected" to the window's own panel 1 and clears the
        // progress label, whether or not the browser is chosen.
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QVERIFY(m_w->progressLabel()->text().isEmpty());
    }

    // A browser that is the chosen dialog but not open is not opened to echo.
    void noEchoIntoABrowserThatIsNotOpen() {
        // Chosen but never opened: after the run no browser exists, and the window's panel 1 reads
        // "Disconnected".
        m_w->FullInvBrowse = 1;
        InventoryTestBase::inventory(m_w, "SRV01");
        QVERIFY(!ui::Forms::find<echo::FullInvUser_Browser>());
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
    }

    void pageOfALog() {
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "SRV03");
        // Queues the answer the fixture's file dialog will give, which is SRV03's per-computer
        // log.
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/LocalAccount/SRV03-12112011LocalAccounts.log");
        m_w->cmdExportIE()->click();
        // The file dialog is asked with the pattern "*LocalAccounts.log".
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName,
                 QStringLiteral("*LocalAccounts.log"));
        // The page has eight column headers; its single row carries the date, time, domain and
        // server, four No_User_Info values, and one extra " Empty " cell.
        QCOMPARE(m_fx->kindFile("SRV03-12112011LocalAccounts.htm"),
                 m_fx->expectedPage("local accounts",
                                    {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                                     "<th> Server </th>", "<th> Group_Name </th>",
                                     "<th> Group_Description </th>", "<th> Group_SID </th>",
                                     "<th> User_Infos </th>"},
                                    "SRV03-12112011LocalAccounts",
                                    {{"12/11/2011", "14:05:09", "LAB", "SRV03", "No_User_Info",
                                      "No_User_Info", "No_User_Info", "No_User_Info", " Empty "}}));
    }

    // Links 3, 7 and 9 of the chooser open their windows, which close it and start from an
    // empty table.
    void chooserLinks_data() {
        // Each case gives the chooser link, the window and table it must produce, and the expected
        // caption and title label.
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titleName");
        QTest::addColumn<QString>("title");
        QTest::newRow("local groups") << 3 << "FullInvUser"
                                      << "LocalAccount"
                                      << " Advanced local user inventory"
                                      << "Label3"
                                      << "Active Directory users & groups";
        QTest::newRow("jobs") << 7 << "FullInvSchedJob"
                              << "SchedJob"
                              << "Advanced AT Scheduler inventory"
                              << "Label6"
                              << "Advanced AT scheduler jobs";
        QTest::newRow("policy") << 9 << "FullInvRSOP"
                                << "RsopRights"
                                << "Advanced RSoP inventory"
                                << "Label6"
                                << "Advanced RSoP Inventory";
    }
    void chooserLinks() {
        QFETCH(int, link);
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, titleName);
        QFETCH(QString, title);
        // Closes init's local-group window so findByName("FullInvUser") can only find the window
        // that the link opens.
        m_w->closeForm();
        QCoreApplication::processEvents();
        // The table is given a stray column and a stale row. The checks below then show that the
        // opened window leaves it empty, with the five leading columns followed by its kind's
        // columns.
        m_fx->exec("CREATE TABLE IF NOT EXISTS " + table + " (Other TEXT)");
        m_fx->exec("INSERT INTO " + table + " (Other) VALUES ('old')");
        WindowTable::registerWindows();
        ui::Forms::open<AdvancedInventories>()->LabelLink_Click(link);
        auto* w = qobject_cast<inventory::InventoryWindow*>(ui::Forms::findByName(window));
        QVERIFY(w);
        // Opening a window through its link closes the chooser.
        QVERIFY(!ui::Forms::findByName("AdvancedInventories"));
        QVERIFY(m_fx->rows(table).isEmpty());
        QCOMPARE(m_fx->columns(table), QStringList({"Number", "Date", "Time", "Domain", "Server"}) +
                                           inventory::findInventoryKind(window)->columnNames());
        QCOMPARE(w->windowTitle(), caption);
        auto* label = w->findChild<QLabel*>(titleName);
        QVERIFY(label);
        QCOMPARE(label->text(), title);
        // Only the RSoP window has the CheckScheduled box.
        QCOMPARE(w->findChild<QCheckBox*>("CheckScheduled") != nullptr, window == "FullInvRSOP");
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling init before each test
// and cleanup after it, once for each data row.
QTEST_MAIN(TestLocalGroupInventory)
#include "tst_localgroupinventory.moc"
