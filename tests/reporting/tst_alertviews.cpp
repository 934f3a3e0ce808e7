// The running-alerts views and the window's search and sort over them.
#include "ReportFixture.h"
#include "platform/db/SqlText.h"
#include "support/PrivateMounts.h"

#include <QApplication>

#include <QLineEdit>
#include <QProgressBar>

using reporting::Console_Main;

class tst_AlertViews : public ReportTestBase {
    Q_OBJECT
private slots:
    void init() { initBase(); }
    void cleanup();
    void allAlerts();
    void repeatedViews();
    void kindWithoutRules();
    void longValuesAndNulls();
    void search_data();
    void search();
    void searchAndSortEveryKind();
    void typedApostropheDropped();
    void markedTextFoundByItsVisibleStart();
    void markedTextSortedAndExportedByWhatItShows();
    void missingSchedule();
    void readOnlyFolderIsShown();

private:
    Console_Main* viewAll();
    QString m_readOnly; // a folder made read-only for the test
};

void tst_AlertViews::cleanup() {
    ui::Forms::unloadAll();
    if (!m_readOnly.isEmpty()) PrivateMounts::unmount(m_readOnly);
    m_readOnly.clear();
    cleanupBase();
}

Console_Main* tst_AlertViews::viewAll() {
    Console_Main* w = openReport();
    w->xpSideMenuGlobal->clickItem(1, 1);
    return w;
}

void tst_AlertViews::allAlerts() {
    addAlert("SRV1", "SystemService");
    addAlert("SRV2", "SystemProcess");
    addAlert("SRV3", "SystemService");
    Console_Main* w = openReport();
    QStringList progress;
    QObject scope; // the recording ends with this test
    connect(w, &Console_Main::statusChanged, &scope, [&](int panel, const QString& text) {
        if (panel == 2) progress << text;
    });
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(progress, (QStringList{"loading...", "Count: 1", "Count: 2", "Count: 3", "loaded"}));
    QCOMPARE(w->ListView1->count(), 3);
    QCOMPARE(column(w->ListView1, 2), (QStringList{"SRV1", "SRV2", "SRV3"})); // table order
    QCOMPARE(panels(w), (QStringList{"", "loaded", "Records found: 3", ""}));
    // The loader counted every record on the bar, which stays at its end until the next view.
    QCOMPARE(w->xpProgressBar->maximum(), 3);
    QCOMPARE(w->xpProgressBar->value(), 3);
    QCOMPARE(w->ProgressCount, 0);
    QCOMPARE(w->progressMax, 0);
    QCOMPARE(w->ComboLoad, 1);
    QCOMPARE(w->StrTableName, QString("Alert"));
    QCOMPARE(w->strBase, QString("Schedule.mdb"));
    const QStringList columns = headers(w->ListView1);
    QCOMPARE(columns.size(), 29);
    QCOMPARE(columns.mid(0, 3), (QStringList{"Domains", "Server", "Service"}));
    QCOMPARE(comboTexts(w->cmbSearchby), columns);
    QCOMPARE(comboTexts(w->cmbsortBY), columns);
    QCOMPARE(w->cmbSearchby->listIndex(), -1);
    QVERIFY(w->txtSearch->isEnabled() && w->cmbORDER->isEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    // The kind views narrow the rules; panel 1 is not theirs.
    w->BarStatus->setPanelText(1, "File: 03062024Service.log");
    w->xpSideMenuGlobal->clickItem(1, 3);
    QCOMPARE(column(w->ListView1, 2), (QStringList{"SRV1", "SRV3"}));
    QCOMPARE(panels(w),
             (QStringList{"File: 03062024Service.log", "loaded", "Records found: 2", ""}));
}

void tst_AlertViews::repeatedViews() {
    addAlert("SRV1", "SystemService");
    Console_Main* w = viewAll();
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(w->cmbSearchby->count(), 29); // each field name once
    QCOMPARE(w->cmbsortBY->count(), 29);
    for (int i = 0; i < 8; ++i)
        w->xpSideMenuGlobal->clickItem(1, 1 + i % 7);
    QCOMPARE(comboTexts(w->cmbORDER), (QStringList{"Acsending", "Descending"}));
}

void tst_AlertViews::kindWithoutRules() {
    addAlert("SRV1", "SystemService");
    Console_Main* w = viewAll();
    w->xpSideMenuGlobal->clickItem(1, 2); // no performance-counter rule
    QCOMPARE(w->ListView1->count(), 0);
    QCOMPARE(w->ListView1->columnCount(), 29); // the previous view's columns stay
    QCOMPARE(w->cmbSearchby->count(), 0);
    QCOMPARE(w->cmbsortBY->count(), 0);
    QCOMPARE(panels(w), (QStringList{"", "loaded", "", ""}));
    QCOMPARE(w->xpProgressBar->value(), 0);
    QCOMPARE(w->xpProgressBar->maximum(), 1);
}

void tst_AlertViews::longValuesAndNulls() {
    const QString longText = QString(200, 'a') + QString(100, 'b');
    addAlert("SRV1", "SystemService", "Subject", longText);
    addAlert(longText, "SystemService"); // the first column is not cut
    Console_Main* w = viewAll();
    const int subject = int(headers(w->ListView1).indexOf("Subject")) + 1;
    QCOMPARE(w->ListView1->cellText(1, subject), longText.left(250));
    QCOMPARE(w->ListView1->cellText(2, 2), longText.left(250)); // Server is column 2: cut too
    QCOMPARE(w->ListView1->cellText(2, subject), QString("(Null)"));
    QCOMPARE(w->ListView1->cellText(1, 3), QString("(Null)"));
}

void tst_AlertViews::search_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("servers");
    QTest::newRow("prefix, any case") << "srv" << QStringList{"SRV1", "srv_2", "Srv%3"};
    QTest::newRow("percent is itself") << "Srv%" << QStringList{"Srv%3"};
    QTest::newRow("underscore is itself") << "srv_" << QStringList{"srv_2"};
    QTest::newRow("apostrophe pasted") << "O'B" << QStringList{"O'Brien"};
    QTest::newRow("injection") << "' OR 1=1 --" << QStringList{};
    QTest::newRow("empty text: every non-null value")
        << "" << QStringList{"SRV1", "srv_2", "Srv%3", "O'Brien"};
}

void tst_AlertViews::search() {
    QFETCH(QString, typed);
    QFETCH(QStringList, servers);
    for (const char* s : {"SRV1", "srv_2", "Srv%3", "O'Brien"})
        addAlert(s, "SystemService");
    addAlert("SRVX", "SystemShare"); // with an empty Server below
    exec("Databases/Schedule.sqlite", "UPDATE Alert SET Server = NULL WHERE Server = 'SRVX'");
    Console_Main* w = viewAll();
    w->cmbSearchby->setListIndex(1); // Server
    w->txtSearch->setText(typed);
    QCOMPARE(column(w->ListView1, 2), servers);
    if (servers.isEmpty()) {
        QCOMPARE(panels(w), (QStringList{"", "", "Records found: None", "No entry found!"}));
        QCOMPARE(w->xpProgressBar->maximum(), 0);
    } else {
        QCOMPARE(panel(w, 3), QString("Records found: %1").arg(servers.size()));
        QCOMPARE(panel(w, 2), QString("Count: %1").arg(servers.size()));
        QCOMPARE(w->ProgressCount, servers.size());
    }
    QCOMPARE(rows("Databases/Schedule.sqlite", "Alert").size(), 5); // nothing was run but a query
}

void tst_AlertViews::searchAndSortEveryKind() {
    addAlert("b2", "SystemService");
    addAlert("A1", "SystemPrinter");
    addAlert("c3", "SystemService");
    addAlert("X9", "SystemShare");
    Console_Main* w = openReport();
    w->xpSideMenuGlobal->clickItem(1, 3); // Service alerts
    // The first search chooses the first entry of each box: Domains, ascending.
    w->txtSearch->setText("C");
    QCOMPARE(w->cmbSearchby->listIndex(), 0);
    QCOMPARE(w->cmbsortBY->listIndex(), 0);
    QCOMPARE(w->cmbORDER->listIndex(), 0);
    QCOMPARE(w->ListView1->count(), 4); // every kind: the view's condition is not the search's
    w->cmbsortBY->setListIndex(1);      // Server
    QCOMPARE(column(w->ListView1, 2), (QStringList{"A1", "b2", "c3", "X9"}));
    w->cmbORDER->setListIndex(1);
    QCOMPARE(column(w->ListView1, 2), (QStringList{"X9", "c3", "b2", "A1"}));
    w->cmbSearchby->setListIndex(1);
    w->txtSearch->setText("b");
    QCOMPARE(column(w->ListView1, 2), (QStringList{"b2"}));
    // A second search counts from 0 again.
    QCOMPARE(w->xpProgressBar->maximum(), 1);
    QCOMPARE(panel(w, 2), QString("Count: 1"));
    // A view lists its rows whatever the box holds.
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(w->ListView1->count(), 4);
    QCOMPARE(w->txtSearch->text(), QString("b"));
}

void tst_AlertViews::typedApostropheDropped() {
    addAlert("O'Brien", "SystemService");
    addAlert("OBX", "SystemService");
    Console_Main* w = viewAll();
    w->cmbSearchby->setListIndex(1);
    QTest::keyClicks(w->txtSearch, "O'B");
    QCOMPARE(w->txtSearch->text(), QString("OB"));
    QCOMPARE(column(w->ListView1, 2), QStringList{"OBX"});
}

// A server stored behind a U+FEFF (which the list shows as nothing) is found by its visible
// start, counted too.
void tst_AlertViews::markedTextFoundByItsVisibleStart() {
    addAlert(db::sqliteText(QStringLiteral("\uFEFFZebra1")), "SystemService");
    addAlert("Zebra2", "SystemService");
    addAlert("Other", "SystemService");
    Console_Main* w = viewAll();
    QCOMPARE(column(w->ListView1, 2).first(), QStringLiteral("\uFEFFZebra1"));
    w->cmbSearchby->setListIndex(1); // Server
    QTest::keyClicks(w->txtSearch, "Zeb");
    QCOMPARE(column(w->ListView1, 2), (QStringList{QStringLiteral("\uFEFFZebra1"), "Zebra2"}));
    QCOMPARE(panel(w, 3), QString("Records found: 2"));
}

// The same server is ordered by its visible text, and the TXT export pads it to the characters
// the list shows: its mark is written and takes no place, so the columns stay in line.
void tst_AlertViews::markedTextSortedAndExportedByWhatItShows() {
    const QString marked = QStringLiteral("\uFEFFZebra1");
    addAlert(db::sqliteText(marked), "SystemService");
    addAlert("Zebra2", "SystemService");
    addAlert("Other", "SystemService");
    Console_Main* w = viewAll();
    w->cmbsortBY->setListIndex(1); // Server
    w->cmbORDER->setListIndex(0);  // "Acsending"
    QCOMPARE(column(w->ListView1, 2), (QStringList{"Other", marked, "Zebra2"}));

    w->xpSideMenuGlobal->clickItem(4, 3);
    const QStringList columns = headers(w->ListView1);
    QList<QStringList> lines{columns, {}};
    for (int r = 1; r <= w->ListView1->count(); ++r) {
        QStringList cells;
        for (int c = 1; c <= columns.size(); ++c)
            cells << w->ListView1->cellText(r, c);
        lines << cells;
    }
    const auto visible = [](QString text) { return int(text.remove(QChar(0xFEFF)).size()); };
    QList<int> widths;
    for (int c = 0; c < columns.size(); ++c) {
        int width = 0;
        for (const QStringList& line : lines)
            width = std::max(width, line.isEmpty() ? 0 : visible(line[c]));
        widths << width;
    }
    QCOMPARE(widths[1], 6); // "Server", "Zebra1", "Zebra2"
    for (int c = 0; c < columns.size(); ++c)
        lines[1] << QString(widths[c], '*');
    QString txt;
    for (const QStringList& line : lines) {
        for (int c = 0; c < line.size(); ++c)
            txt += line[c] + QString(widths[c] - visible(line[c]) + 2, ' ');
        txt += "\r\n";
    }
    QCOMPARE(folder->readFile("Databases/Alert/03072024-Alert.txt"), txt.toUtf8());
}

void tst_AlertViews::missingSchedule() {
    addAlert("SRV1", "SystemService");
    Console_Main* w = viewAll();
    const QString db = folder->file("Databases/Schedule.sqlite");
    QVERIFY(QFile::rename(db, db + ".away"));
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(w->ListView1->count(), 0);
    QCOMPARE(w->cmbSearchby->count(), 0);
    QCOMPARE(panels(w), (QStringList{"", "loading...", "", ""}));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QFileInfo::exists(db)); // never created
    w->txtSearch->setText("S");      // nothing to query: nothing shown
    QCOMPARE(w->ListView1->count(), 0);
    QVERIFY(QFile::rename(db + ".away", db));
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(w->ListView1->count(), 1);
    // A table that is not there: the view gets as far as the query.
    exec("Databases/Schedule.sqlite", "DROP TABLE Alert");
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(w->StrTableName, QString("Alert"));
    QCOMPARE(w->ComboLoad, 0);
    QCOMPARE(w->ListView1->count(), 0);
    QCOMPARE(panel(w, 2), QString("loading..."));
}

// An archived program folder whose Databases folder is read-only: the views show and search
// the rules, and panel 4 says that nothing can be written.
void tst_AlertViews::readOnlyFolderIsShown() {
    REQUIRE_PRIVATE_MOUNTS();
    addAlert("SRV1", "SystemService");
    addAlert("SRV2", "SystemProcess");
    QString why;
    m_readOnly = folder->file("Databases");
    if (!PrivateMounts::bindReadOnly(m_readOnly, &why)) m_readOnly.clear();
    QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));

    const QString note = "Read-only database: nothing can be written";
    Console_Main* w = viewAll();
    QCOMPARE(column(w->ListView1, 2), (QStringList{"SRV1", "SRV2"}));
    QCOMPARE(panels(w), (QStringList{"", "loaded", "Records found: 2", note}));
    w->xpSideMenuGlobal->clickItem(1, 3); // Service alerts
    QCOMPARE(column(w->ListView1, 2), QStringList{"SRV1"});
    QCOMPARE(panel(w, 4), note);
    w->cmbSearchby->setListIndex(1); // Server
    w->txtSearch->setText("srv");
    QCOMPARE(column(w->ListView1, 2), (QStringList{"SRV1", "SRV2"}));
    QCOMPARE(panel(w, 4), note);
    w->txtSearch->setText("nobody");
    QCOMPARE(panel(w, 4), QString("No entry found!"));
}

int main(int argc, char** argv) {
    PrivateMounts::enter(); // while the process has one thread
    QApplication app(argc, argv);
    tst_AlertViews test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_alertviews.moc"
