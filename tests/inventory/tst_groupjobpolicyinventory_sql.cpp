// The local-group, scheduled-job and policy inventories in SQL Server, against the private
// server: per kind the computer_inv mark of the complete computer only (not of one unreachable
// after it, one without items, one whose query fails, one cut short), the main table purged for
// the marked computer, and the temp rows of a run: items, marker rows without a date, the
// jobs' marker word and Status left unset, rows naming the run's computer.
#include "InventoryTestBase.h"
#include "SqlInventoryTest.h"

#include "inventory/FullInvRSOP.h"
#include "inventory/FullInvSchedJob.h"
#include "inventory/FullInvUser.h"

#include <QtTest>

using Rows = QList<QStringList>;
using namespace sqlinv;

namespace {

QString member(const char* computer, const char* domain, const char* user) {
    return QStringLiteral(
               R"({"GroupComponent": "\\\\%1\\root\\cimv2:Win32_Group.Domain=\"%2\",Name=\"Users\"",
        "PartComponent": "\\\\%1\\root\\cimv2:Win32_UserAccount.Domain=\"LAB\",Name=\"%3\""})")
        .arg(QLatin1String(computer), QLatin1String(domain), QLatin1String(user));
}

QString computer(const char* name, const QString& groups, const QString& members,
                 const QString& jobs, const QString& policy, const QString& faults = {}) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB",
      "wmi": {"root\\cimv2": {"Win32_Group": [%2], "Win32_GroupUser": [%3],
                              "Win32_ScheduledJob": [%4]},
              "root\\rsop\\computer": {%5}}, "faults": [%6]})")
        .arg(QLatin1String(name), groups, members, jobs, policy, faults);
}

// The group's Caption names the domain: the member query goes there, the rows name the run's
// computer.
QString usersGroup(const char* domain) {
    return QStringLiteral(R"({"Name": "Users", "Caption": "%1\\Users", "Description": "Users",
        "SID": "S-1-5-32-545", "LocalAccount": true})")
        .arg(QLatin1String(domain));
}

const QString kJob = QStringLiteral(
    R"({"JobId": 1, "Name": "At1", "JobStatus": "Success", "Command": "backup.cmd /a, /b",
        "Description": "Nightly", "Owner": "LAB\\admin", "StartTime": "********123000.000000+060",
        "Status": "OK"})");
const QString kPolicy = QStringLiteral(
    R"("RSOP_SecuritySettingBoolean": [{"KeyName": "EnableGuestAccount", "Precedence": 1,
         "Setting": false, "Type": 1}, {"KeyName": "ClearTextPassword", "Precedence": 1,
         "Setting": true, "Type": 1}],
       "RSOP_SecuritySettingNumeric": [{"KeyName": "MinimumPasswordLength", "Precedence": 1,
         "Setting": 8, "Type": 2}])");
const QString kNoPolicy =
    QStringLiteral(R"("RSOP_SecuritySettingBoolean": [], "RSOP_SecuritySettingNumeric": [])");

// SRV01 everything; SRV02 does not answer; SRV03 nothing of any kind; SRV04's queries fail;
// SRV05 is cut short: a member query fails, the job and boolean walks fail after one item.
QByteArray fixtureNetwork() {
    const QString all = usersGroup("LAB");
    const QString members = member("SRV01", "LAB", "ann") + "," + member("SRV01", "LAB", "bob");
    return InventoryTestBase::network({
        computer("SRV01", all, members, kJob, kPolicy),
        InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", {}, {}, {}, kNoPolicy),
        computer("SRV04", all, members, kJob, kPolicy,
                 R"({"class": "Win32_Group", "at": "query"},
                    {"class": "Win32_ScheduledJob", "at": "query"},
                    {"class": "RSOP_SecuritySettingNumeric", "at": "query"})"),
        computer("SRV05", usersGroup("SRV05"), member("SRV05", "SRV05", "ann"),
                 kJob + "," + QString(kJob).replace("\"JobId\": 1", "\"JobId\": 2"), kPolicy,
                 R"({"class": "Win32_GroupUser", "at": "query"},
                    {"class": "Win32_ScheduledJob", "at": "walk", "after": 1},
                    {"class": "RSOP_SecuritySettingBoolean", "at": "walk", "after": 1})"),
    });
}

const QStringList kServers{"SRV01", "SRV02", "SRV03", "SRV04", "SRV05"};
const QString kNull = QStringLiteral("<NULL>");

inventory::InventoryWindow* openWindow(const QString& window) {
    inventory::InventoryWindow* w = nullptr;
    if (window == QLatin1String("FullInvUser"))
        w = ui::Forms::open<inventory::FullInvUser>();
    else if (window == QLatin1String("FullInvSchedJob"))
        w = ui::Forms::open<inventory::FullInvSchedJob>();
    else
        w = ui::Forms::open<inventory::FullInvRSOP>();
    w->panel()->comboDomaine()->setText("LAB");
    return w;
}

} // namespace

class TestGroupJobPolicyInventorySql : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;

    // Lists the computers in the kind's domain browser (all due, "Delete When Updated"
    // ticked) and runs the browser's "Inventory".
    void run(inventory::InventoryWindow* w) {
        auto* browser =
            qobject_cast<FakeDiscoveryDialog*>(ui::Forms::openByName(w->kind().browserDialog));
        QVERIFY(browser);
        logIn(browser);
        browser->deleteEntries = 1;
        for (const QString& s : kServers) {
            listComputer(w, browser, s);
            QCOMPARE(browser->StrCurrentSQLEntryBrowserInf, QStringLiteral("First_Request"));
        }
        browser->inventorySelected();
    }

private slots:
    void initTestCase() {
        registerFakeDialog<fakes::FullInvUser_Browser>();
        registerFakeDialog<fakes::FullInvSchedJob_Browser>();
        registerFakeDialog<fakes::FullInvRSOP_Browser>();
    }
    void init() {
        SQLTEST_START_OR_SKIP();
        sqltest::clear();
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
    }
    void cleanup() { m_fx.reset(); }

    // Only the complete computer is marked and has its old rows purged.
    void marks_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("firstColumn");
        QTest::newRow("local groups") << "FullInvUser"
                                      << "Group_Name";
        QTest::newRow("jobs") << "FullInvSchedJob"
                              << "Job_Name";
        QTest::newRow("policy") << "FullInvRSOP"
                                << "Key_Name";
    }
    void marks() {
        QFETCH(QString, window);
        QFETCH(QString, firstColumn);
        inventory::InventoryWindow* w = openWindow(window);
        const inventory::InventoryKind& kind = w->kind();
        for (const QString& s : kServers)
            sqltest::exec(sqltest::kInventories,
                          QStringLiteral("INSERT INTO %1 (Domain, Computer, %2) VALUES "
                                         "('LAB', ?, 'old')")
                              .arg(kind.sqlPurgeTable, firstColumn),
                          {s});
        run(w);

        Rows expected{{"LAB", "SRV01", "1", kNow}};
        for (const QString& s : kServers.mid(1))
            expected << QStringList{"LAB", s, "0", kNever};
        QCOMPARE(computerMarks(kind.computerFlag), expected);
        QStringList kept;
        for (const QStringList& r : sqltest::rows(
                 sqltest::kInventories, QStringLiteral("SELECT Computer FROM %1 ORDER BY Computer")
                                            .arg(kind.sqlPurgeTable)))
            kept << r.first();
        QCOMPARE(kept, kServers.mid(1));
    }

    void localGroupTempRows() {
        run(openWindow("FullInvUser"));
        const QStringList users{"Users", "LAB\\Users", "S-1-5-32-545"};
        const QStringList users5{"Users", "SRV05\\Users", "S-1-5-32-545"};
        QCOMPARE(tableRows("LocalAccountTemp", "User_Name NULLS FIRST"),
                 (Rows{itemRow("SRV01", users + QStringList{kNull}),
                       itemRow("SRV01", users + QStringList{"\"LAB\"/Name=\"ann\""}),
                       itemRow("SRV01", users + QStringList{"\"LAB\"/Name=\"bob\""}),
                       markerRow("SRV02", "No_Access", 4), markerRow("SRV03", "No_User_Info", 4),
                       markerRow("SRV04", "No_User_Info", 4),
                       itemRow("SRV05", users5 + QStringList{kNull}),
                       itemRow("SRV05", users5 + QStringList{"No_User_Name"})}));
    }

    // The jobs' marker rows carry "No_AT_Task_Info" and leave Status unset.
    void jobTempRows() {
        run(openWindow("FullInvSchedJob"));
        const QStringList job{"At1",     "1",          "Success", "backup.cmd_/a/_/b",
                              "Nightly", "LAB\\admin", "1230",    "OK"};
        QCOMPARE(tableRows("SchedJobTemp", "Job_ID"),
                 (Rows{itemRow("SRV01", job), markerRow("SRV02", "No_Access", 7, 1),
                       markerRow("SRV03", "No_AT_Task_Info", 7, 1),
                       markerRow("SRV04", "No_AT_Task_Info", 7, 1), itemRow("SRV05", job)}));
    }

    void policyTempRows() {
        run(openWindow("FullInvRSOP"));
        const QStringList guest{"EnableGuestAccount", "1", "False", "1"};
        const QStringList clear{"ClearTextPassword", "1", "True", "1"};
        const QStringList length{"MinimumPasswordLength", "1", "8", "2"};
        // Inserted in this order; the date sorts the markers after their computer's items.
        QCOMPARE(tableRows("RsopRightsTemp", "Insert_Date NULLS LAST, Key_Name"),
                 (Rows{itemRow("SRV01", clear), itemRow("SRV01", guest), itemRow("SRV01", length),
                       markerRow("SRV02", "No_Access", 4), markerRow("SRV03", "No_RSOP_Info", 4),
                       itemRow("SRV04", clear), itemRow("SRV04", guest),
                       markerRow("SRV04", "No_RSOP_Info", 4), itemRow("SRV05", guest),
                       itemRow("SRV05", length)}));
    }
};

QTEST_MAIN(TestGroupJobPolicyInventorySql)
#include "tst_groupjobpolicyinventory_sql.moc"
