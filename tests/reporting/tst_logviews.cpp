// The log and alarm views: pick a file, import it into the kind's report database, show it.
#include "ReportFixture.h"
#include "support/PrivateMounts.h"

#include "ui/RunPump.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QRegularExpression>
#include <QProgressBar>
#include <QPushButton>

using reporting::Console_Main;

namespace {
// An agent log larger than what one read of the file takes in.
QStringList manyLines(int count, const QString& server = "SRV") {
    // Each line is one agent record whose minute is i % 60 padded to two digits and whose server
    // is server + i, so i = 61 gives 10:01:00 and SRV61. The minute wraps around, but every server
    // name stays distinct.
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString("3/6/2024 10:%1:00 CORP %2%3 Spooler Running LOG True")
                     .arg(i % 60, 2, 10, QChar('0'))
                     .arg(server)
                     .arg(i);
    return lines;
}

// The second line has only seven fields. Its row in kTwoRows ends with an empty last column, so a
// missing trailing field is stored as empty. SRV_2 checks that an underscore in a name is kept as
// it is.
const QStringList kTwoLines{"3/6/2024 10:00:00 CORP SRV1 Obj1 Running LOG True",
                            "3/6/2024 10:05:00 CORP SRV_2 Obj2 Stopped LOG"};
// These are the expected stored rows as rows() returns them: eight fields joined by '|', one per
// column of the Export table.
const QStringList kTwoRows{"3/6/2024|10:00:00|CORP|SRV1|Obj1|Running|LOG|True",
                           "3/6/2024|10:05:00|CORP|SRV_2|Obj2|Stopped|LOG|"};
} // namespace

// Every slot runs between init() and cleanup(). Most slots drive the window through
// xpSideMenuGlobal->clickItem(group, item), with the picker's answer queued beforehand in
// dialogs->fileAnswers.
class tst_LogViews : public ReportTestBase {
    Q_OBJECT
private slots:
    // history is emptied here so that each test sees only the status texts of the window it opens.
    void init() {
        initBase();
        history.clear();
    }
    // Forms are unloaded first. Then any read-only or full mount a test made over Databases is
    // undone and its path cleared, and only after that does the base fixture clean up.
    void cleanup() {
        ui::Forms::unloadAll();
        if (!m_readOnly.isEmpty()) PrivateMounts::unmount(m_readOnly);
        m_readOnly.clear();
        cleanupBase();
    }
    void entries_data();
    void entries();
    void cancelFirstListsEarlierRows();
    void missingReportDatabase();
    void refusedRowKeepsPreviousRows();
    void alarmsReplaceLogs();
    void searchLeftOpenThenImport();
    void pickedFileIsTheFileRead();
    void emptyFile();
    void fileChangedWhileRead_data();
    void fileChangedWhileRead();
    void closeDuringImport_data();
    void closeDuringImport();
    void publicMembers();
    void shippedFiles();
    void readOnlyFolderShowsStoredRows();
    void storeFailureNamesTheReason_data();
    void storeFailureNamesTheReason();

private:
    // Unlike openReport(), this records every statusChanged into history, so history[p] lists each
    // text panel p took in order, empty texts included.
    Console_Main* openRecording() {
        Console_Main* w = openReport();
        connect(w, &Console_Main::statusChanged, this,
                [this](int panel, const QString& text) { history[panel] << text; });
        return w;
    }
    // This maps a status panel number to the texts it showed, in order of arrival.
    QMap<int, QStringList> history;
    // An empty value means there is no mount to undo in cleanup().
    QString m_readOnly; // a folder made read-only (or full) for the test
};

// This yields twelve rows: the six log kinds in group 3, then the six alarm kinds in group 2, with
// item set to the kind's index plus one.
void tst_LogViews::entries_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");     // under the program folder
    QTest::addColumn<QString>("database"); // under Databases/
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("loaded");  // panel 2 after the import
    QTest::addColumn<QString>("failure"); // panel 4 after a failed import
    QTest::addColumn<QString>("clear");   // panel 4 when the table cannot be reset
    const QStringList words{"Perfmon", "Service", "Process", "ShareMS", "Printer", "Winsock"};
    const QStringList bases{"Perfmon", "Service", "Process", "Share", "Printer", "Winsock"};
    const QList<QStringList> middle{
        {"server", "Perfmon", "Value"},  {"server", "Service", "Status"},
        {"server", "Process", "Status"}, {"server", "Share", "Status"},
        {"server", "Printer", "Status"}, {"Socket", "Port", "Status"}};
    // Group 3 holds logs read from Log/ and group 2 holds alarms read from Alarm/, with "Alarm"
    // inserted after the date in the file name.
    for (int group : {3, 2}) {
        for (int i = 0; i < 6; ++i) {
            const bool log = group == 3;
            // For example, i = 3 in group 2 gives Alarm/03062024AlarmShareMS.log, stored in
            // ReportShare.sqlite.
            const QString name = log ? QString("03062024%1.log").arg(words[i])
                                     : QString("03062024Alarm%1.log").arg(words[i]);
            // loaded is the kind-specific text panel 2 shows between "loading..." and the counts.
            // The Perfmon log shows none, and the Process and Share alarms capitalise it.
            QString loaded = "loaded";
            if (log && i == 0) loaded.clear(); // the Perfmon log import says nothing
            if (!log && (i == 2 || i == 3)) loaded = "Loaded";
            // The columns are Date, Time, domain, the kind's three middle names, then mode and
            // alarm, which makes eight in all to match the eight stored fields. Only the Printer
            // log has different failure and clear texts.
            QTest::addRow("%s %s", log ? "log" : "alarm", qPrintable(words[i]))
                << group << i + 1 << QString(log ? "Log/" : "Alarm/") + name
                << QString("Report%1.sqlite").arg(bases[i])
                << (QStringList{"Date", "Time", "domain"} + middle[i] +
                    QStringList{"mode", "alarm"})
                << loaded << QString(log && i == 4 ? "No file selected!" : "No log file selected!")
                << QString(log && i == 4 ? " No file selected" : "No file selected!");
        }
    }
}

// This runs three stages on one window: importing the picked file, cancelling the picker, and
// picking a file that does not exist. The stored rows must survive the last two stages.
void tst_LogViews::entries() {
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(QString, file);
    QFETCH(QString, database);
    QFETCH(QStringList, columns);
    QFETCH(QString, loaded);
    QFETCH(QString, failure);
    QFETCH(QString, clear);
    // writeAgentFile returns the full path, while the panels and ChaineOther use only the file
    // name, for example 03062024Service.log.
    const QString path = writeAgentFile(file, kTwoLines);
    const QString name = QFileInfo(path).fileName();
    Console_Main* w = openRecording();
    // Each picker call takes the next queued answer, so the answer must be queued before the click
    // that opens the picker.
    dialogs->fileAnswers << path;
    w->xpSideMenuGlobal->clickItem(group, item);
    QCOMPARE(rows("Databases/" + database), kTwoRows);
    // strBase is the database's base name with .mdb, so ReportService.sqlite gives
    // ReportService.mdb.
    QCOMPARE(w->strBase, QFileInfo(database).completeBaseName() + ".mdb");
    QCOMPARE(headers(w->ListView1), columns);
    QCOMPARE(comboTexts(w->cmbSearchby), columns);
    // The list's column 4 holds SRV1 and SRV_2 for every kind, whatever that column is called.
    QCOMPARE(column(w->ListView1, 4), (QStringList{"SRV1", "SRV_2"}));
    QCOMPARE(panels(w), (QStringList{"File: " + name, "loaded", "Records found: 2", ""}));
    // Panel 2 is expected to show "loading...", then the optional kind text, then one "Count: n"
    // per listed row, and finally "loaded".
    QStringList progress{"loading..."};
    if (!loaded.isEmpty()) progress << loaded;
    progress << "Count: 1"
             << "Count: 2"
             << "loaded";
    QCOMPARE(history[2], progress);
    QCOMPARE(w->ChaineOther, name);
    QCOMPARE(w->reportLogName(group, item), name);
    QCOMPARE(w->StrTableName, QString("Export"));

    // Cancel: the pattern is the name, both failure texts show, the rows stay and are listed.
    history.clear();
    // An empty answer stands for Cancel in the picker.
    dialogs->fileAnswers << QString();
    w->xpSideMenuGlobal->clickItem(group, item);
    // The picker was asked for the file name minus its eight date digits, so "03062024Service.log"
    // becomes "*Service.log".
    const QString pattern = dialogs->asked.last().request.fileName;
    QCOMPARE(pattern, "*" + name.mid(8));
    // On Cancel, panel 4 is first emptied, then shows the clear text, then the failure text.
    QCOMPARE(history[4], (QStringList{"", clear, failure}));
    QCOMPARE(panels(w), (QStringList{"File: " + pattern, "loaded", "Records found: 2", failure}));
    QCOMPARE(w->ListView1->count(), 2);
    QCOMPARE(rows("Databases/" + database), kTwoRows);

    // A file picked that cannot be read: it is named as not stored, the stored rows are shown,
    // and nothing says "loaded" or that no file was selected.
    history.clear();
    // Replacing 0306 with 0307 names a file that was never written, so the read fails with "File
    // not found".
    const QString gone = folder->file(QString(file).replace("0306", "0307"));
    const QString goneName = QFileInfo(gone).fileName();
    dialogs->fileAnswers << gone;
    w->xpSideMenuGlobal->clickItem(group, item);
    QCOMPARE(panels(w), (QStringList{"File: " + goneName, "not loaded", "Records found: 2",
                                     goneName + " could not be stored: File not found; the rows "
                                                "shown are the stored ones"}));
    // QStringList::contains matches whole strings only, so "not loaded" in panel 2 does not trip
    // the "loaded" check.
    QVERIFY2(!history[2].contains("loaded") && (loaded.isEmpty() || !history[2].contains(loaded)),
             qPrintable(history[2].join('|')));
    QVERIFY(!history[4].contains(failure) && !history[4].contains(clear));
    QCOMPARE(w->ListView1->count(), 2);
    QCOMPARE(rows("Databases/" + database), kTwoRows);
}

// Cancelling the very first pick still lists the rows already stored, and the pattern becomes
// ChaineOther.
void tst_LogViews::cancelFirstListsEarlierRows() {
    exec("Databases/ReportService.sqlite",
         "INSERT INTO Export VALUES "
         "('3/1/2024','08:00:00','CORP','OLD1','Spooler','Running','LOG',''),"
         "('3/1/2024','08:01:00','CORP','OLD2','Spooler','Stopped','LOG','')");
    Console_Main* w = openRecording();
    dialogs->fileAnswers << QString();
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(column(w->ListView1, 4), (QStringList{"OLD1", "OLD2"}));
    QCOMPARE(panels(w), (QStringList{"File: *Service.log", "loaded", "Records found: 2",
                                     "No log file selected!"}));
    QCOMPARE(w->ChaineOther, QString("*Service.log"));
    // The picker opens in the program folder's Log directory for a log view.
    QCOMPARE(dialogs->asked.last().request.initialFolder, folder->file("Log"));
}

// With the report database removed, the import fails with the file system's reason. The list and
// the search combo stay empty, panel 2 is left at "loading...", and no busy cursor remains.
void tst_LogViews::missingReportDatabase() {
    const QString path = writeAgentFile("Log/03062024Process.log", kTwoLines);
    const QString db = folder->file("Databases/ReportProcess.sqlite");
    QVERIFY(QFile::remove(db));
    Console_Main* w = openRecording();
    dialogs->fileAnswers << path;
    w->xpSideMenuGlobal->clickItem(3, 3);
    const QString note = "03062024Process.log could not be stored: No such file or directory";
    QCOMPARE(history[4], (QStringList{"", note}));
    QCOMPARE(panels(w), (QStringList{"File: 03062024Process.log", "loading...", "", note}));
    QCOMPARE(w->ListView1->count(), 0);
    QCOMPARE(w->cmbSearchby->count(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The failed import must not create an empty database in its place.
    QVERIFY(!QFileInfo::exists(db)); // never created
}

// Because the whole import is undone when one row is refused, even the two lines read before the
// refused one are not kept.
void tst_LogViews::refusedRowKeepsPreviousRows() {
    // A report table that refuses one status word: line 3 of the file is refused.
    const QString db = folder->file("Databases/ReportService.sqlite");
    QVERIFY(QFile::remove(db));
    // The CHECK makes the table refuse the status word Refused, and this rebuilt table starts with
    // the single row OLD1.
    db::SchemaInstaller::createDatabase(
        db, "CREATE TABLE Export (Date TEXT, Time TEXT, domain TEXT, server TEXT, Service TEXT,"
            " Status TEXT CHECK (Status <> 'Refused'), mode TEXT, alarm TEXT);"
            "INSERT INTO Export VALUES "
            "('3/1/2024','08:00:00','CORP','OLD1','Spooler','Running','LOG','')");
    const QString path = writeAgentFile(
        "Log/03062024Service.log",
        {kTwoLines[0], kTwoLines[1], "3/6/2024 10:10:00 CORP SRV3 Obj3 Refused LOG", kTwoLines[0]});
    Console_Main* w = openRecording();
    dialogs->fileAnswers << path;
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(rows("Databases/ReportService.sqlite"),
             QStringList{"3/1/2024|08:00:00|CORP|OLD1|Spooler|Running|LOG|"});
    const QString note =
        "03062024Service.log could not be stored: CHECK constraint failed: Status <> 'Refused'";
    // Panel 4 first shows the bare note, then shows it again with the suffix once the stored rows
    // have been listed.
    QCOMPARE(history[4], (QStringList{"", note, note + "; the rows shown are the stored ones"}));
    // Panel 3 is emptied by the failure before the relisting shows one row.
    QCOMPARE(history[3], (QStringList{"", "", "Records found: 1"})); // emptied by the failure
    QCOMPARE(column(w->ListView1, 4), QStringList{"OLD1"});
    QVERIFY(!history[2].contains("loaded"));
    QCOMPARE(history[2].last(), QString("not loaded"));
}

// The Service log and the Service alarm share ReportService.sqlite, so the alarm import replaces
// the three log rows instead of adding to them.
void tst_LogViews::alarmsReplaceLogs() {
    const QString log =
        writeAgentFile("Log/03062024Service.log",
                       kTwoLines + QStringList{"3/6/2024 11:00:00 CORP SRV9 Obj9 Paused LOG"});
    const QString alarm =
        writeAgentFile("Alarm/03062024AlarmService.log",
                       {"3/6/2024 10:00:01 CORP SRV1 Spooler Stopped SMTP AlarmSent"});
    Console_Main* w = openReport();
    // Both answers are queued up front and taken in order by the two clicks below.
    dialogs->fileAnswers << log << alarm;
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(w->ListView1->count(), 3);
    w->xpSideMenuGlobal->clickItem(2, 2);
    QCOMPARE(rows("Databases/ReportService.sqlite"),
             QStringList{"3/6/2024|10:00:01|CORP|SRV1|Spooler|Stopped|SMTP|AlarmSent"});
    QCOMPARE(w->ListView1->count(), 1);
    QCOMPARE(w->ChaineOther, QString("03062024AlarmService.log"));
}

// A search left in the box does not filter the list after the next import. NEW1 does not match
// "S", yet it is listed, and the table holds only the new file's row.
void tst_LogViews::searchLeftOpenThenImport() {
    const QString first = writeAgentFile("Log/03052024Service.log", kTwoLines);
    const QString second = writeAgentFile("Log/03062024Service.log",
                                          {"3/6/2024 12:00:00 CORP NEW1 Spooler Running LOG"});
    Console_Main* w = openReport();
    dialogs->fileAnswers << first << second;
    w->xpSideMenuGlobal->clickItem(3, 2);
    // Index 3 of the search combo is the server column.
    w->cmbSearchby->setListIndex(3); // server
    w->txtSearch->setText("S");
    QCOMPARE(w->ListView1->count(), 2);
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(panel(w, 4), QString());
    QCOMPARE(column(w->ListView1, 4), QStringList{"NEW1"});
    QCOMPARE(rows("Databases/ReportService.sqlite").size(), 1);
}

// The file read is the path the picker returned, not a file of the same name looked up in Log/.
void tst_LogViews::pickedFileIsTheFileRead() {
    // A same-named file in Log/ is not the one picked.
    writeAgentFile("Log/03062024Service.log", {"3/6/2024 09:00:00 CORP WRONG x y z"});
    const QString elsewhere = writeAgentFile("Elsewhere/03062024Service.log", kTwoLines);
    Console_Main* w = openReport();
    dialogs->fileAnswers << elsewhere;
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(rows("Databases/ReportService.sqlite"), kTwoRows);
    // A name of another length is kept whole, never a tail of the path.
    const QString copy = writeAgentFile("Elsewhere/copy of 03062024Process.log", kTwoLines);
    const QString shortName = writeAgentFile("Log/p.log", {kTwoLines[1]});
    dialogs->fileAnswers << copy << shortName;
    // The view chosen by the click decides the target table. A Process log picked in the Service
    // view goes into ReportService.sqlite.
    w->xpSideMenuGlobal->clickItem(3, 2); // a Process log in the Service view
    // The whole picked file name is kept, so a name longer than the usual date-plus-kind form is
    // not cut.
    QCOMPARE(w->ChaineOther, QString("copy of 03062024Process.log"));
    QCOMPARE(panel(w, 1), QString("File: copy of 03062024Process.log"));
    QCOMPARE(rows("Databases/ReportService.sqlite"), kTwoRows);
    // The third click takes the queued p.log, a one-line file with a name much shorter than the
    // usual form.
    w->xpSideMenuGlobal->clickItem(3, 3);
    QCOMPARE(w->reportLogName(3, 3), QString("p.log"));
    QCOMPARE(rows("Databases/ReportProcess.sqlite"), QStringList{kTwoRows[1]});
}

// Importing an empty alarm file empties the table. Afterwards there are no rows, no search columns
// and an empty count panel, yet panel 2 still says "loaded".
void tst_LogViews::emptyFile() {
    exec("Databases/ReportShare.sqlite",
         "INSERT INTO Export VALUES ('3/1/2024','08:00:00','CORP','OLD1','C$','OK','LOG','')");
    const QString path = writeAgentFile("Alarm/03062024AlarmShareMS.log", {});
    Console_Main* w = openReport();
    dialogs->fileAnswers << path;
    w->xpSideMenuGlobal->clickItem(2, 4);
    QCOMPARE(rows("Databases/ReportShare.sqlite"), QStringList{});
    QCOMPARE(w->ListView1->count(), 0);
    QCOMPARE(w->cmbSearchby->count(), 0);
    QCOMPARE(panels(w), (QStringList{"File: 03062024AlarmShareMS.log", "loaded", "", ""}));
}

// The agent may change a file while it is imported. Lines it appends are read too; a file cut
// short or replaced was not read whole: the import fails and the previous rows stay. No
// transaction on the report database is open while the console paints.
void tst_LogViews::fileChangedWhileRead_data() {
    // The rows column is 1 when only the previous row remains, 2003 when the 2000 lines plus the
    // three appended ones are stored, and 2000 when the file is unchanged.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("rows"); // rows of the table afterwards; 1: the previous row only
    QTest::newRow("cut to 10 bytes") << "cut" << 1;
    QTest::newRow("replaced by another file") << "replaced" << 1;
    QTest::newRow("removed") << "removed" << 1;
    QTest::newRow("grown by the agent") << "grown" << 2003;
    QTest::newRow("unchanged") << "none" << 2000;
}

// With a zero budget the pump turns the event loop as often as it can during the import. The
// zero-interval timer below therefore runs many times inside clickItem.
void tst_LogViews::fileChangedWhileRead() {
    QFETCH(QString, change);
    QFETCH(int, rows);
    exec("Databases/ReportService.sqlite",
         "INSERT INTO Export VALUES ('3/1/2024','08:00:00','CORP','OLD1','Spooler','Running',"
         "'LOG','')");
    const QString path = writeAgentFile("Log/03062024Service.log", manyLines(2000));
    const QString other = writeAgentFile("Log/other.log", manyLines(2000, "OTHER"));
    Console_Main* w = openRecording();
    dialogs->fileAnswers << path;
    ui::RunPump::setBudgetMs(0);
    // The guard restores the default budget even when a failed QVERIFY leaves the function early.
    const auto budget = qScopeGuard([] { ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs); });
    int turns = 0;
    bool otherWriter = true;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        // The file is changed only on the first turn, after the import has started reading it.
        if (turns++ == 0) {
            if (change == "cut") QVERIFY(QFile::resize(path, 10));
            // Renaming the other 2000-line file over the path replaces the file at that name.
            if (change == "replaced") QVERIFY(std::rename(qPrintable(other), qPrintable(path)) == 0);
            if (change == "removed") QVERIFY(QFile::remove(path));
            if (change == "grown") {
                QFile f(path);
                QVERIFY(f.open(QIODevice::Append));
                // The three appended lines use CR LF like the rest, so the last stored server is
                // NEW2.
                f.write(manyLines(3, "NEW").join("\r\n").toUtf8() + "\r\n");
            }
        }
        // Another program may write the report database at any turn.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(folder->file("Databases/ReportService.sqlite"));
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        {
            QSqlQuery q(db);
            // Once one attempt fails, the && stops all later attempts, so a single blocked turn is
            // enough to fail the test.
            otherWriter = otherWriter && db.open() && q.exec("BEGIN IMMEDIATE") && q.exec("COMMIT");
        }
        db.close();
        // The handle is released after the query's scope ends, so removeDatabase finds no copy of
        // the connection still in use.
        db = {};
        QSqlDatabase::removeDatabase("other");
    });
    poll.start();
    w->xpSideMenuGlobal->clickItem(3, 2);
    poll.stop();
    // More than one turn proves that the event loop ran while the import was still going.
    QVERIFY(turns > 1); // the console turned during the import
    QVERIFY(otherWriter);
    const QStringList stored = this->rows("Databases/ReportService.sqlite");
    QCOMPARE(stored.size(), rows);
    if (rows == 1) {
        QCOMPARE(stored.first(), QString("3/1/2024|08:00:00|CORP|OLD1|Spooler|Running|LOG|"));
        QCOMPARE(history[4].last(),
                 QString("03062024Service.log could not be stored: Input past end of file; the "
                         "rows shown are the stored ones"));
        QCOMPARE(panel(w, 2), QString("not loaded"));
    } else {
        QCOMPARE(panel(w, 4), QString());
        // Field 3 is the server, and the last row comes from NEW2 or from manyLines' index 1999.
        QCOMPARE(stored.last().section('|', 3, 3), rows == 2003 ? QString("NEW2") : QString("SRV1999"));
    }
    QCOMPARE(w->ListView1->count(), rows);
}

// A close asked while a file is imported (from the frame or with Close) stops the import: the
// previous rows stay and the window closes once the view has returned. So does a close asked
// while the stored rows are listed again after Cancel in the picker.
void tst_LogViews::closeDuringImport_data() {
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("frame") << false << false;
    QTest::newRow("Close button") << true << false;
    QTest::newRow("frame, listing after Cancel") << false << true;
    QTest::newRow("Close button, listing after Cancel") << true << true;
}

// A recursive CTE stores OLD1 to OLD2000 first. The zero-time single shot runs at the first turn
// inside clickItem, which is while the import or the relisting is still in progress.
void tst_LogViews::closeDuringImport() {
    QFETCH(bool, byButton);
    QFETCH(bool, cancel);
    exec("Databases/ReportService.sqlite",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
         "INSERT INTO Export SELECT '3/1/2024','08:00:00','CORP','OLD' || i,'Spooler','Running',"
         "'LOG','' FROM n");
    const QString path = writeAgentFile("Log/03062024Service.log", manyLines(2000));
    // QPointer becomes null if the window is deleted once the close takes effect.
    QPointer<Console_Main> w = openRecording();
    dialogs->fileAnswers << (cancel ? QString() : path);
    ui::RunPump::setBudgetMs(0);
    const auto budget = qScopeGuard([] { ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs); });
    // Because w is the context object, the lambda never runs if the window is already gone.
    QTimer::singleShot(0, w, [w, byButton] {
        if (byButton)
            w->CmdClose->click();
        else
            QVERIFY(!w->close());
        QVERIFY(w->isLoaded());
    });
    w->xpSideMenuGlobal->clickItem(3, 2);
    // After the view returns, the window is either deleted or no longer loaded.
    QVERIFY(!w || !w->isLoaded());
    const QStringList stored = rows("Databases/ReportService.sqlite");
    QCOMPARE(stored.size(), 2000);
    QCOMPARE(stored.first(), QString("3/1/2024|08:00:00|CORP|OLD1|Spooler|Running|LOG|"));
    // Stopped on its way: the list never reached its last count.
    QVERIFY(!history[2].contains("Count: 2000"));
}

// The public members can be used without the side menu. CmdOtherDatePerfmonLog only picks the
// file, and loadingPerfmonLog imports what was picked.
void tst_LogViews::publicMembers() {
    const QString path = writeAgentFile("Log/03062024Perfmon.log", kTwoLines);
    Console_Main* w = openReport();
    dialogs->fileAnswers << path;
    w->CmdOtherDatePerfmonLog();
    QCOMPARE(w->reportLogName(3, 1), QString("03062024Perfmon.log"));
    QCOMPARE(dialogs->asked.last().request.fileName, QString("*Perfmon.log"));
    w->loadingPerfmonLog();
    QCOMPARE(rows("Databases/ReportPerfmon.sqlite"), kTwoRows);
    // With nothing picked for the Service view, loading reports it and the Service table stays
    // empty.
    w->loadingServiceLog(); // nothing picked for Service logs
    QCOMPARE(panel(w, 4), QString("No log file selected!"));
    QCOMPARE(rows("Databases/ReportService.sqlite"), QStringList{});
}

// The demo folders: three days of each kind in Log/ and Alarm/, CR LF, every one importable;
// the lines a graph reads (Perfmon, Process, Printer and Winsock logs) are whole lines.
void tst_LogViews::shippedFiles() {
    const QDir shipped(sourceProgramDir());
    // The 18 files are three days times six kinds.
    QCOMPARE(QDir(shipped.filePath("Log")).entryList({"*.log"}, QDir::Files).size(), 18);
    const QStringList alarms = QDir(shipped.filePath("Alarm")).entryList({"*.log"}, QDir::Files);
    QCOMPARE(alarms.size(), 18);
    int empty = 0;
    Console_Main* w = openReport();
    for (const QString& sub : {QStringLiteral("Log"), QStringLiteral("Alarm")}) {
        for (const QString& name : QDir(shipped.filePath(sub)).entryList({"*.log"}, QDir::Files)) {
            QVERIFY2(QRegularExpression(
                         "^\\d{8}(Alarm)?(Perfmon|Service|Process|ShareMS|Printer|Winsock)\\.log$")
                         .match(name)
                         .hasMatch(),
                     qPrintable(name));
            QFile f(shipped.filePath(sub + "/" + name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            if (bytes.isEmpty()) ++empty;
            // Equal counts mean every line feed comes right after a carriage return.
            QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
            // Graphed files are every log except Service and ShareMS, and alarm files are never
            // graphed.
            const bool graphed =
                sub == "Log" && !name.contains("Service") && !name.contains("ShareMS");
            int lines = 0;
            for (const QByteArray& line : bytes.split('\n')) {
                // Splitting on line feeds leaves one empty piece after the final CR LF. trimmed()
                // then drops each line's carriage return.
                if (line.isEmpty()) continue; // after the last line end
                ++lines;
                if (graphed) {
                    // Exactly eight fields with none empty means there are no doubled or trailing
                    // spaces, and the third field is LAB.
                    const QList<QByteArray> fields = line.trimmed().split(' ');
                    QCOMPARE(fields.size(), 8);
                    QVERIFY(!fields.contains(QByteArray()));
                    QCOMPARE(fields[2], QByteArray("LAB"));
                }
            }
            const int group = sub == "Log" ? 3 : 2;
            // The kind is found after 8 date digits for logs, or 13 for alarms to skip "Alarm" as
            // well, with ".log" chopped off. For example, 03062024AlarmPrinter.log gives Printer,
            // which is index 4, so item 5.
            const int item =
                int(QStringList{"Perfmon", "Service", "Process", "ShareMS", "Printer", "Winsock"}
                        .indexOf(name.mid(sub == "Log" ? 8 : 13).chopped(4))) +
                1;
            dialogs->fileAnswers << f.fileName();
            w->xpSideMenuGlobal->clickItem(group, item);
            QVERIFY2(panel(w, 4).isEmpty(), qPrintable(name));
            QVERIFY(w->ListView1->count() <= lines);
            // The check allows up to three lines per file that produce no row.
            QVERIFY(w->ListView1->count() >= lines - 3); // the odd lines that give no row
        }
    }
    // Exactly one shipped file is empty.
    QCOMPARE(empty, 1);
}

// A read-only Databases folder: the log picked cannot be stored, and the panels say so and that
// the rows shown are those stored before; nothing says "loaded" or that no file was selected.
void tst_LogViews::readOnlyFolderShowsStoredRows() {
    REQUIRE_PRIVATE_MOUNTS();
    exec("Databases/ReportService.sqlite",
         "INSERT INTO Export VALUES "
         "('3/1/2024','08:00:00','CORP','OLD1','Spooler','Running','LOG','')");
    const QString path = writeAgentFile("Log/03062024Service.log", kTwoLines);
    QString why;
    m_readOnly = folder->file("Databases");
    // Clearing the path on failure means cleanup() tries no unmount, and the QVERIFY shows the
    // reason held in why.
    if (!PrivateMounts::bindReadOnly(m_readOnly, &why)) m_readOnly.clear();
    QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));
    Console_Main* w = openRecording();
    dialogs->fileAnswers << path;
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(column(w->ListView1, 4), QStringList{"OLD1"});
    QCOMPARE(panels(w), (QStringList{"File: 03062024Service.log", "not loaded", "Records found: 1",
                                     "03062024Service.log could not be stored: unable to open "
                                     "database file (Read-only file system); the rows shown are "
                                     "the stored ones"}));
    QVERIFY2(!history[2].contains("loaded"), qPrintable(history[2].join('|')));
    QVERIFY(!history[4].contains("No log file selected!"));
    QVERIFY(!history[4].contains("No file selected!"));
}

void tst_LogViews::storeFailureNamesTheReason_data() {
    QTest::addColumn<QString>("hold");   // what keeps the picked log's rows out
    QTest::addColumn<QString>("reason"); // in panel 4 after "could not be stored: "
    QTest::newRow("locked by another program") << "locked" << "database is locked";
    QTest::newRow("folder made read-only after a view")
        << "read-only" << "attempt to write a readonly database";
    QTest::newRow("disk full") << "full" << "database or disk is full";
    // No view can open it either: the note stands alone.
    QTest::newRow("damaged file") << "damaged" << "file is not a database";
}

// A log picked while the report database cannot take it is named as not stored, with the
// reason; the rows stored before are the ones shown. "corrupted" is said of no sound file.
void tst_LogViews::storeFailureNamesTheReason() {
    // The first import must succeed while the folder is still writable. Only after that is the
    // hold applied, and then the second import must fail for the expected reason.
    QFETCH(QString, hold);
    QFETCH(QString, reason);
    const QString database = folder->file("Databases/ReportService.sqlite");
    QString why;
    // The read-only case only records the folder here and binds it after the first import. The
    // full case mounts it here and fills it later.
    if (hold == "read-only" || hold == "full") {
        REQUIRE_PRIVATE_MOUNTS();
        m_readOnly = folder->file("Databases");
        if (hold == "full" && !PrivateMounts::mountFull(m_readOnly, &why, false))
            m_readOnly.clear();
        QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));
    }
    Console_Main* w = openRecording();
    dialogs->fileAnswers << writeAgentFile("Log/03062024Service.log", kTwoLines);
    w->xpSideMenuGlobal->clickItem(3, 2);
    QCOMPARE(rows("Databases/ReportService.sqlite"), kTwoRows);

    // With a zero busy timeout, the locked case fails at once instead of waiting.
    db::LocalDatabase::setBusyTimeoutMs(0); // the lock is not waited for
    // The guard restores the timeout and closes the holder connection. database("holder", false)
    // fetches it without opening it, so cases that never made it are fine.
    const auto restore = qScopeGuard([] {
        db::LocalDatabase::setBusyTimeoutMs(db::LocalDatabase::kDefaultBusyTimeoutMs);
        QSqlDatabase::database("holder", false).close();
        QSqlDatabase::removeDatabase("holder");
    });
    if (hold == "locked") {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(database);
        QVERIFY(holder.open());
        // BEGIN IMMEDIATE keeps the write lock held until the guard closes the connection.
        QVERIFY(QSqlQuery(holder).exec("BEGIN IMMEDIATE"));
    } else if (hold == "read-only") {
        QVERIFY2(PrivateMounts::bindReadOnly(m_readOnly, &why), qPrintable(why));
    } else if (hold == "full") {
        QVERIFY2(PrivateMounts::fill(m_readOnly, &why), qPrintable(why));
    } else {
        QFile damaged(database);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // The 100 bytes overwrite the SQLite file header, so the file no longer reads as a
        // database.
        damaged.write(QByteArray(100, 'x')); // over the header
    }
    history.clear();
    dialogs->fileAnswers << writeAgentFile("Log/03072024Service.log", {kTwoLines[0]});
    w->xpSideMenuGlobal->clickItem(3, 2);
    const QString note = "03072024Service.log could not be stored: " + reason;
    QVERIFY2(!history[2].contains("loaded"), qPrintable(history[2].join('|')));
    QVERIFY(!history[4].contains("No log file selected!"));
    // A damaged file cannot be listed either, so only the note in panel 4 is checked.
    if (hold == "damaged") {
        QCOMPARE(panel(w, 4), note);
        return;
    }
    QCOMPARE(panels(w), (QStringList{"File: 03072024Service.log", "not loaded", "Records found: 2",
                                     note + "; the rows shown are the stored ones"}));
    QCOMPARE(column(w->ListView1, 4), (QStringList{"SRV1", "SRV_2"}));
    QCOMPARE(rows("Databases/ReportService.sqlite"), kTwoRows);
    // However long the note, the bar is as high as its texts need: none is cut.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w->BarStatus->height(), w->BarStatus->heightForWidth(w->BarStatus->width()));
}

int main(int argc, char** argv) {
    PrivateMounts::enter(); // while the process has one thread
    QApplication app(argc, argv);
    // main is written out by hand so that PrivateMounts::enter runs before the QApplication is
    // created.
    tst_LogViews test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_logviews.moc"
