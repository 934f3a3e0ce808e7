// The agent line splitter and the importer interface over it.
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "reporting/AgentLogLine.h"
#include "reporting/ExportImport.h"
#include "reporting/LogLineParser.h"
#include "support/SpecialFile.h"
#include "support/SqliteTextCases.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QTest>

using reporting::AgentLogLine;
using reporting::LogLineParser;

namespace {
// Records the rows an importer hands on.
struct RecordingSink final : reporting::RowSink {
    QList<QStringList> rows;
    // Copies each row into a QStringList, so tests can compare whole rows with QCOMPARE.
    void appendRow(const std::array<QString, AgentLogLine::kColumns>& row) override {
        rows << QStringList(row.begin(), row.end());
    }
};

// Returns the number of the PlatformError the call throws, or 0 if it returns normally; exceptions
// of any other type propagate.
int subscriptError(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlatformError& e) {
        return int(e.number());
    }
    return 0;
}
} // namespace

class tst_AgentLogLine : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void longLines_data();
    void longLines();
    void noSeparator();
    void parserFields();
    void parserSeparator();
    void importLines_data();
    void importLines();
    void importBounds();
    void importKeepsLeadingMarks_data() { sqliteTextCases_data(); }
    void importKeepsLeadingMarks();
    void importerKinds();
    void importColumnsChecked();
    void importRefusesWhatIsNotARegularFile_data();
    void importRefusesWhatIsNotARegularFile();
};

void tst_AgentLogLine::split_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("givesRow");
    QTest::addColumn<QStringList>("row");

    const QStringList eight{"1/2/2024", "10:00:00", "CORP", "SRV1",
                            "Spooler",  "Running",  "LOG",  "False"};
    // The splitter keeps no more than eight fields: the ninth and tenth words appear neither in
    // fields nor in the row.
    QTest::newRow("eight words") << eight.join(' ') << eight << true << eight;
    QTest::newRow("ten words") << (eight + QStringList{"x", "y"}).join(' ') << eight << true
                               << eight;
    const QStringList seven = eight.mid(0, 7);
    // Seven fields are enough for a row; the missing eighth column is filled with an empty text.
    QTest::newRow("seven words") << seven.join(' ') << seven << true
                                 << (seven + QStringList{QString()});
    const QStringList six = eight.mid(0, 6);
    // Six fields give no row, so the row column here is only a placeholder and split does not
    // compare it.
    QTest::newRow("six words") << six.join(' ') << six << false << QStringList(8, QString());
    // An empty field moves every later word one column on; the eighth word is lost.
    QTest::newRow("two blanks") << "1/2/2024  10:00:00 CORP SRV1 Spooler Running LOG False"
                                << QStringList{"1/2/2024", "",        "10:00:00", "CORP",
                                               "SRV1",     "Spooler", "Running",  "LOG"}
                                << true << QStringList{"1/2/2024", "",        "10:00:00", "CORP",
                                                       "SRV1",     "Spooler", "Running",  "LOG"};
    // A blank at the start of the line makes an empty first field instead of being skipped.
    QTest::newRow("leading blank")
        << " 10:00:00 CORP SRV1 Spooler Running LOG"
        << QStringList{"", "10:00:00", "CORP", "SRV1", "Spooler", "Running", "LOG"} << true
        << QStringList{"", "10:00:00", "CORP", "SRV1", "Spooler", "Running", "LOG", ""};
    // A trailing blank adds an empty seventh field, which brings six words up to a row.
    QTest::newRow("six words and a blank") << six.join(' ') + ' ' << (six + QStringList{QString()})
                                           << true << (six + QStringList{QString(), QString()});
    QTest::newRow("tab is part of a field")
        << "1/2/2024 10:00:00 CORP SRV1\tSpooler Running LOG False"
        << QStringList{"1/2/2024", "10:00:00", "CORP", "SRV1\tSpooler", "Running", "LOG", "False"}
        << true << QStringList{"1/2/2024", "10:00:00", "CORP",  "SRV1\tSpooler",
                               "Running",  "LOG",      "False", ""};
    // An empty line has no fields at all, yet it still gives a row of eight empty texts.
    QTest::newRow("empty line") << QString() << QStringList() << true << QStringList(8, QString());
}

void tst_AgentLogLine::split() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QFETCH(bool, givesRow);
    QFETCH(QStringList, row);
    // The separator is passed as a one-character string view.
    const AgentLogLine split = AgentLogLine::split(line, u" ");
    QCOMPARE(split.fields, fields);
    QCOMPARE(split.count(), fields.size());
    QCOMPARE(split.givesRow, givesRow);
    if (givesRow) QCOMPARE(QStringList(split.row.begin(), split.row.end()), row);
}

void tst_AgentLogLine::longLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("givesRow");
    const QString word(40000, QLatin1Char('a'));
    QTest::newRow("40,000 characters, no blank") << word << 1 << false;
    // Separators far past any 16-bit position still cut fields.
    QString spaced = word;
    for (int i = 1; i <= 9; ++i)
        spaced[i * 4000] = QLatin1Char(' ');
    QTest::newRow("40,000 characters with blanks") << spaced << 8 << true;
}

void tst_AgentLogLine::longLines() {
    QFETCH(QString, line);
    QFETCH(int, count);
    QFETCH(bool, givesRow);
    const AgentLogLine split = AgentLogLine::split(line, u" ");
    QCOMPARE(split.count(), count);
    QCOMPARE(split.givesRow, givesRow);
    if (count == 1) QCOMPARE(split.fields[0], line);
    if (count == 8) {
        // Field 0 covers positions 0 to 3999. Field 7 starts after the blank at 28000 and ends
        // before the blank at 32000, so it holds 3999 characters.
        QCOMPARE(split.row[0].size(), 4000);
        QCOMPARE(split.row[7], line.mid(7 * 4000 + 1, 3999));
    }
}

void tst_AgentLogLine::noSeparator() {
    // A loader whose separator was never set: one field, a row of eight empty columns.
    const AgentLogLine split = AgentLogLine::split(u"a b c d e f g h", u"");
    // The whole line stays a single field, unlike the 40,000-character line in longLines, which
    // has one field but gives no row.
    QCOMPARE(split.fields, QStringList{"a b c d e f g h"});
    QVERIFY(split.givesRow);
    QCOMPARE(QStringList(split.row.begin(), split.row.end()), QStringList(8, QString()));
    // Only the first character of a longer separator counts.
    QCOMPARE(AgentLogLine::split(u"a;b c;d", u";x").fields, (QStringList{"a", "b c", "d"}));
}

void tst_AgentLogLine::parserFields() {
    QString ligne;
    RecordingSink sink;
    // The parser keeps a pointer to the owner's line and to the sink, and reads the line each time
    // Text is written.
    LogLineParser parser(&ligne, &sink);
    // Before the first Text nothing is there to read.
    QCOMPARE(parser.Text(), QString());
    QCOMPARE(parser.NumberOfFields(), 0);
    // Field out of range throws a PlatformError with the number 9; here no line has been split
    // yet.
    QCOMPARE(subscriptError([&] { parser.Field(0); }), 9);

    ligne = "1/2/2024 10:00:00 CORP SRV1 Spooler Running LOG";
    parser.setParse(" ");
    parser.setText("ignored"); // the owner's line is split, not the value written
    QCOMPARE(parser.Text(), ligne);
    QCOMPARE(parser.NumberOfFields(), 7);
    // Field 0 is the whole line, and fields 1 to NumberOfFields are the split words, so Field(7)
    // is the last one.
    QCOMPARE(parser.Field(0), ligne);
    QCOMPARE(parser.Field(7), QString("LOG"));
    QCOMPARE(subscriptError([&] { parser.Field(8); }), 9);
    QCOMPARE(subscriptError([&] { parser.Field(-1); }), 9);
    QCOMPARE(sink.rows, (QList<QStringList>{{"1/2/2024", "10:00:00", "CORP", "SRV1", "Spooler",
                                             "Running", "LOG", ""}}));

    // Six fields give no row; the fields are still there to read.
    ligne = "a b c d e f";
    // Writing Text again splits the changed owner line; six fields give no row, so the sink still
    // holds only the first one.
    parser.setText(QString());
    QCOMPARE(parser.NumberOfFields(), 6);
    QCOMPARE(parser.Field(6), QString("f"));
    QCOMPARE(sink.rows.size(), 1);

    // Without a database a write of Text fails, and nothing is split.
    LogLineParser orphan(&ligne, nullptr);
    orphan.setParse(" ");
    // With no sink, writing Text throws a nonzero number and leaves the field count at 0.
    QVERIFY(subscriptError([&] { orphan.setText(QString()); }) != 0);
    QCOMPARE(orphan.NumberOfFields(), 0);
}

void tst_AgentLogLine::parserSeparator() {
    QString ligne = "a;b c;d e f g h i";
    RecordingSink sink;
    LogLineParser parser(&ligne, &sink);
    QCOMPARE(parser.Parse(), QString());
    parser.setParse("ab");
    // Only the first character of the separator is stored, so "ab" reads back as "a".
    QCOMPARE(parser.Parse(), QString("a"));
    parser.setParse(";x");
    parser.setText(QString());
    // With ';' as the separator, the blanks stay inside fields: "a", "b c" and "d e f g h i".
    // Three fields give no row.
    QCOMPARE(parser.NumberOfFields(), 3);
    QCOMPARE(parser.Field(2), QString("b c"));
    parser.setParse("");
    QCOMPARE(parser.Parse(), QString());
    parser.setText(QString());
    // An empty separator leaves the whole line as one field; that split is the only one here to
    // hand the sink a row, which is all empty.
    QCOMPARE(parser.NumberOfFields(), 1);
    QCOMPARE(parser.Field(1), ligne);
    QCOMPARE(sink.rows, QList<QStringList>{QStringList(8, QString())});
}

namespace {
// The rows of Export in a database of the program folder, values joined by "|".
QStringList exportRows(const TestProgramFolder& folder, const QString& database) {
    QStringList out;
    {
        // Uses its own connection name, "check", and always reads the Export table.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(folder.file("Databases/" + database));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec("SELECT * FROM Export");
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
                out << values.join('|');
            }
        }
    }
    QSqlDatabase::removeDatabase("check");
    return out;
}

// Imports bytes as a file of the kind; the failure's number, 0 on success.
int importBytes(const TestProgramFolder& folder, const QString& kind, const QByteArray& bytes) {
    // Each call overwrites Log/input.log. The kind is dereferenced without a check, so it must be
    // a known importer.
    folder.writeFile("Log/input.log", bytes);
    reporting::ExportImport import(*reporting::importerKind(kind));
    QString ligne;
    try {
        import.openDatabase();
        import.openFile(folder.file("Log/input.log"));
        import.importAll(ligne);
    } catch (const PlatformError& e) {
        // Rows already written when an error is thrown stay in the database; the caller sees only
        // the error's number.
        return int(e.number());
    }
    return 0;
}
} // namespace

void tst_AgentLogLine::importLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    // Seven words fill seven columns, and the eighth column is empty, which gives the trailing
    // "|".
    const QString r1 = "d|t|CORP|SRV1|Spooler|Running|LOG|";
    QTest::newRow("CRLF, final line end adds nothing")
        << QByteArray("d t CORP SRV1 Spooler Running LOG\r\n") << QStringList{r1};
    QTest::newRow("LF, no final line end")
        << QByteArray("d t CORP SRV1 Spooler Running LOG\nd t CORP SRV2 Spooler Running LOG")
        << QStringList{r1, "d|t|CORP|SRV2|Spooler|Running|LOG|"};
    // A blank line gives a row of eight empty texts, while "short line" has only two fields and
    // gives no row.
    QTest::newRow("blank line inside: eight empty texts")
        << QByteArray("d t CORP SRV1 Spooler Running LOG\r\n\r\nshort line\r\n")
        << QStringList{r1, "|||||||"};
    // The byte-order mark does not become part of the first field, and the two-byte sequence is
    // decoded as one character.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "d t CORP \xC3\x9C"
                      "1 Dienst Gestoppt LOG\r\n")
        << QStringList{QString::fromUtf8("d|t|CORP|\xC3\x9C"
                                         "1|Dienst|Gestoppt|LOG|")};
    // A sequence cut by the line's end reads as U+FFFD, as in the file decoded whole; the
    // next line is whole.
    const QString cut = QString(QChar::ReplacementCharacter);
    QTest::newRow("UTF-8 sequence cut at a line's end")
        << QByteArray("a b c d e f g\xC3\r\n"
                      "d t CORP SRV2 Spooler Running LOG \xE2\x82\n"
                      "d t CORP SRV3 Spooler Running LOG")
        << QStringList{"a|b|c|d|e|f|g" + cut + "|",
                       "d|t|CORP|SRV2|Spooler|Running|LOG|" + cut + cut,
                       "d|t|CORP|SRV3|Spooler|Running|LOG|"};
    // An empty file succeeds and writes no rows.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QString wide(40000, 'x');
    // Seven blanks at 5000, 10000 … 35000 give eight fields. The first has 5000 characters, and
    // every later field has 4999, because each starts one past a blank.
    for (int i = 1; i <= 7; ++i)
        wide[i * 5000] = ' ';
    const QStringList wideRow =
        QStringList{QString(5000, 'x')} + QStringList(7, QString(4999, 'x'));
    QTest::newRow("40,000 characters") << wide.toUtf8() << QStringList{wideRow.join('|')};
}

void tst_AgentLogLine::importLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    TestProgramFolder folder;
    // Each data row gets a fresh folder, so Export holds only this row's import.
    db::SchemaInstaller::createMissingDatabases(folder.path());
    QCOMPARE(importBytes(folder, "ServiceParserLog", bytes), 0);
    QCOMPARE(exportRows(folder, "ReportService.sqlite"), rows);
}

void tst_AgentLogLine::importBounds() {
    TestProgramFolder folder;
    db::SchemaInstaller::createMissingDatabases(folder.path());
    QCOMPARE(importBytes(folder, "ProcessParser", "d t CORP SRV1 calc Running LOG\r\n"), 0);
    // A line past the bound fails the file; the rows before stay.
    QByteArray big = "d t CORP SRV2 calc Running LOG\r\n" +
                     QByteArray(reporting::ExportImport::kMaxLineBytes + 10, 'y') + "\r\n";
    // The oversized line fails the file with the number 6. Export keeps only the row of the
    // earlier import; the SRV2 line read before the oversized line is not in it.
    QCOMPARE(importBytes(folder, "ProcessParser", big), 6);
    QCOMPARE(exportRows(folder, "ReportProcess.sqlite"),
             QStringList{"d|t|CORP|SRV1|calc|Running|LOG|"});
    // A missing database fails and is not created; so does a missing file.
    QVERIFY(QFile::remove(folder.file("Databases/ReportPrinter.sqlite")));
    QVERIFY(importBytes(folder, "PrinterParser", "x") != 0);
    QVERIFY(!QFile::exists(folder.file("Databases/ReportPrinter.sqlite")));
    reporting::ExportImport import(*reporting::importerKind("ProcessParser"));
    import.openDatabase();
    QVERIFY_THROWS_EXCEPTION(PlatformError, import.openFile(folder.file("Log/none.log")));
}

void tst_AgentLogLine::importKeepsLeadingMarks() {
    QFETCH(QString, value);
    TestProgramFolder folder;
    db::SchemaInstaller::createMissingDatabases(folder.path());
    // The value as a line's last field, and as the first field of a later line.
    const QString line = "d t CORP SRV1 Spooler Running LOG " + value + "\r\n" + value +
                         " t CORP SRV2 Spooler Running LOG x\r\n";
    QCOMPARE(importBytes(folder, "ServiceParserLog", line.toUtf8()), 0);
    // The stored bytes are checked row by row: first row Date and Alarm, then second row Date and
    // Alarm. Each value must come back as its exact UTF-8 text, whether it is the last field of a
    // line or the first.
    QCOMPARE(
        storedBytes(folder.file("Databases/ReportService.sqlite"), "Export", {"Date", "Alarm"}),
        (QList<QByteArray>{"d", value.toUtf8(), value.toUtf8(), "x"}));
}

void tst_AgentLogLine::importerKinds() {
    // Twelve report importers and the graph windows' four loaders.
    QCOMPARE(reporting::importerKinds().size(), 16);
    const reporting::ImporterKind* socket = reporting::importerKind("WinsockParser");
    // The folder and database paths keep backslashes and the .mdb names, even though the tests
    // import into .sqlite files.
    QCOMPARE(socket->folder, QString("\\Alarm\\"));
    QCOMPARE(socket->database, QString("\\Databases\\ReportWinsock.mdb"));
    QCOMPARE(socket->columnNames(),
             (QStringList{"Date", "Time", "domain", "Socket", "Port", "Status", "mode", "alarm"}));
    const reporting::ImporterKind* share = reporting::importerKind("ShareParserLog");
    QCOMPARE(share->folder, QString("\\Log\\"));
    QCOMPARE(share->columns[1], QString("Share"));
    const reporting::ImporterKind* perfmon = reporting::importerKind("PerfmonGraphA");
    QCOMPARE(perfmon->database, QString("\\Databases\\databasePerfmon.mdb"));
    QCOMPARE(perfmon->columns[2], QString("Value"));
    QCOMPARE(reporting::importerKind("PrinterGraphA")->columns[1], QString("Printer"));
    QCOMPARE(reporting::importerKind("WinsockGraphA")->columns[0], QString("Socket"));
    // An unknown kind gives a null pointer, the case importBytes does not guard against.
    QVERIFY(!reporting::importerKind("NoSuchParser"));
}

void tst_AgentLogLine::importColumnsChecked() {
    TestProgramFolder folder;
    // The table's own spelling is written; a table without one of the columns is refused.
    db::SchemaInstaller::createDatabase(
        folder.file("Databases/ReportService.sqlite"),
        "CREATE TABLE Export (DATE TEXT, TIME TEXT, Domain TEXT, SERVER TEXT, service TEXT,"
        " status TEXT, Mode TEXT, Alarm TEXT, Extra TEXT)");
    // Columns are matched regardless of case, and the column the importer does not know, Extra,
    // stays NULL.
    QCOMPARE(importBytes(folder, "ServiceParserLog", "a b c d e f g h\n"), 0);
    QCOMPARE(exportRows(folder, "ReportService.sqlite"), QStringList{"a|b|c|d|e|f|g|h|<null>"});
    db::SchemaInstaller::createDatabase(folder.file("Databases/ReportShare.sqlite"),
                                        "CREATE TABLE Export (Date TEXT, Time TEXT, domain TEXT,"
                                        " server TEXT, Status TEXT, mode TEXT, alarm TEXT)");
    // This table lacks the Share column that ShareParserLog writes, so the import fails.
    QVERIFY(importBytes(folder, "ShareParserLog", "a b c d e f g h\n") != 0);
}

void tst_AgentLogLine::importRefusesWhatIsNotARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    for (const QString& kind : SpecialFile::kinds()) {
        // Each special kind is tried both directly and through a symbolic link, since a link must
        // not make the node pass as a regular file.
        QTest::addRow("%s", qPrintable(kind)) << kind << false;
        QTest::addRow("link to a %s", qPrintable(kind)) << kind << true;
    }
}

// A fifo, a device that never ends, a socket or a folder picked as the agent file is refused at
// once, as a file that is not there, and never opened: the window does not wait for a fifo's
// writer, and that writer still gets its line to the reader that comes later.
void tst_AgentLogLine::importRefusesWhatIsNotARegularFile() {
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    TestProgramFolder folder;
    db::SchemaInstaller::createMissingDatabases(folder.path());
    SpecialFile node(folder.path(), kind, throughLink);
    reporting::ExportImport import(*reporting::importerKind("ServiceParserLog"));
    import.openDatabase();
    // The refusal uses the same number as a file that does not exist, and leaves the importer not
    // ready.
    QCOMPARE(subscriptError([&] { import.openFile(node.path()); }), files::kFileNotFound);
    QVERIFY(!import.isReady());
    if (node.hasWriter()) {
        // For kinds with a writer, that writer is still blocked after the refusal, and its line
        // then reaches a later reader whole.
        QVERIFY(node.writerWaits());
        QCOMPARE(node.readWriter(), SpecialFile::writerLine());
    }
}

// Runs the tests under a QCoreApplication, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_AgentLogLine)
#include "tst_agentlogline.moc"
