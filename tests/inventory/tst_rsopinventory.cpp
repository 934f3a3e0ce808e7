// The security-policy inventory: boolean then numeric settings of a computer, each with its
// list row, table row and log line; one no-information row when either class yields nothing,
// after the other class's rows; a missing Type; the unreachable computer that keeps its texts;
// the connection let go after each computer; Disconnect; the page.
#include "InventoryTestBase.h"

#include "inventory/FullInvRSOP.h"
#include "inventory/FullInvSchedJob.h"
#include "support/FakeDiscoveryDialog.h"
#include "ui/Lamp.h"
#include "ui/RunPump.h"

#include <QLabel>
#include <QtTest>

using inventory::FullInvRSOP;
using invtest::logLines;
using Browser = fakes::FullInvRSOP_Browser;

namespace {

// Setting i of a class: booleans alternate, numbers count in tens. The first boolean's key
// holds blanks and a comma; the first number has no Type.
QString setting(bool boolean, int i) {
    const QString key = boolean && i == 0
                            ? QStringLiteral("Lockout, strict mode")
                            : QStringLiteral("%1%2").arg(boolean ? "Bool" : "Num").arg(i);
    const QString value = boolean ? (i % 2 ? QStringLiteral("false") : QStringLiteral("true"))
                                  : QString::number(i * 10);
    const QString type =
        !boolean && i == 0 ? QString() : QStringLiteral(R"(, "Type": %1)").arg(boolean ? 1 : 2);
    return QStringLiteral(R"({"KeyName": "%1", "Precedence": %2, "Setting": %3%4})")
        .arg(key)
        .arg(boolean ? 1 : 2)
        .arg(value, type);
}

QString settings(bool boolean, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << setting(boolean, i);
    return out.join(QLatin1Char(','));
}

// A computer with that many boolean and numeric settings; without `numericClass` it lacks
// the numeric class.
QString computer(const QString& name, int booleans, int numerics, bool numericClass = true) {
    QStringList classes{
        QStringLiteral(R"("RSOP_SecuritySettingBoolean": [%1])").arg(settings(true, booleans))};
    if (numericClass)
        classes << QStringLiteral(R"("RSOP_SecuritySettingNumeric": [%1])")
                       .arg(settings(false, numerics));
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "accounts": %2,
      "wmi": {"root\\cimv2": {}, "root\\rsop\\computer": {%3}}})")
        .arg(name, InventoryTestBase::accounts(), classes.join(QLatin1Char(',')));
}

// SRV01 12 boolean and 30 numeric settings; SRV02 does not answer; SRV03 booleans only; SRV04
// numbers only; SRV05 neither; SRV06 has no numeric class at all.
QByteArray fixtureNetwork() {
    return InventoryTestBase::network({computer("SRV01", 12, 30),
                                       InventoryTestBase::unreachable("SRV02"),
                                       computer("SRV03", 2, 0), computer("SRV04", 0, 2),
                                       computer("SRV05", 0, 0), computer("SRV06", 1, 0, false)});
}

// The stored values of setting i, as the list shows them when `shown`.
QStringList values(bool boolean, int i, bool shown = false) {
    QString key = boolean && i == 0 ? QStringLiteral("Lockout, strict mode")
                                    : QStringLiteral("%1%2").arg(boolean ? "Bool" : "Num").arg(i);
    QStringList v{key, boolean ? "1" : "2",
                  boolean ? (i % 2 ? "False" : "True") : QString::number(i * 10),
                  !boolean && i == 0 ? (shown ? "No Type" : "No_Type") : (boolean ? "1" : "2")};
    if (!shown) {
        v[0].replace(' ', '_');
        v[0].replace(',', '/');
    }
    return v;
}

QList<QStringList> valueRows(int booleans, int numerics, bool shown = false) {
    QList<QStringList> out;
    for (int i = 0; i < booleans; ++i)
        out << values(true, i, shown);
    for (int i = 0; i < numerics; ++i)
        out << values(false, i, shown);
    return out;
}

QList<QStringList> tableRows(const QString& server, const QList<QStringList>& rows) {
    QList<QStringList> out;
    for (const QStringList& r : rows)
        out << InventoryTestBase::row(server, r);
    return out;
}

const QStringList kNoInfo(4, QStringLiteral("No_RSOP_Info"));
const QStringList kNoAccess(4, QStringLiteral("No_Access"));

} // namespace

class TestRsopInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvRSOP> m_w;

private slots:
    void initTestCase() {
        registerFakeDialog<fakes::FullInvRSOP_Choice>();
        registerFakeDialog<fakes::FullInvRSOP_Browser>();
        registerFakeDialog<fakes::FullInvRSOP_IPbrowser>();
    }
    void init() {
        m_fx = std::make_unique<InventoryTestBase>("RsopRights");
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvRSOP>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    void booleanThenNumericSettings() {
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "SRV01");
        QCOMPARE(m_fx->rows("RsopRights"), tableRows("SRV01", valueRows(12, 30)));
        QCOMPARE(m_fx->kindFile("SRV01-12112011RsopRights.log"),
                 logLines("SRV01", valueRows(12, 30)));
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), valueRows(12, 30, true));
        for (const auto& r : m_w->list()->listModel()->rows())
            QVERIFY(!r.icon.isNull());
        QCOMPARE(m_w->progressBar()->maximum(), 30);
        QCOMPARE(m_w->progressBar()->value(), 30);
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    // Either class without a setting gives one marker row after the other class's rows; a
    // class the computer lacks does too, without "Completed".
    void classesYieldingNothing_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("texts");
        const QString start = "Enumerating Policy Object(s)...";
        const QString empty = " Empty or Missing Class";
        QTest::newRow("booleans only")
            << "SRV03" << valueRows(2, 0) + QList<QStringList>{kNoInfo}
            << invtest::statusTexts("SRV03", start, {empty, "Completed"});
        QTest::newRow("numbers only") << "SRV04" << valueRows(0, 2) + QList<QStringList>{kNoInfo}
                                      << invtest::statusTexts("SRV04", start, {empty, "Completed"});
        QTest::newRow("neither") << "SRV05" << QList<QStringList>{kNoInfo}
                                 << invtest::statusTexts("SRV05", start,
                                                         {empty, empty, "Completed"});
        QTest::newRow("numeric class missing")
            << "SRV06" << valueRows(1, 0) + QList<QStringList>{kNoInfo}
            << invtest::statusTexts("SRV06", start, {empty});
    }
    void classesYieldingNothing() {
        QFETCH(QString, server);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, texts);
        m_w->checkOneFile()->setChecked(false);
        const QStringList shown = InventoryTestBase::statusShownFor(m_w, server);
        QCOMPARE(m_fx->rows("RsopRights"), tableRows(server, rows));
        QCOMPARE(m_fx->kindFile(server + "-12112011RsopRights.log"), logLines(server, rows));
        QCOMPARE(shown, texts);
        QCOMPARE(m_w->list()->count(), int(rows.size()) - 1);
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    // The unreachable computer keeps the texts its start set: panel 2 its name, the label the
    // error; panels 3 and 4 emptied.
    void unreachableComputer() {
        m_w->checkOneFile()->setChecked(false);
        const QStringList shown = InventoryTestBase::statusShownFor(m_w, "SRV02");
        QCOMPARE(m_fx->rows("RsopRights"), tableRows("SRV02", {kNoAccess}));
        QCOMPARE(m_fx->kindFile("SRV02-12112011RsopRights.log"), logLines("SRV02", {kNoAccess}));
        QCOMPARE(m_fx->kindFile("12112011-InvRsopRights.log"), logLines("SRV02", {kNoAccess}));
        QCOMPARE(shown, invtest::unreachableTexts("SRV02"));
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("The RPC server is unavailable."));
        QCOMPARE(InventoryTestBase::panel(m_w, 2), QStringLiteral("SRV02"));
        QVERIFY(InventoryTestBase::panel(m_w, 4).isEmpty());
        QCOMPARE(m_w->list()->count(), 0);
    }

    void runOverEveryKindOfComputer() {
        m_fx->exec("INSERT INTO RsopRights (Server) VALUES ('OLD')");
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03", "SRV04", "SRV05", "SRV06"});
        const QList<QStringList> expected =
            tableRows("SRV01", valueRows(12, 30)) + tableRows("SRV02", {kNoAccess}) +
            tableRows("SRV03", valueRows(2, 0) + QList<QStringList>{kNoInfo}) +
            tableRows("SRV04", valueRows(0, 2) + QList<QStringList>{kNoInfo}) +
            tableRows("SRV05", {kNoInfo}) +
            tableRows("SRV06", valueRows(1, 0) + QList<QStringList>{kNoInfo});
        QCOMPARE(m_fx->rows("RsopRights"), expected);
        QCOMPARE(m_fx->kindFile("GlobalRsopRights.log"),
                 logLines("SRV01", valueRows(12, 30)) + logLines("SRV02", {kNoAccess}) +
                     logLines("SRV03", valueRows(2, 0) + QList<QStringList>{kNoInfo}) +
                     logLines("SRV04", valueRows(0, 2) + QList<QStringList>{kNoInfo}) +
                     logLines("SRV05", {kNoInfo}) +
                     logLines("SRV06", valueRows(1, 0) + QList<QStringList>{kNoInfo}));

        InventoryTestBase::runOver<Browser>({"SRV05"});
        QCOMPARE(m_fx->rows("RsopRights"), tableRows("SRV05", {kNoInfo}));
        QCOMPARE(m_fx->kindFile("GlobalRsopRights.log"), logLines("SRV05", {kNoInfo}));
    }

    // Once a computer is collected the policy window lets go of its connection, the lamps
    // still lit; the job window keeps it until the next computer or the run's end.
    void connectionAfterAComputer() {
        auto* jobs = ui::Forms::open<inventory::FullInvSchedJob>();
        for (inventory::InventoryWindow* w : {static_cast<inventory::InventoryWindow*>(m_w.data()),
                                              static_cast<inventory::InventoryWindow*>(jobs)}) {
            w->panel()->comboServer()->setText("SRV01");
            w->StrServer = QStringLiteral("SRV01");
            w->panel()->ConnectWmi();
            QCOMPARE(w->panel()->services().isNull(), w == m_w);
            QVERIFY(w->panel()->isConnected());
            QVERIFY(w->panel()->shape2()->isVisibleTo(w));
            QVERIFY(!w->panel()->shape1()->isVisibleTo(w));
        }
        QCOMPARE(m_fx->rows("RsopRights").size(), 42);
    }

    // A damaged database: "No database to clean..." stays in panel 4 while the computer is
    // collected, with the database's words after it; the computer is not "Completed", its list
    // and log still are, the log saying after its lines that they were not stored, and the
    // run's end says it was lost.
    void damagedDatabaseKeepsItsMessage() {
        m_fx->folder().writeFile("Inventory/Inventory.sqlite", "no database at all");
        ui::RunPump::setBudgetMs(0); // a turn at every setting
        QStringList duringCollection;
        QTimer::singleShot(0, m_w, [&] { duringCollection << InventoryTestBase::panel(m_w, 4); });
        const QStringList shown = InventoryTestBase::statusShownFor(m_w, "SRV03");
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        QCOMPARE(duringCollection, QStringList{"No database to clean..."});
        QVERIFY2(shown.contains("No database to clean... (file is not a database)"),
                 qPrintable(shown.join('|')));
        QCOMPARE(InventoryTestBase::panel(m_w, 4),
                 QStringLiteral("1 computer not stored: file is not a database"));
        QVERIFY(!shown.contains("Completed"));
        QVERIFY(!shown.contains("Inventory completed"));
        QCOMPARE(m_w->list()->count(), 2);
        QCOMPARE(m_fx->kindFile("GlobalRsopRights.log"),
                 logLines("SRV03", {values(true, 0), values(true, 1), kNoInfo,
                                    QStringList(3, "Not_Stored") << "file_is_not_a_database"}));
    }

    // Disconnect empties the list, panels 2 to 4 and the label.
    void disconnectEmptiesPanel4() {
        InventoryTestBase::inventory(m_w, "SRV01");
        m_w->ShowStatus2("busy");
        m_w->panel()->disconnectButton()->click();
        QCOMPARE(m_w->list()->count(), 0);
        QVERIFY(m_w->progressLabel()->text().isEmpty());
        for (int p = 2; p <= 4; ++p)
            QVERIFY(InventoryTestBase::panel(m_w, p).isEmpty());
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
    }

    void noDomainSelectedInPanel1() {
        m_w->panel()->comboDomaine()->setText(QString());
        m_fx->dialogs().modalScripts
            << [](QWidget* w) { qobject_cast<FakeChoiceDialog*>(w)->chooseBrowse(); };
        m_w->cmdDiscovery()->click();
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("No domain selected!"));
    }

    void emptyServerBoxConnectsNothing() {
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected..."));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
    }

    void pageOfALog() {
        InventoryTestBase::runOver<Browser>({"SRV02"});
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/RsopRights/GlobalRsopRights.log");
        m_w->cmdExportIE()->click();
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*RsopRights.log"));
        QCOMPARE(m_fx->kindFile("GlobalRsopRights.htm"),
                 m_fx->expectedPage(
                     "RSOP infos",
                     {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                      "<th> Server </th>", "<th> Key Name </th>", "<th> Precedence </th>",
                      "<th> Setting </th>", "<th> Type </th>"},
                     "GlobalRsopRights",
                     {QStringList{"12/11/2011", "14:05:09", "LAB", "SRV02"} + kNoAccess}));
    }
};

QTEST_MAIN(TestRsopInventory)
#include "tst_rsopinventory.moc"
