// The reporting window's frame: start-up, side menu, progress, splash, closing and exports.
#include "ReportFixture.h"

#include "lists/GlobalMain_ExpCSV.h"
#include "platform/files/ProgramFolder.h"
#include "reporting/Console_Main_Progress.h"
#include "ui/ElidedLabel.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QDir>
#include <QScopeGuard>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using reporting::Console_Main;

// Tests the reporting window's frame through ReportTestBase: each slot opens a report with
// openReport, seeds alert rows with addAlert, drives the side menu by group and item, and checks
// panels, list contents, scripted dialogs and written files.
class tst_ConsoleMain : public ReportTestBase {
    Q_OBJECT
private slots:
    // initBase and cleanupBase bracket every slot, so each test starts from the fixture's fresh
    // folder and dialog script.
    void init() { initBase(); }
    void cleanup() { cleanupBase(); }
    void startUp();
    void menuEntries_data();
    void menuEntries();
    void unknownPairsRunNothing();
    void reopenBuildsTheMenuOnce();
    void updateProgressValue();
    void splashTicks();
    void closeAndUnload();
    void layoutFollowsSize();
    void exportsOfTwoRows();
    void exportsWithoutFolderOrView();
    void exportNoViewerOpensIsNamed();
    void longExportNoteStaysOnOneLine();
    void helpWindowOnce();

private:
    // Shared setup for the export tests: seeds two rules of different kinds and lists them with
    // the All alerts entry, so the exports have two rows.
    void twoRuleView(Console_Main* w);
};

void tst_ConsoleMain::startUp() {
    // The main window is shown first so its state can be compared after the report opens.
    main->show();
    const Qt::WindowStates before = main->windowState();
    Console_Main* w = openReport();
    QVERIFY(w);
    // A child of the main window: minimising the main window would hide it.
    QCOMPARE(main->windowState(), before);
    // The main window records its changes; starting the report turns three entries off and then
    // the same three back on.
    QCOMPARE(main->changes, (QStringList{"1-", "2-", "3-", "1+", "2+", "3+"}));
    QVERIFY(main->menu->itemEnabled(3, 4));
    QVERIFY(!ui::Forms::find<reporting::Console_Main_Progress>()); // the splash is gone
    QCOMPARE(w->windowTitle(), QString("Alarm reporting"));
    QCOMPARE(w->ListView1->count(), 0);
    QCOMPARE(panels(w), QStringList(4, QString()));
    // Before any view is listed, the search text and the three combo boxes stay disabled.
    for (QWidget* box : {static_cast<QWidget*>(w->txtSearch), static_cast<QWidget*>(w->cmbSearchby),
                         static_cast<QWidget*>(w->cmbsortBY), static_cast<QWidget*>(w->cmbORDER)})
        QVERIFY(!box->isEnabled());
    QVERIFY(!w->c_lv);
    QVERIFY(w->StrTableName.isEmpty());
    QCOMPARE(w->ComboLoad, 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_ConsoleMain::menuEntries_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("runs");
    // The alert table holds 1 rule of the first kind, 2 of the second and so on: the count
    // of rows tells which kind a view listed.
    const QStringList alerts{"All alerts",   "Perfmon alerts", "Service alerts", "Process alerts",
                             "Share alerts", "Printer alerts", "Winsock alerts"};
    // Expected row counts for group 1: All alerts lists 21 rows, the sum 1+2+3+4+5+6 seeded by
    // menuEntries, and each kind entry lists only its own count.
    const int counts[] = {21, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 7; ++i)
        QTest::addRow("1.%d", i + 1)
            << 1 << i + 1 << alerts[i] << QString("Alert rows %1").arg(counts[i]);
    // Three parallel lists: the caption word, the word in the log pattern and the word in the
    // report database name. They differ for Share and Socket, so row 2.4 expects "pick Alarm
    // *AlarmShareMS.log; ReportShare.mdb Export".
    const QStringList kinds{"Perfmon", "Service", "Process", "Share", "Printer", "Socket"};
    const QStringList words{"Perfmon", "Service", "Process", "ShareMS", "Printer", "Winsock"};
    const QStringList bases{"Perfmon", "Service", "Process", "Share", "Printer", "Winsock"};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("2.%d", i + 1)
            << 2 << i + 1 << kinds[i] + " alarms"
            << QString("pick Alarm *Alarm%1.log; Report%2.mdb Export").arg(words[i], bases[i]);
    for (int i = 0; i < 6; ++i)
        QTest::addRow("3.%d", i + 1)
            << 3 << i + 1 << kinds[i] + " logs"
            << QString("pick Log *%1.log; Report%2.mdb Export").arg(words[i], bases[i]);
    QTest::newRow("4.1") << 4 << 1 << "Export to html"
                         << "document 03072024-Alert.html";
    QTest::newRow("4.2") << 4 << 2 << "Export to Excel"
                         << "modal GlobalMain_ExpCSV";
    QTest::newRow("4.3") << 4 << 3 << "Export to txt file"
                         << "document 03072024-Alert.txt";
    QTest::newRow("5.1") << 5 << 1 << "About WMI"
                         << "help";
}

// Each entry runs the operation of its row and no other.
void tst_ConsoleMain::menuEntries() {
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QString, runs);
    // Kind k gets k+1 alerts named SRV0 to SRVk, so a listed row count tells the kind: PerfCounter
    // gives 1, SystemWinsock 6 and all kinds 21.
    const QStringList kinds{"PerfCounter", "SystemService", "SystemProcess",
                            "SystemShare", "SystemPrinter", "SystemWinsock"};
    for (int k = 0; k < kinds.size(); ++k)
        for (int n = 0; n <= k; ++n)
            addAlert(QString("SRV%1").arg(n), kinds[k]);
    Console_Main* w = openReport();
    QCOMPARE(w->xpSideMenuGlobal->itemText(group, item), caption);
    // Exports need a listed view, so group 4 first lists All alerts and then clears the dialog
    // log, leaving only the export's own dialogs to compare.
    if (group == 4) { // the exports need a list
        w->xpSideMenuGlobal->clickItem(1, 1);
        dialogs->asked.clear();
    }
    // A single empty answer cancels any file dialog, so group 2 and 3 entries stop after the
    // request and only what they asked for is recorded.
    dialogs->fileAnswers << QString(); // Cancel, if a file is asked for
    w->xpSideMenuGlobal->clickItem(group, item);

    QStringList what;
    // Each recorded dialog becomes one text: file requests by initial folder name, pattern and the
    // window's strBase and StrTableName at that moment; modals by their text; documents by file
    // name. Joined with " / ", a second operation would break the comparison.
    for (const ScriptedInteraction::Asked& a : dialogs->asked) {
        if (a.kind == "open")
            what << QString("pick %1 %2; %3 %4")
                        .arg(QFileInfo(a.request.initialFolder).fileName(), a.request.fileName,
                             w->strBase, w->StrTableName);
        else if (a.kind == "modal")
            what << "modal " + a.text;
        else if (a.kind == "document")
            what << "document " + QFileInfo(a.text).fileName();
    }
    // With no dialog and no help window, the result falls back to the table name and row count,
    // which is how group 1 entries are told apart.
    if (probe::HelpWMI01::created) what << "help";
    if (what.isEmpty())
        what << QString("%1 rows %2").arg(w->StrTableName).arg(w->ListView1->count());
    QCOMPARE(what.join(" / "), runs);
}

void tst_ConsoleMain::unknownPairsRunNothing() {
    addAlert("SRV1", "SystemService");
    Console_Main* w = openReport();
    // Group and item pairs outside the menu, including zero and out-of-range indexes, are sent
    // straight to the itemClicked slot, which clickItem on real items would not reach.
    for (const QPoint& pair : {QPoint(4, 4), QPoint(1, 8), QPoint(5, 2), QPoint(6, 1), QPoint(0, 1),
                               QPoint(2, 7), QPoint(3, 0)})
        QMetaObject::invokeMethod(w->xpSideMenuGlobal, "itemClicked", Q_ARG(int, pair.x()),
                                  Q_ARG(int, pair.y()));
    // None of these pairs may ask a dialog, list a view, write a panel or create the help window.
    QVERIFY(dialogs->asked.isEmpty());
    QVERIFY(!w->c_lv);
    QCOMPARE(panels(w), QStringList(4, QString()));
    QCOMPARE(probe::HelpWMI01::created, 0);
}

void tst_ConsoleMain::reopenBuildsTheMenuOnce() {
    for (int round = 0; round < 2; ++round) {
        Console_Main* w = openReport();
        ui::SideMenu* menu = w->xpSideMenuGlobal;
        // Checked on two rounds, so reopening after a close must not add groups or items a second
        // time.
        QCOMPARE(menu->groupCount(), 5);
        QList<int> items;
        for (int g = 1; g <= 5; ++g)
            items << menu->itemCount(g);
        QCOMPARE(items, (QList<int>{7, 6, 6, 3, 1}));
        QCOMPARE(menu->groupCaption(2), QString("View alarms"));
        QCOMPARE(menu->itemCaption(2, 6), QString("Socket alarms"));
        QVERIFY(menu->groupHeaderBold(4));
        w->CmdClose->click();
        // Close defers deletion; flushing DeferredDelete lets Forms::find see the window gone
        // before the next round opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::Forms::find<Console_Main>());
    }
}

void tst_ConsoleMain::updateProgressValue() {
    Console_Main* w = openReport();
    const int n = 4;
    // The bar range and ProgressCount are set by hand so UpdateProgressValue is tested alone: each
    // call adds one and writes "Count: n" to panel 2.
    w->xpProgressBar->setRange(0, n);
    w->xpProgressBar->setValue(0);
    w->ProgressCount = 0;
    for (int i = 1; i <= n; ++i) {
        w->UpdateProgressValue();
        QCOMPARE(panel(w, 2), QString("Count: %1").arg(i));
    }
    QCOMPARE(w->ProgressCount, n);
    // At the maximum the value no longer advances, yet panel 2 is written again with the same
    // count.
    w->UpdateProgressValue(); // at the maximum: nothing counts, the same text again
    QCOMPARE(w->ProgressCount, n);
    QCOMPARE(w->xpProgressBar->value(), n);
    QCOMPARE(panel(w, 2), QString("Count: 4"));

    // With a 0 to 0 range the panel shows "Count: 0" while ProgressCount keeps its 4, so the text
    // follows the bar's value, not the counter.
    w->xpProgressBar->setRange(0, 0);
    w->xpProgressBar->setValue(0);
    w->UpdateProgressValue();
    QCOMPARE(panel(w, 2), QString("Count: 0"));
    QCOMPARE(w->ProgressCount, n);
    // Panels 1 and 4 are written separately and are left alone by the progress update.
    w->BarStatus->setPanelText(1, "one");
    w->BarStatus->setPanelText(4, "four");
    QCOMPARE(panels(w), (QStringList{"one", "Count: 0", "", "four"}));
}

// The splash is taken from Forms directly; its timer runs every 100 ms on a 0 to 10 bar, without a
// frame, kept below other windows and with a translucent background.
void tst_ConsoleMain::splashTicks() {
    auto* splash = ui::Forms::get<reporting::Console_Main_Progress>();
    QVERIFY(splash->Timer1->isActive());
    QCOMPARE(splash->Timer1->interval(), 100);
    QCOMPARE(splash->ProgressBar1->maximum(), 10);
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash->windowFlags() & Qt::WindowStaysOnBottomHint);
    QVERIFY(splash->testAttribute(Qt::WA_TranslucentBackground));
    QList<int> seen;
    // Ticks are called directly instead of waited for: values 9, 0 and 5 at ticks 9, 10 and 25
    // show the bar counting up and going back to 0 on every tenth tick, so tick 25 lands on 5.
    for (int tick = 1; tick <= 25; ++tick) {
        splash->Timer1_Timer();
        if (tick == 9 || tick == 10 || tick == 25) seen << splash->ProgressBar1->value();
    }
    QCOMPARE(seen, (QList<int>{9, 0, 5}));
    // closeForm must stop the timer.
    splash->closeForm();
    QVERIFY(!splash->Timer1->isActive());
}

void tst_ConsoleMain::closeAndUnload() {
    addAlert("SRV1", "SystemService");
    Console_Main* w = openReport();
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(panel(w, 3), QString("Records found: 1"));
    // QPointer tracks deletion: right after the click the window still exists with its panels and
    // c_lv emptied, and only flushing DeferredDelete destroys it.
    QPointer<Console_Main> guard(w);
    w->CmdClose->click();
    QVERIFY(guard); // destroyed later, emptied now
    QCOMPARE(panels(w), QStringList(4, QString()));
    QVERIFY(!w->c_lv);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    // Closing before any view unloads at once.
    Console_Main* again = openReport();
    again->CmdClose->click();
    QVERIFY(!ui::Forms::find<Console_Main>());
}

void tst_ConsoleMain::layoutFollowsSize() {
    Console_Main* w = openReport();
    w->show();
    // The minimum size is given in twips; the offsets below are twip constants divided by 15 to
    // get pixels.
    const QSize least(ui::twipsToPixels(13500), ui::twipsToPixels(10020));
    QCOMPARE(w->minimumSize(), least);
    // Resizing below the minimum leaves the window at the minimum size.
    w->resize(100, 100); // below the least size: held at it
    QCOMPARE(w->size(), least);
    QCoreApplication::processEvents();
    // At the least size the list is 9545 by 5000 twips.
    const int menuWidth = 2655 / 15;
    QCOMPARE(w->ListView1->width(), least.width() - menuWidth - 1300 / 15);
    QCOMPARE(w->ListView1->height(), least.height() - w->xpPanelB->height() - 4165 / 15);
    w->resize(least + QSize(200, 100));
    QCoreApplication::processEvents();
    QCOMPARE(w->ListView1->width(), least.width() + 200 - menuWidth - 1300 / 15);
    // The menu keeps to the right edge, above the status bar.
    const QRect menu(w->xpSideMenuGlobal->mapTo(w, QPoint(0, 0)), w->xpSideMenuGlobal->size());
    // The menu's right edge lies within 20 pixels of the window's right edge, and the status bar
    // ends above panel B.
    QVERIFY(menu.right() <= w->width() - 1 && menu.right() >= w->width() - 1 - 20);
    QVERIFY(w->BarStatus->geometry().bottom() < w->xpPanelB->y());
}

void tst_ConsoleMain::twoRuleView(Console_Main* w) {
    addAlert("SRV1", "SystemService");
    addAlert("O<B>&1", "SystemPrinter");
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(w->ListView1->count(), 2);
}

// Written, but no program opens it: panel 4 says where each file is.
void tst_ConsoleMain::exportNoViewerOpensIsNamed() {
    Console_Main* w = openReport();
    twoRuleView(w);
    // With openDocumentResult false the scripted open does not succeed, and panel 4 then names the
    // written file instead.
    dialogs->openDocumentResult = false;
    // The Excel export opens a GlobalMain_ExpCSV modal; clicking cmdAccept lets it write the file.
    dialogs->modalScripts << [](QWidget* d) {
        if (auto* csv = qobject_cast<GlobalMain_ExpCSV*>(d)) csv->cmdAccept->click();
    };
    // ChaineOther appears only in the CSV file name, as "-" plus its text before ".csv"; the HTML
    // and TXT names leave it out.
    w->ChaineOther = "03062024Service.log";
    const QString base = folder->file("Databases/Alert/03072024-Alert");
    // Paths in menu order 4.1, 4.2 and 4.3; panel 4 shows each one with native separators.
    const QStringList written{base + ".html", base + "-03062024Service.log.csv", base + ".txt"};
    for (int item = 1; item <= 3; ++item) {
        w->xpSideMenuGlobal->clickItem(4, item);
        QCOMPARE(panels(w).at(3), "File written: " + QDir::toNativeSeparators(written[item - 1]));
    }
}

// With the program folder deep in a long path, panel 4's "File written:" note keeps to one line
// at the window's design size: the path gives way in its middle, the start and the file's name
// stay in sight, and the panel's tooltip holds the whole text. The bar keeps its height.
void tst_ConsoleMain::longExportNoteStaysOnOneLine() {
    // The program folder is reached through a symlink under a long directory path, so the note is
    // wider than panel 4.
    QTemporaryDir elsewhere;
    const QString deep = elsewhere.path() + "/" +
                         QString("archived consoles of the north site/").repeated(4) + "program";
    QVERIFY(QDir().mkpath(QFileInfo(deep).path()));
    QVERIFY(QFile::link(folder->path(), deep));
    files::setProgramFolder(deep);
    // Restores the program folder on every exit from this test, including a failed check.
    const auto back = qScopeGuard([this] { files::setProgramFolder(folder->path()); });
    Console_Main* w = openReport();
    twoRuleView(w);
    // Posted events are flushed so layout and elision settle before heights and shown text are
    // read.
    QCoreApplication::sendPostedEvents();
    const int oneLine = w->BarStatus->height();
    dialogs->openDocumentResult = false;
    w->xpSideMenuGlobal->clickItem(4, 1);
    QCoreApplication::sendPostedEvents();
    const QString whole =
        "File written: " + QDir::toNativeSeparators(deep + "/Databases/Alert/03072024-Alert.html");
    auto* note = w->BarStatus->findChild<ui::ElidedLabel*>("Panel4");
    QVERIFY(note);
    QCOMPARE(note->text(), whole);
    QCOMPARE(note->toolTip(), whole);
    QCOMPARE(w->width(), ui::twipsToPixels(13500));
    // The shown text keeps the prefix and the file name with a U+2026 ellipsis between them, and
    // it must fit the label's contents width without wrapping.
    const QString shown = note->shownText();
    QVERIFY2(shown.startsWith("File written: ") && shown.endsWith("/03072024-Alert.html") &&
                 shown.contains(QChar(0x2026)),
             qPrintable(shown));
    QVERIFY(note->fontMetrics().horizontalAdvance(shown) <= note->contentsRect().width());
    QVERIFY(!note->wordWrap());
    QCOMPARE(w->BarStatus->height(), oneLine);
    // The next view's texts are plain again: no tooltip.
    w->xpSideMenuGlobal->clickItem(1, 1);
    QCOMPARE(note->text(), QString());
    QCOMPARE(note->toolTip(), QString());
}

void tst_ConsoleMain::exportsOfTwoRows() {
    Console_Main* w = openReport();
    twoRuleView(w);
    // A modal of any other type fails the QVERIFY inside the lambda, which ends the lambda and
    // marks the test failed.
    dialogs->modalScripts << [](QWidget* d) {
        auto* csv = qobject_cast<GlobalMain_ExpCSV*>(d);
        QVERIFY(csv);
        csv->cmdAccept->click();
    };
    w->ChaineOther = "03062024Service.log";
    w->xpSideMenuGlobal->clickItem(4, 1);
    w->xpSideMenuGlobal->clickItem(4, 2);
    w->xpSideMenuGlobal->clickItem(4, 3);
    const QString base = folder->file("Databases/Alert/03072024-Alert");
    QCOMPARE(dialogs->openedDocuments,
             (QStringList{base + ".html", base + "-03062024Service.log.csv", base + ".txt"}));
    // Only the TXT export shows a message, naming its file; HTML and CSV show none.
    QCOMPARE(dialogs->messages(), QStringList{"File : " + base + ".txt"});
    QVERIFY(!QGuiApplication::overrideCursor());

    // Twenty-nine columns, two rows; most cells are empty. The files byte for byte.
    const QStringList columns = headers(w->ListView1);
    QCOMPARE(columns.size(), 29);
    auto cells = [&](int row) {
        QStringList out;
        for (int c = 1; c <= columns.size(); ++c)
            out << w->ListView1->cellText(row, c);
        return out;
    };
    // Row 1 is the SRV1 rule: domain CORP, the server, and (Null) for its empty Service.
    QCOMPARE(cells(1).mid(0, 3), (QStringList{"CORP", "SRV1", "(Null)"}));

    // CSV layout: the header and each row joined by ';' with a trailing ';' and CRLF, then one
    // blank CRLF line.
    QByteArray csv = columns.join(';').toUtf8() + ";\r\n";
    for (int r = 1; r <= 2; ++r)
        csv += cells(r).join(';').toUtf8() + ";\r\n";
    csv += "\r\n";
    QCOMPARE(folder->readFile("Databases/Alert/03072024-Alert-03062024Service.log.csv"), csv);

    QByteArray html =
        "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Vastelin Suite</title>\r\n"
        "<link href='" +
        QUrl::fromLocalFile(folder->file("regular.css")).toEncoded() +
        "' rel='stylesheet' type='Text/css'>\r\n</head>\r\n<body>\r\n"
        "<table width='75%' border='1' align='center'>\r\n\r\n<tr>\r\n";
    // Header cells after the first are padded with &nbsp; up to the longest unescaped text in
    // their column; "Server" gets none, since "O<B>&1" is also 6 long and "SRV1" shorter.
    for (int c = 0; c < columns.size(); ++c) {
        int width = int(columns[c].size());
        for (int r = 1; r <= 2; ++r)
            width = std::max(width, int(cells(r)[c].size()));
        const int pad = c == 0 ? 0 : width - int(columns[c].size());
        html += "<th>" + columns[c].toUtf8() + QByteArray("&nbsp;").repeated(pad) + "</th>\r\n";
    }
    html += "</tr>\r\n";
    for (int r = 1; r <= 2; ++r) {
        html += "<tr>\r\n";
        const QStringList row = cells(r);
        // Empty cells after the first become &nbsp;; other cells are HTML-escaped, turning O<B>&1
        // into O&lt;B&gt;&amp;1.
        for (int c = 0; c < row.size(); ++c)
            html +=
                (c > 0 && row[c].isEmpty() ? QByteArray("<td>&nbsp;</td>")
                                           : "<td>" + row[c].toHtmlEscaped().toUtf8() + "</td>") +
                "\r\n";
        html += "</tr>\r\n";
    }
    html += "</table>\r\n</body>\r\n</html>\r\n";
    QCOMPARE(folder->readFile("Databases/Alert/03072024-Alert.html"), html);
    QVERIFY(html.contains("<td>O&lt;B&gt;&amp;1</td>"));

    // TXT layout: every column is left-justified to its widest text plus two spaces, a line of
    // asterisks of each width sits under the headers, and lines end in CRLF.
    QList<int> widths;
    for (int c = 0; c < columns.size(); ++c) {
        int width = int(columns[c].size());
        for (int r = 1; r <= 2; ++r)
            width = std::max(width, int(cells(r)[c].size()));
        widths << width;
    }
    auto padded = [&](const QStringList& texts) {
        QByteArray line;
        for (int c = 0; c < texts.size(); ++c)
            line += texts[c].leftJustified(widths[c]).toUtf8() + "  ";
        return line + "\r\n";
    };
    QByteArray txt = padded(columns);
    for (int c = 0; c < columns.size(); ++c)
        txt += QByteArray(widths[c], '*') + "  ";
    txt += "\r\n" + padded(cells(1)) + padded(cells(2));
    QCOMPARE(folder->readFile("Databases/Alert/03072024-Alert.txt"), txt);
}

void tst_ConsoleMain::exportsWithoutFolderOrView() {
    Console_Main* w = openReport();
    // Before the first view there is nothing to export: nothing happens.
    for (int item = 1; item <= 3; ++item)
        w->xpSideMenuGlobal->clickItem(4, item);
    // No view has been listed yet, so none of the three exports asks anything.
    QVERIFY(dialogs->asked.isEmpty());

    twoRuleView(w);
    // With the Alert folder removed, no document opens, the cursor is restored, the window stays
    // loaded and the folder is not created again.
    QVERIFY(QDir(folder->file("Databases/Alert")).removeRecursively());
    dialogs->modalScripts <<
        [](QWidget* d) { qobject_cast<GlobalMain_ExpCSV*>(d)->cmdAccept->click(); };
    for (int item = 1; item <= 3; ++item)
        w->xpSideMenuGlobal->clickItem(4, item);
    QVERIFY(dialogs->openedDocuments.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor()); // the pointer comes back
    QVERIFY(w->isLoaded());
    QVERIFY(!QFileInfo::exists(folder->file("Databases/Alert")));
}

void tst_ConsoleMain::helpWindowOnce() {
    Console_Main* w = openReport();
    // A second click must reuse the HelpWMI01 form instead of creating another.
    w->xpSideMenuGlobal->clickItem(5, 1);
    w->xpSideMenuGlobal->clickItem(5, 1);
    QCOMPARE(probe::HelpWMI01::created, 1);
    QVERIFY(ui::Forms::findByName("HelpWMI01"));
}

// QTEST_MAIN builds the application object and runs every private slot in declaration order.
QTEST_MAIN(tst_ConsoleMain)
#include "tst_consolemain.moc"
