// The installer-product inventory over a small network: the rows, markers and logs of every
// kind of computer (products with null and comma-holding values, unreachable, no products,
// a failing query, a walk that fails part-way or at once), the table emptied once per run,
// the status texts of each outcome and the run-wide log.
#include "InventoryTestBase.h"

#include "inventory/FullInvSoft.h"
#include "support/FakeDiscoveryDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

using inventory::FullInvSoft;
using Browser = fakes::FullInvSoft_Browser;

namespace {

// Builds one installer-product entry as JSON text. A null argument becomes a JSON null, not a
// quoted string, which is how the fixture gives a product a missing field: product(nullptr, "1.0",
// ...) yields {"Caption": null, "Version": "1.0", ...}.
QString product(const char* caption, const char* version, const char* vendor,
                const char* description, const char* date) {
    // Quotes a present value. A null pointer gives the bare word null, so the field reads as JSON
    // null and not as the text "null".
    const auto v = [](const char* s) {
        return s ? QStringLiteral("\"%1\"").arg(QLatin1String(s)) : QStringLiteral("null");
    };
    return QStringLiteral(R"({"Caption": %1, "Version": %2, "Vendor": %3, "Description": %4,
                              "InstallDate": %5})")
        .arg(v(caption), v(version), v(vendor), v(description), v(date));
}

// Builds one reachable computer in domain LAB whose products, joined by commas, fill the
// Win32_Product array. The faults text goes into the faults array as given, so the empty default
// means the computer has no faults.
QString computer(const QString& name, const QStringList& products, const QString& faults = {}) {
    // The raw string holds two backslashes, which JSON reads as the single backslash of the
    // namespace name.
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "accounts": %2,
      "wmi": {"root\\cimv2": {"Win32_Product": [%3]}}, "faults": [%4]})")
        .arg(name, InventoryTestBase::accounts(), products.join(QLatin1Char(',')), faults);
}

// SRV01 three products; SRV02 does not answer; SRV03 has none; SRV04's query fails; SRV05's
// walk fails after two of four products; SRV06's walk fails before its first.
QByteArray fixtureNetwork() {
    // These four plain products are shared by SRV04, SRV05 and SRV06; mid(0, 2) takes the first
    // two. The failing computers therefore hold products, and the expected rows show which of them
    // still come through.
    const QStringList four{
        product("P1", "1", "V", "D", "20110101"), product("P2", "2", "V", "D", "20110102"),
        product("P3", "3", "V", "D", "20110103"), product("P4", "4", "V", "D", "20110104")};
    return InventoryTestBase::network({
        computer(
            "SRV01",
            {product(nullptr, "1.0", "Acme Soft, Inc.", "Null caption tool", "20111201"),
             product("Report Tools, Standard 2", "2.1 beta", "Acme Soft, Inc.", nullptr, nullptr),
             product("Backup", nullptr, nullptr, "Backup agent", "20100102")}),
        InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", {}),
        computer("SRV04", four.mid(0, 2), R"({"class": "Win32_Product", "at": "query"})"),
        computer("SRV05", four, R"({"class": "Win32_Product", "at": "walk", "after": 2})"),
        computer("SRV06", four.mid(0, 2),
                 R"({"class": "Win32_Product", "at": "walk", "after": 0})"),
    });
}

// Each marker has five values, one for each product column that row() takes, and every column
// holds the same marker word.
const QStringList kNoAccess(5, QStringLiteral("No_Access"));
const QStringList kNoSoft(5, QStringLiteral("No_Soft"));

// In the table, blanks become "_" and a comma becomes "/". A null field becomes a word for its
// column, No_Soft_Name, No_Version, No_Vendor, No_Description or No_Install_Date. For example,
// "Acme Soft, Inc." is stored as "Acme_Soft/_Inc.".
QList<QStringList> srv01Rows() {
    return {
        InventoryTestBase::row(
            "SRV01", {"No_Soft_Name", "1.0", "Acme_Soft/_Inc.", "Null_caption_tool", "20111201"}),
        InventoryTestBase::row("SRV01", {"Report_Tools/_Standard_2", "2.1_beta", "Acme_Soft/_Inc.",
                                         "No_Description", "No_Install_Date"}),
        InventoryTestBase::row("SRV01",
                               {"Backup", "No_Version", "No_Vendor", "Backup_agent", "20100102"})};
}

// Log lines: every value followed by one blank.
QByteArray logLines(const QString& server, const QList<QStringList>& values) {
    return invtest::logLines(server, values, QStringLiteral(" \r\n"));
}

// The log keeps four of the five values and leaves out the description, so "Null caption tool" and
// "Backup agent" do not appear here.
QByteArray srv01Log() {
    return logLines("SRV01",
                    {{"No_Soft_Name", "1.0", "Acme_Soft/_Inc.", "20111201"},
                     {"Report_Tools/_Standard_2", "2.1_beta", "Acme_Soft/_Inc.", "No_Install_Date"},
                     {"Backup", "No_Version", "No_Vendor", "20100102"}});
}

// The console's main window: a workspace over the whole window.
class Workspace final : public ui::Form {
    Q_OBJECT
public:
    // The zero margins let the MDI area fill the window. The 1000×700 size leaves room for the
    // inventory subwindow at the origin and for the chooser above its header.
    Workspace() : area(new QMdiArea(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area);
        resize(1000, 700);
    }
    QMdiArea* area;
};

// A chooser of one flat colour, opened over the running window.
class Chooser final : public ui::Form {
    Q_OBJECT
public:
    // The auto-filled Window colour is the colour check() expects at every covered pixel. Changing
    // one without the other makes every grab fail.
    Chooser() {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        setPalette(p);
        setFixedSize(300, 160);
    }
};

} // namespace

// For each test, init() builds a fresh fixture with the six-computer network and opens a
// FullInvSoft window set to domain LAB; cleanup() drops the fixture.
class TestSoftwareCollector : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    // A QPointer reads as null once the window is gone, so an unloaded or closed window never
    // leaves a dangling pointer here.
    QPointer<FullInvSoft> m_w;

private slots:
    void init() {
        m_fx = std::make_unique<InventoryTestBase>("Software");
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvSoft>();
        // LAB is the fixture's domain, and it appears as the third field of the dated log line
        // checked below.
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    // One run over every kind of computer, with the run-wide log.
    void runOverTheFixtureNetwork() {
        // A stale OLD row is not among the expected rows, which start at SRV01. This shows the run
        // empties the table before writing.
        m_fx->exec("INSERT INTO Software (Server) VALUES ('OLD')");
        // runOver lists the six computers through the fake Browser dialog and runs over them in
        // this order. The expected rows and log lines follow the same order.
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03", "SRV04", "SRV05", "SRV06"});

        // SRV04's failed query and SRV06's walk, which fails before its first product, both end as
        // a No_Soft marker, like SRV03's empty list. SRV05 keeps the two products read before its
        // walk failed.
        const QList<QStringList> expected =
            srv01Rows() +
            QList<QStringList>{InventoryTestBase::row("SRV02", kNoAccess),
                               InventoryTestBase::row("SRV03", kNoSoft),
                               InventoryTestBase::row("SRV04", kNoSoft),
                               InventoryTestBase::row("SRV05", {"P1", "1", "V", "D", "20110101"}),
                               InventoryTestBase::row("SRV05", {"P2", "2", "V", "D", "20110102"}),
                               InventoryTestBase::row("SRV06", kNoSoft)};
        QCOMPARE(m_fx->rows("Software"), expected); // emptied once, before the first computer

        const QByteArray noInfo = logLines("SRV03", {QStringList(4, "No_Software_Info")});
        // The global log spells the unreachable marker "No_access", unlike the table's No_Access.
        // SRV03, SRV04 and SRV06 all log No_Software_Info.
        QCOMPARE(
            m_fx->kindFile("GlobalSoftwares.log"),
            srv01Log() + logLines("SRV02", {QStringList(4, "No_access")}) + noInfo +
                logLines("SRV04", {QStringList(4, "No_Software_Info")}) +
                logLines("SRV05", {{"P1", "1", "V", "20110101"}, {"P2", "2", "V", "20110102"}}) +
                logLines("SRV06", {QStringList(4, "No_Software_Info")}));
        // The dated file gets one line, for the unreachable computer only: date, time, domain and
        // name, then four No_Access values.
        QCOMPARE(m_fx->kindFile("12112011-InvSoftwares.log"),
                 QByteArray(
                     "12/11/2011 14:05:09 LAB SRV02 No_Access No_Access No_Access No_Access\r\n"));
        // With the one-file box left as the window opens it, no per-computer log is written.
        QVERIFY(!m_fx->kindFileExists("SRV01-12112011Softwares.log"));

        // The list holds the last computer's products: SRV06 has none.
        QCOMPARE(m_w->list()->count(), 0);
        // After the run, panel 1 shows the connection closed and panel 3 shows that the run
        // finished.
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(m_w->GlobalFile, 2);

        // The next run writes the run-wide log anew.
        InventoryTestBase::runOver<Browser>({"SRV03"});
        // The second run leaves only SRV03's lines in the log and only SRV03's marker in the
        // table, so neither keeps anything from the first run.
        QCOMPARE(m_fx->kindFile("GlobalSoftwares.log"), noInfo);
        QCOMPARE(m_fx->rows("Software"),
                 QList<QStringList>{InventoryTestBase::row("SRV03", kNoSoft)});
    }

    // Unticking the one-file box gives each computer its own file named after the server and the
    // date. Each file holds exactly the lines the global log would hold for that computer, and no
    // global file is made.
    void oneLogPerComputerWithoutTheGlobalFile() {
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03"});
        QCOMPARE(m_fx->kindFile("SRV01-12112011Softwares.log"), srv01Log());
        QCOMPARE(m_fx->kindFile("SRV02-12112011Softwares.log"),
                 logLines("SRV02", {QStringList(4, "No_access")}));
        QCOMPARE(m_fx->kindFile("SRV03-12112011Softwares.log"),
                 logLines("SRV03", {QStringList(4, "No_Software_Info")}));
        QVERIFY(!m_fx->kindFileExists("GlobalSoftwares.log"));
    }

    // The list shows the values as read, with their blanks and commas. Missing fields read "No
    // Soft Name", "No Description" and so on, with blanks where the table and the log use
    // underscores.
    void listShowsTheValuesUnchanged() {
        InventoryTestBase::inventory(m_w, "SRV01");
        const QList<QStringList> rows{
            {"No Soft Name", "1.0", "Acme Soft, Inc.", "Null caption tool", "20111201"},
            {"Report Tools, Standard 2", "2.1 beta", "Acme Soft, Inc.", "No Description",
             "No Install Date"},
            {"Backup", "No Version", "No Vendor", "Backup agent", "20100102"}};
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), rows);
        // A product without caption has no icon; the others have the row picture.
        const auto& model = m_w->list()->listModel()->rows();
        QVERIFY(model.at(0).icon.isNull());
        QVERIFY(!model.at(1).icon.isNull());
        // The progress bar counts products, three of three for SRV01, and the connect button is
        // enabled again once the run ends.
        QCOMPARE(m_w->progressBar()->value(), 3);
        QCOMPARE(m_w->progressBar()->maximum(), 3);
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("End enumerating..."));
        QVERIFY(m_w->cmdConnect()->isEnabled());
    }

    // What the status panels say for each outcome: only a collection that ran to its end
    // says "Completed".
    void statusOfEachOutcome_data() {
        // Each row gives a computer, the whole sequence of status texts expected for it, and the
        // progress label's final text.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("label");
        const QString start = "Enumerating soft(s)...";
        // The leading blank belongs to the text as the status shows it. It follows the start text
        // for SRV03 and SRV04.
        const QString empty = " Empty or Missing Class";
        QTest::newRow("products") << "SRV01" << invtest::statusTexts("SRV01", start, {"Completed"})
                                  << "End enumerating...";
        QTest::newRow("no product")
            << "SRV03" << invtest::statusTexts("SRV03", start, {empty, "Completed"})
            << "End enumerating...";
        // A failed query shows the empty-class text without "Completed", yet the label ends "End
        // enumerating...". A failed walk, whether at its first product or later, adds nothing
        // after the start text and leaves "Generic failure".
        QTest::newRow("query fails")
            << "SRV04" << invtest::statusTexts("SRV04", start, {empty}) << "End enumerating...";
        QTest::newRow("walk fails")
            << "SRV05" << invtest::statusTexts("SRV05", start, {}) << "Generic failure";
        QTest::newRow("walk cannot begin")
            << "SRV06" << invtest::statusTexts("SRV06", start, {}) << "Generic failure";
        QTest::newRow("unreachable")
            << "SRV02" << invtest::unreachableTexts("SRV02") << "The RPC server is unavailable.";
    }
    void statusOfEachOutcome() {
        QFETCH(QString, server);
        QFETCH(QStringList, texts);
        QFETCH(QString, label);
        // The lists are compared whole, so one extra or missing status text fails the row.
        QCOMPARE(InventoryTestBase::statusShownFor(m_w, server), texts);
        QCOMPARE(m_w->progressLabel()->text(), label);
    }

    // An empty server box still writes SelectedServer.txt holding just a line ending, and it still
    // reports the run finished. The surviving OLD row shows the table is not emptied when no
    // computer is named.
    void emptyServerBoxInventoriesNothing() {
        m_fx->exec("INSERT INTO Software (Server) VALUES ('OLD')");
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(m_fx->kindFile("SelectedServer.txt"), QByteArray("\r\n"));
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected!"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(m_fx->rows("Software").size(), 1); // not emptied
    }

    // A chooser opened over the running window in the workspace stays whole: no part of the
    // window's list (its header above all) is painted over it while the run goes on.
    void chooserOpenedDuringTheRunStaysOnTop() {
        // The window that init() opened is unloaded, so the next FullInvSoft opens inside the
        // workspace once it is the main form.
        ui::Forms::unload(m_w);
        QStringList products;
        // With 1200 products the run spans many timer turns, so check() runs many times while the
        // list fills.
        for (int i = 0; i < 1200; ++i)
            products << product(qPrintable(QString("P%1").arg(i)), "1", "V", "D", "20110101");
        m_fx->setNetwork(InventoryTestBase::network({computer("SRV01", products)}));
        auto* main = ui::Forms::open<Workspace>();
        // setMainForm makes forms open as subwindows of main->area. The scope guard clears it, so
        // the main form does not outlive this test.
        ui::Forms::setMainForm(main, main->area);
        const auto noMain = qScopeGuard([] { ui::Forms::setMainForm(nullptr, nullptr); });
        QVERIFY(QTest::qWaitForWindowExposed(main));
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
        // The window's parent is its MDI frame. Moving the frame to the origin puts the header at
        // a known place before the chooser is positioned.
        auto* frame = qobject_cast<QMdiSubWindow*>(m_w->parentWidget());
        QVERIFY(frame);
        frame->move(0, 0);
        QCoreApplication::processEvents(); // the workspace paints what is queued

        QPointer<Chooser> chooser;
        QRect covered; // the part of the list's header under the chooser, in the main window
        QStringList faults;
        // check grabs the main window from the screen and scans the covered rectangle in device
        // pixels. At a ratio of 2, a 100×20 area becomes 200×40 pixels. At the first pixel that is
        // not the chooser's colour it records when and where, then stops, so each call adds at
        // most one fault.
        const auto check = [&](const QString& when) {
            const QImage shown = main->screen()->grabWindow(main->winId()).toImage();
            const QRect pixels(covered.topLeft() * shown.devicePixelRatio(),
                               covered.size() * shown.devicePixelRatio());
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    if (shown.pixelColor(x, y) != QColor(0x12, 0x34, 0x56)) {
                        faults << QString("%1: %2,%3").arg(when).arg(x).arg(y);
                        return;
                    }
                }
            }
        };
        // The first timeout opens the chooser and moves its frame 40 pixels above the header's
        // point (40,0), so the 160-pixel-high chooser lies across the header. covered is the part
        // of the header under the chooser, in main-window coordinates. After that, every 25th turn
        // checks.
        int turns = 0;
        QTimer opener;
        connect(&opener, &QTimer::timeout, this, [&] {
            ++turns;
            if (!chooser) {
                chooser = ui::Forms::open<Chooser>();
                QWidget* header = m_w->list()->header();
                const QPoint at = header->mapTo(main->area->viewport(), QPoint(40, 0));
                chooser->parentWidget()->move(at - QPoint(0, 40));
                covered = QRect(header->mapTo(main, QPoint(40, 0)), header->size())
                              .intersected(QRect(chooser->mapTo(main, QPoint()), chooser->size()));
            } else if (turns % 25 == 0) {
                check(QString("turn %1").arg(turns));
            }
        });
        // A 0 ms interval fires at every event-loop turn, so the chooser is opened and checked
        // only while inventory() lets events through.
        opener.start(0);
        InventoryTestBase::inventory(m_w, "SRV01");
        opener.stop();
        // The chooser must still exist and overlap the header; otherwise check() would scan
        // nothing and pass.
        QCOMPARE(m_w->list()->count(), 1200);
        QVERIFY(chooser);
        QVERIFY(!covered.isEmpty());
        QCoreApplication::processEvents(); // the workspace paints what is queued
        check("after the run");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // With other credentials and a wrong password, SRV01 becomes a No_Access row and the label
    // reads "Access is denied.". The right password stores SRV01's three products.
    void otherCredentialConnectsEachComputer() {
        m_w->panel()->option3()->click();
        m_w->panel()->txtUsername()->setText("admin");
        m_w->panel()->txtPassword()->setText("wrong");
        InventoryTestBase::inventory(m_w, "SRV01");
        QCOMPARE(m_fx->rows("Software"),
                 QList<QStringList>{InventoryTestBase::row("SRV01", kNoAccess)});
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("Access is denied."));

        m_w->panel()->txtPassword()->setText("secret");
        InventoryTestBase::inventory(m_w, "SRV01");
        // Panel 4 shows the account as the domain and the user joined by a backslash.
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("LAB\\admin"));
        QCOMPARE(m_fx->rows("Software"), srv01Rows());
    }
};

QTEST_MAIN(TestSoftwareCollector)
#include "tst_softwarecollector.moc"
