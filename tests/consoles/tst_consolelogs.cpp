// Console log lines and files, the no-access log, the line appender and the log-to-HTML page.
#include "ConsoleFixture.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/ExportLogToHtml.h"
#include "consoles/NoAccessLog.h"
#include "consoles/ServerListingLog.h"
#include "consoles/ServiceManagerNow.h"

#include <QDir>
#include <QUrl>
#include <QtTest>

using namespace consoles;

// Each test slot runs against a fresh ConsoleFixture, built in init and released in cleanup, so
// the log files and dialog answers of one test do not reach the next.
class TestConsoleLogs : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> m_fx;

    // The absolute Inventory/Service folder inside the fixture's folder; dialog answers, page
    // paths and directory listings are all compared against it.
    QString serviceFolder() { return m_fx->folder().file(QStringLiteral("Inventory/Service")); }
    // Turns a path in the fixture's folder into a fully percent-encoded file URL, the form the
    // expected page uses for its stylesheet and banner image links.
    QString url(const QString& rel) {
        return QUrl::fromLocalFile(m_fx->folder().file(rel)).toString(QUrl::FullyEncoded);
    }

    // Builds the exact bytes the export should write for a services log: a fixed head, the banner
    // table, a title row with the log's base name and "Listing for services", the eight column
    // headers, then the given rows and a fixed footer. The result is UTF-8 so it can be compared
    // byte for byte with the file read back.
    QByteArray expectedPage(const QString& base, const QStringList& rows) {
        QStringList lines{
            "<html>",
            "<head>",
            "<meta charset=\"utf-8\">",
            "</head>",
            "<body>",
            "<link href='" + url("regular.css") + "' rel='stylesheet' type='Text/css'>",
            "<table width='100%' border='1' align='center'>",
            "<img src='" + url("Inventory/Top_footer.gif") + "' height = '45' width = 100%>",
            "</table>",
            "<table border=0 width = 100%>",
            "<tr>",
            "<br><br>",
            "<td align=left>12/11/2011 14:05:09 File: " + base +
                "<td align=center> Listing for services",
            "<br><br>",
            "</tr>",
            "</table>",
            "<table border=0 >",
            "<th> Date </th>",
            "<th> Time </th>",
            "<th> Domain </th>",
            "<th> Server </th>",
            "<th> Display_Name </th>",
            "<th> State </th>",
            "<th> Service_Name </th>",
            "<th> Start_Mode </th>",
            "</tr>",
            "<tr>"};
        // The rows come already flattened into lines by row(), so they follow straight after the
        // header's opening "<tr>"; with no rows the page goes from that "<tr>" directly to
        // "</table>".
        lines << rows;
        lines << QStringList{"</table>",
                             "<p>",
                             "<div align='center'>",
                             "Page made by Vastelin Administrator",
                             "</div>",
                             "</body>",
                             "</html>"};
        // Joining with CRLF and adding one more gives a page whose every line, the last included,
        // ends in CRLF: n lines give n CRLFs.
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    }
    // One table row as lines: a "<td valign=top>" cell per value, then "</tr>" closing it and
    // "<tr>" opening the next one; row({"a","b"}) gives four lines. So the last row leaves an open
    // "<tr>" before "</table>", as the page does.
    static QStringList row(const QStringList& cells) {
        QStringList out;
        for (const QString& c : cells)
            out << QStringLiteral("<td valign=top>") + c + QStringLiteral("</td>");
        return out << QStringLiteral("</tr>") << QStringLiteral("<tr>");
    }

private slots:
    void init() { m_fx = std::make_unique<ConsoleFixture>(); }
    void cleanup() { m_fx.reset(); }

    // Each case pairs a raw value with what safeLogField must return. Each blank or control
    // character becomes one "_", so a CRLF gives "__". A comma becomes "/", so "a, b" gives
    // "a/_b". Letters outside ASCII pass through.
    void logFields_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("logged");
        QTest::newRow("blank") << "Print Spooler"
                               << "Print_Spooler";
        QTest::newRow("blank replaced before comma") << "a, b"
                                                     << "a/_b";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("plain") << "Running"
                               << "Running";
        // A control character would split the record: it is written as a blank is.
        QTest::newRow("CRLF") << "a\r\nb"
                              << "a__b";
        QTest::newRow("LF, bare CR, TAB") << "a\nb\rc\td"
                                          << "a_b_c_d";
        // Built with QChar(0) because a C string literal would end at the NUL and drop the "b".
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "a_b";
        // DEL, NEL, U+2028 and U+2029 are four characters and become four underscores; none of
        // them is kept, since any of them could end a line in some reader.
        QTest::newRow("DEL, NEL, line and paragraph separators")
            << QStringLiteral("a\x7f") + QChar(0x85) + QChar(0x2028) + QChar(0x2029) + "b"
            << "a____b";
        QTest::newRow("non-ASCII kept") << QStringLiteral("Dienst für Drucker 印刷")
                                        << QStringLiteral("Dienst_für_Drucker_印刷");
    }
    void logFields() {
        QFETCH(QString, value);
        QFETCH(QString, logged);
        QCOMPARE(safeLogField(value), logged);
    }

    // ListingLogLine writes the date as month/day/year, the time, the domain, the server and then
    // each field, all escaped alike. By default each field is followed by a blank, so the line
    // ends in one. With false as the last argument no trailing blank is added: ("", "SRV1",
    // {"a,b"}, false) gives two blanks for the empty domain and ends in "a/b".
    void logLine() {
        const QDateTime at(QDate(2011, 12, 11), QTime(14, 5, 9));
        // Domain and server are fields like the others: one token each, never a line break.
        QCOMPARE(ListingLogLine(at, "LAB", "SRV 1", {"Print Spooler", "Running"}),
                 QStringLiteral("12/11/2011 14:05:09 LAB SRV_1 Print_Spooler Running "));
        QCOMPARE(ListingLogLine(at, "", "SRV1", {"a,b"}, false),
                 QStringLiteral("12/11/2011 14:05:09  SRV1 a/b"));
        // The server text carries a CRLF and a whole second record; it comes out as one
        // underscore-joined token, so the line still holds a single record credited to one
        // computer.
        QCOMPARE(ListingLogLine(at, "L\tAB, EU", "SRV 1\r\n12/11/2011 14:05:09 LAB DC01", {"x"}),
                 QStringLiteral("12/11/2011 14:05:09 L_AB/_EU SRV_1__12/11/2011_14:05:09_LAB_DC01 x "));
    }

    // open takes a backslash-delimited folder, the server, the date and the log word, and the file
    // lands at Inventory/Service/ as server, "-", the date's month, day and year digits, then the
    // word. Each writeLine call gives exactly one CRLF-ended line; the CRLF and the NUL inside the
    // text become "_".
    void listingLogWritesOneRecordPerCall() {
        ServerListingLog log;
        QVERIFY(log.open("\\inventory\\Service\\", "SRV1", QDate(2011, 12, 11), "Services.log"));
        log.writeLine(QStringLiteral("one\r\ntwo") + QChar(0) + QStringLiteral("three"));
        log.writeLine(QStringLiteral("four"));
        log.close();
        QCOMPARE(m_fx->folder().readFile("Inventory/Service/SRV1-12112011Services.log"),
                 QByteArray("one__two_three\r\nfour\r\n"));
    }

    // A server name that would put a slash, a backslash, a line break, a tab or a NUL into the
    // file name gives an empty name. A blank is kept as it is.
    void logFileNameIsOneComponent_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "SRV1"
                               << "SRV1-12112011Services.log";
        QTest::newRow("blank kept") << "SRV 1"
                                    << "SRV 1-12112011Services.log";
        QTest::newRow("slash") << "../../etc/x"
                               << "";
        QTest::newRow("backslash") << "..\\..\\x"
                                   << "";
        QTest::newRow("line break") << "SRV\n1"
                                    << "";
        QTest::newRow("tab") << "SRV\t1"
                             << "";
        QTest::newRow("NUL") << QStringLiteral("SRV") + QChar(0) + QStringLiteral("1") << "";
    }
    // Checks three things: fileName itself, that open succeeds exactly when the name is non-empty,
    // and that afterwards the service folder holds just that file or nothing. So a rejected name
    // writes no file there.
    void logFileNameIsOneComponent() {
        QFETCH(QString, server);
        QFETCH(QString, name);
        QCOMPARE(ServerListingLog::fileName(server, QDate(2011, 12, 11), "Services.log"), name);
        ServerListingLog log;
        QCOMPARE(log.open("\\inventory\\Service\\", server, QDate(2011, 12, 11), "Services.log"),
                 !name.isEmpty());
        log.close();
        // Nothing lands outside the service folder.
        QDir dir(serviceFolder());
        QCOMPARE(dir.entryList(QDir::Files), name.isEmpty() ? QStringList() : QStringList{name});
    }

    // The default NoAccessLogConfig appends to Inventory/12112011-InvServices.log, one CRLF-ended
    // "date time domain server No_Access" line per call. The first two calls show that a second
    // computer adds a line rather than replacing the first.
    void noAccessLogAppendsOneLinePerComputer() {
        NoAccessLogConfig config;
        QVERIFY(WriteNoAccessLine(config, "LAB", "SRV02"));
        QVERIFY(WriteNoAccessLine(config, "LAB", "SRV03"));
        // Blanks and control characters in the typed names are written as "_": still one line
        // of one token each.
        QVERIFY(WriteNoAccessLine(config, "LAB", "SRV\r\n12/11/2011 14:05:09 LAB DC01 No_Access"));
        // "L\tA\0B" is logged as "L_A_B" and "SRV\r05" as "SRV_05": the tab, the NUL and the bare
        // CR each become one "_".
        QVERIFY(WriteNoAccessLine(config, QStringLiteral("L\tA") + QChar(0) + "B", "SRV\r05"));
        QCOMPARE(m_fx->folder().readFile("Inventory/12112011-InvServices.log"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV02 No_Access\r\n"
                            "12/11/2011 14:05:09 LAB SRV03 No_Access\r\n"
                            "12/11/2011 14:05:09 LAB SRV__12/11/2011_14:05:09_LAB_DC01_No_Access "
                            "No_Access\r\n"
                            "12/11/2011 14:05:09 L_A_B SRV_05 No_Access\r\n"));
        // With 4 as the config's third value, noAccessLine repeats No_Access four times, one per
        // logged column. The line has no trailing blank.
        config = {QStringLiteral("\\Inventory\\Software\\All\\"),
                  QStringLiteral("InvSoftwares.log"), 4};
        QCOMPARE(noAccessLine(config, "LAB", "SRV02"),
                 QStringLiteral(
                     "12/11/2011 14:05:09 LAB SRV02 No_Access No_Access No_Access No_Access"));
    }

    // EcritLigne creates the file on its first call and then appends the text plus a CRLF. It
    // returns false when the file's folder does not exist.
    void ecritLigneCreatesThenAppends() {
        const QString path = m_fx->folder().file("Inventory/notes.txt");
        QVERIFY(EcritLigne(path, "one"));
        QVERIFY(EcritLigne(path, "two"));
        QCOMPARE(m_fx->folder().readFile("Inventory/notes.txt"), QByteArray("one\r\ntwo\r\n"));
        QVERIFY(!EcritLigne(m_fx->folder().file("NoSuchFolder/x.txt"), "x"));
        // No file holds a NUL, whatever the caller passes.
        QVERIFY(EcritLigne(path, QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
        // The NUL passed in is written as U+FFFD, whose UTF-8 bytes are EF BF BD, so the file
        // keeps one character in its place.
        QCOMPARE(m_fx->folder().readFile("Inventory/notes.txt"),
                 QByteArray("one\r\ntwo\r\na\xEF\xBF\xBD"
                            "b\r\n"));
    }

    // The second record has two blanks in a row where Service_Name would be; that empty field
    // shows as " Empty " in its cell. Each record's trailing blank adds no ninth cell.
    void pageFromTwoLineLogWithAnEmptyField() {
        m_fx->folder().writeFile(
            "Inventory/Service/SRV1-12112011Services.log",
            "12/11/2011 14:05:09 LAB SRV1 Print_Spooler Running Spooler Auto \r\n"
            "12/11/2011 14:05:09 LAB SRV1 Odd_one Stopped  Manual \r\n");
        // Queues the path that the fixture's file dialog gives as its answer when the export asks
        // for a log.
        m_fx->dialogs().fileAnswers << serviceFolder() + "/SRV1-12112011Services.log";
        const LogExportConfig config = ServiceManagerNow::consoleConfig().exportConfig;
        const QString page = ExportLogToHtml(config, m_fx->folder().file("regular.css"));
        // The page is written beside the log under the same base name with .htm, and its path is
        // returned.
        QCOMPARE(page, serviceFolder() + "/SRV1-12112011Services.htm");
        QStringList rows = row({"12/11/2011", "14:05:09", "LAB", "SRV1", "Print_Spooler", "Running",
                                "Spooler", "Auto"});
        rows << row(
            {"12/11/2011", "14:05:09", "LAB", "SRV1", "Odd_one", "Stopped", " Empty ", "Manual"});
        QCOMPARE(m_fx->folder().readFile("Inventory/Service/SRV1-12112011Services.htm"),
                 expectedPage("SRV1-12112011Services", rows));
        // The export opens the page it wrote and nothing else.
        QCOMPARE(m_fx->dialogs().openedDocuments, QStringList{page});
        const auto& request = m_fx->dialogs().asked.first().request;
        // The file dialog starts in the service folder, with a trailing slash, and filters on
        // "*Services.log".
        QCOMPARE(request.initialFolder, serviceFolder() + "/");
        QCOMPARE(request.fileName, QStringLiteral("*Services.log"));
    }

    // The page declares its encoding in its head, and the log's UTF-8 bytes pass through
    // unchanged; a NUL left in an old log does not reach the page.
    void pageSaysItIsUtf8() {
        // QByteArrayLiteral keeps the NUL inside "a\0b"; the page must show it as U+FFFD and carry
        // the UTF-8 bytes of "für" and the CJK character unchanged.
        m_fx->folder().writeFile("Inventory/Service/SRV1-12112011Services.log",
                                 QByteArrayLiteral("12/11/2011 14:05:09 LAB SRV1 "
                                                   "Dienst_f\xC3\xBCr_\xE5\x8D\xB0 "
                                                   "Running a\0b Auto \r\n"));
        m_fx->dialogs().fileAnswers << serviceFolder() + "/SRV1-12112011Services.log";
        ExportLogToHtml(ServiceManagerNow::consoleConfig().exportConfig,
                        m_fx->folder().file("regular.css"));
        const QByteArray page =
            m_fx->folder().readFile("Inventory/Service/SRV1-12112011Services.htm");
        QVERIFY(page.startsWith("<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n"));
        QCOMPARE(page.count("<meta"), 1);
        QVERIFY(page.contains("<td valign=top>Dienst_f\xC3\xBCr_\xE5\x8D\xB0</td>\r\n"));
        QVERIFY(!page.contains('\0'));
        QVERIFY(page.contains("<td valign=top>a\xEF\xBF\xBD"
                              "b</td>\r\n"));
    }

    // The log's name contains "&" and one record contains "<script>". In the page, "&" becomes
    // "&amp;" and the angle brackets become entities. The stylesheet, given as a plain path, has
    // its blank percent-encoded and its apostrophe written as "&#39;" inside the single-quoted
    // href.
    void pageEscapesWhatTheLogHolds() {
        m_fx->folder().writeFile("Inventory/Service/A&B-12112011Services.log",
                                 "12/11/2011 14:05:09 LAB A&B <script> \r\n");
        m_fx->dialogs().fileAnswers << serviceFolder() + "/A&B-12112011Services.log";
        ExportLogToHtml(ServiceManagerNow::consoleConfig().exportConfig,
                        "/opt/it's here/regular.css");
        const QString page = QString::fromUtf8(
            m_fx->folder().readFile("Inventory/Service/A&B-12112011Services.htm"));
        QVERIFY(page.contains("<link href='file:///opt/it&#39;s%20here/regular.css' rel="));
        QVERIFY(page.contains("<td valign=top>&lt;script&gt;</td>"));
        QVERIFY(page.contains("File: A&amp;B-12112011Services<td"));
        QVERIFY(!page.contains("<script>"));
    }

    // An empty answer queues a null string, as a cancelled dialog gives; the other answer names a
    // log that does not exist.
    void cancelOrUnreadableLogWritesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "";
        QTest::newRow("missing log") << "Inventory/Service/SRV9-12112011Services.log";
    }
    // In both cases the export returns an empty string, adds no file to the service folder and
    // opens no document.
    void cancelOrUnreadableLogWritesNothing() {
        QFETCH(QString, answer);
        m_fx->dialogs().fileAnswers << (answer.isEmpty() ? QString() : m_fx->folder().file(answer));
        const QStringList before = QDir(serviceFolder()).entryList(QDir::Files);
        QCOMPARE(ExportLogToHtml(ServiceManagerNow::consoleConfig().exportConfig, "x.css"),
                 QString());
        QCOMPARE(QDir(serviceFolder()).entryList(QDir::Files), before);
        QVERIFY(m_fx->dialogs().openedDocuments.isEmpty());
    }

    // An empty log gives the page with its head and footer but no rows. Two exports in a row leave
    // a file equal to a single export's page, so the second export replaces the file rather than
    // appending to it.
    void emptyLogGivesHeadOnlyAndExportRunsReplacing() {
        m_fx->folder().writeFile("Inventory/Service/SRV1-12112011Services.log", "");
        for (int i = 0; i < 2; ++i)
            m_fx->dialogs().fileAnswers << serviceFolder() + "/SRV1-12112011Services.log";
        const auto config = ServiceManagerNow::consoleConfig().exportConfig;
        ExportLogToHtml(config, m_fx->folder().file("regular.css"));
        ExportLogToHtml(config, m_fx->folder().file("regular.css"));
        QCOMPARE(m_fx->folder().readFile("Inventory/Service/SRV1-12112011Services.htm"),
                 expectedPage("SRV1-12112011Services", {}));
    }
};

QTEST_MAIN(TestConsoleLogs)
#include "tst_consolelogs.moc"
