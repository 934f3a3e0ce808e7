// Hostile names from the network through the consoles that log what they list: a control
// character never splits a log record (no forged line credited to another computer), no file
// holds a NUL, and the page made from the log has one row per record.
#include "AdminConsoleFixture.h"

#include "consoles/ProcessManagerNow.h"
#include "consoles/ServiceManagerNow.h"
#include "consoles/ShareManagerNow.h"
#include "consoles/SoftwareManagerNow.h"
#include "platform/files/ProgramFolder.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace consoles;

namespace {

// What the test needs of one console: its window, the class it lists with the hostile value in
// one logged property, and the log line that instance must give ("%1": the value as logged).
struct Console {
    // Opens this console's window through ui::Forms.
    std::function<ConsoleWindow*()> open;
    // The console's configuration: the test reads logFolder and logWord to find the log, and
    // exportConfig.headers to count a row's cells.
    ConsoleConfig config;
    // The WMI class the fixture serves the two instances under.
    QString className;
    // Builds one instance with the given value in the single logged property under test; every
    // other property is fixed, so the rest of the log line is known.
    std::function<QJsonObject(const QString& value)> instance;
    // The log line the instance must give, with %1 where the value appears after escaping. It ends
    // in a blank for the service and share consoles, but not for process or software.
    QString expectedLine;
};

// Any name other than service, process or share gives the software console.
Console console(const QString& name) {
    if (name == QLatin1String("service"))
        return {[] { return ui::Forms::open<ServiceManagerNow>(); },
                ServiceManagerNow::consoleConfig(), QStringLiteral("Win32_Service"),
                [](const QString& v) {
                    // The value goes in DisplayName. The expected line logs DisplayName, State,
                    // Name and then StartMode, which is not the order the properties are given in.
                    return QJsonObject{{"Name", "Evil"},     {"DisplayName", v},
                                       {"State", "Running"}, {"StartMode", "Auto"},
                                       {"AcceptStop", true}, {"ServiceType", "Own Process"}};
                },
                QStringLiteral("12/11/2011 14:05:09 LAB SRV01 %1 Running Evil Auto ")};
    if (name == QLatin1String("process"))
        return {[] { return ui::Forms::open<ProcessManagerNow>(); },
                ProcessManagerNow::consoleConfig(), QStringLiteral("Win32_Process"),
                [](const QString& v) {
                    // The value goes in Name. The expected line has an empty field right after the
                    // process id 7 (two blanks), then Not_Available twice. It also shows "4_kb"
                    // where the only size given is 4096, and zero times as 00:00:00.
                    return QJsonObject{{"Name", v},
                                       {"ProcessId", 7},
                                       {"Handle", "7"},
                                       {"ExecutablePath", QJsonValue::Null},
                                       {"CreationDate", QJsonValue::Null},
                                       {"WorkingSetSize", "4096"},
                                       {"KernelModeTime", "0"},
                                       {"UserModeTime", "0"},
                                       {"HandleCount", 1}};
                },
                QStringLiteral("12/11/2011 14:05:09 LAB SRV01 %1 7  Not_Available Not_Available "
                               "4_kb 00:00:00 1")};
    if (name == QLatin1String("share"))
        return {[] { return ui::Forms::open<ShareManagerNow>(); }, ShareManagerNow::consoleConfig(),
                QStringLiteral("Win32_Share"),
                [](const QString& v) {
                    // The value goes in Name; a Type of 0 appears in the line as "Disk".
                    return QJsonObject{
                        {"Name", v}, {"Description", "d"}, {"Path", "C:\\S"}, {"Type", 0}};
                },
                QStringLiteral("12/11/2011 14:05:09 LAB SRV01 %1 Disk d C:\\S ")};
    return {[] { return ui::Forms::open<SoftwareManagerNow>(); },
            SoftwareManagerNow::consoleConfig(), QStringLiteral("CIM_Product"),
            [](const QString& v) {
                // The value goes in Description. The line starts with IdentifyingNumber "{1}",
                // then the value, Vendor and Version; Name "n" is not logged.
                return QJsonObject{{"IdentifyingNumber", "{1}"},
                                   {"Name", "n"},
                                   {"Description", v},
                                   {"Vendor", "v"},
                                   {"Version", "1"}};
            },
            QStringLiteral("12/11/2011 14:05:09 LAB SRV01 {1} %1 v 1")};
}

// The rows of a log page: the cells of each "<tr>" ... "</tr>" after the header.
QList<QStringList> pageRows(const QByteArray& page) {
    // Collects the cell lines of each row. A "</tr>" closes a row only when cells were gathered,
    // so the header's "</tr>" after its "<th>" lines, and the trailing open "<tr>", add no empty
    // rows.
    QList<QStringList> rows;
    QStringList cells;
    for (const QString& line : QString::fromUtf8(page).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("<td valign=top>"))) {
            cells << line;
        } else if (line == QLatin1String("</tr>") && !cells.isEmpty()) {
            rows << cells;
            cells.clear();
        }
    }
    return rows;
}

// Every line break of a file is a CRLF ending a line.
bool onlyCrlfLineEnds(const QByteArray& bytes) {
    // Every CR and every LF must belong to a CRLF pair: "a\r\nb\n" has one pair but two LFs and
    // fails, and so would a bare CR.
    const qsizetype crlf = bytes.count("\r\n");
    return bytes.count('\r') == crlf && bytes.count('\n') == crlf;
}

} // namespace

// There is no init slot: each test builds its own fixture with the WMI classes it serves, and
// cleanup drops it.
class TestLogRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminConsoleFixture> m_fx;

private slots:
    void cleanup() { m_fx.reset(); }

    void hostileNameStaysOneRecord_data() {
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("logged");
        const QString nul = QStringLiteral("Evil") + QChar(0) + QStringLiteral("Name");
        // Each value's "logged" column is what safeLogField gives: one "_" per blank or control
        // character, so "E\x1b V" gives "E__V".
        const QList<std::tuple<const char*, QString, QString>> values{
            {"NUL", nul, "Evil_Name"},
            {"CRLF", "Evil\r\nName", "Evil__Name"},
            {"LF", "Evil\nName", "Evil_Name"},
            {"bare CR", "Evil\rName", "Evil_Name"},
            {"TAB", "Evil\tName", "Evil_Name"},
            // A whole record credited to another computer, after a line end.
            {"CRLF and a forged record", "Evil\r\n12/11/2011 14:05:09 LAB DC01 Forged",
             "Evil__12/11/2011_14:05:09_LAB_DC01_Forged"},
            {"ESC, VT, NEL, line separator",
             QStringLiteral("E\x1b V\x0b N") + QChar(0x85) + QChar(0x2028) + QStringLiteral("L"),
             "E__V__N__L"},
        };
        // Every console is crossed with every value: four consoles times seven values make 28
        // rows.
        for (const char* name : {"service", "process", "share", "software"}) {
            for (const auto& [label, value, logged] : values)
                QTest::addRow("%s, %s", name, label)
                    << QString::fromLatin1(name) << value << logged;
        }
    }
    void hostileNameStaysOneRecord() {
        QFETCH(QString, console);
        QFETCH(QString, value);
        QFETCH(QString, logged);
        const Console c = ::console(console);
        // The hostile instance first, then a plain one whose line must follow it unharmed.
        const QJsonObject classes{
            {c.className, QJsonArray{c.instance(value), c.instance(QStringLiteral("Plain"))}}};
        // The fixture serves the two instances for SRV01, passed as compact JSON.
        m_fx = std::make_unique<AdminConsoleFixture>(
            QString::fromUtf8(QJsonDocument(classes).toJson(QJsonDocument::Compact)));
        ConsoleWindow* w = c.open();
        AdminConsoleFixture::connectTo(w, QStringLiteral("SRV01"));
        QCOMPARE(w->list()->count(), 2);

        // The log's name is the console's logFolder, then "SRV01-12112011", then its logWord,
        // resolved under the program folder.
        const QString logName =
            c.config.logFolder + QStringLiteral("SRV01-12112011") + c.config.logWord;
        const QString logPath = files::programPath(logName);
        QFile logFile(logPath);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QByteArray log = logFile.readAll();
        logFile.close();
        QVERIFY(onlyCrlfLineEnds(log));
        const QList<QByteArray> lines = log.split('\n');
        // With only CRLF line ends, splitting at LF gives one piece per record plus an empty tail,
        // so three pieces means exactly two records. Each piece keeps its CR, which is why "\r" is
        // added to the expected lines.
        QCOMPARE(lines.size(), 3); // two records and what follows the last CRLF
        QCOMPARE(QString::fromUtf8(lines[0]), c.expectedLine.arg(logged) + QStringLiteral("\r"));
        QCOMPARE(QString::fromUtf8(lines[1]), c.expectedLine.arg("Plain") + QStringLiteral("\r"));

        m_fx->dialogs().fileAnswers << logPath;
        // Exports through the console itself, answering its file dialog with the log just read.
        const QString pagePath = w->ExportLogToHtml();
        QVERIFY(!pagePath.isEmpty());
        QFile pageFile(pagePath);
        QVERIFY(pageFile.open(QIODevice::ReadOnly));
        const QByteArray page = pageFile.readAll();
        QVERIFY(onlyCrlfLineEnds(page));
        const QList<QStringList> rows = pageRows(page);
        QCOMPARE(rows.size(), 2);
        for (const QStringList& row : rows) {
            // Every row has exactly one cell per column header, and the fourth cell (index 3) is
            // SRV01. A value that split into extra cells or records would shift that cell or add a
            // row.
            QCOMPARE(row.size(), c.config.exportConfig.headers.size());
            QCOMPARE(row[3], QStringLiteral("<td valign=top>SRV01</td>"));
        }

        // No file the listing or the export wrote holds a NUL.
        QDirIterator it(m_fx->folder().path(), {"*.log", "*.htm"}, QDir::Files,
                        QDirIterator::Subdirectories);
        // Walks every .log and .htm under the fixture's folder, subfolders included, and fails
        // naming any file that holds a NUL. At least two files (the log and the page) must be
        // checked, so the loop cannot pass having found nothing.
        int checked = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains('\0'), qPrintable(f.fileName()));
            ++checked;
        }
        QVERIFY(checked >= 2);
    }

    // The domain and server texts are fields like the others: a blank or a comma in them
    // gives no extra cell in the page, nor a second record (the page reads records up to a
    // comma).
    void namesAreOneCell_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        // Blanks become "_", a comma becomes "/", and quotes pass through unchanged.
        QTest::addColumn<QString>("logged"); // domain and server as logged
        QTest::newRow("quotes and blanks") << "LAB" << "x' OR '1'='1" << "LAB x'_OR_'1'='1";
        QTest::newRow("blank") << "LAB" << "a b" << "LAB a_b";
        QTest::newRow("comma") << "LAB" << "a,b" << "LAB a/b";
        QTest::newRow("domain with a tab") << "tab\there" << "SRV01" << "tab_here SRV01";
        QTest::newRow("domain with a blank and a comma") << "MY LAB,EU" << "SRV01"
                                                         << "MY_LAB/EU SRV01";
    }
    void namesAreOneCell() {
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(QString, logged);
        const Console c = ::console(QStringLiteral("service"));
        const QJsonObject classes{{c.className, QJsonArray{c.instance(QStringLiteral("Plain"))}}};
        const QString srv01 = QString::fromUtf8(QJsonDocument(classes).toJson(QJsonDocument::Compact));
        // The named computer answers as SRV01 does.
        const QJsonObject named{
            {"name", server},
            {"domain", "LAB"},
            {"address", "127.0.10.9"},
            {"accounts", QJsonArray{QJsonObject{
                             {"user", "LAB\\admin"},
                             {"sha256", AdminConsoleFixture::sha256(QStringLiteral("secret"))}}}},
            {"wmi", QJsonObject{{"root\\cimv2", classes}}}};
        // For any server other than SRV01 the fixture also gets a computer under that name, with
        // domain LAB, an account LAB\admin whose hash is that of "secret", and the same classes
        // under root\cimv2. For SRV01 a null string is passed.
        m_fx = std::make_unique<AdminConsoleFixture>(
            srv01, server == "SRV01" ? QString()
                                     : QString::fromUtf8(QJsonDocument(named).toJson(
                                           QJsonDocument::Compact)));
        ConsoleWindow* w = c.open();
        AdminConsoleFixture::connectTo(w, server, domain);
        QCOMPARE(w->list()->count(), 1);

        // The file name uses the server text unchanged, so "a b" keeps its blank there; only the
        // line inside the file escapes it.
        const QString logPath = files::programPath(c.config.logFolder + server +
                                                   QStringLiteral("-12112011") + c.config.logWord);
        QFile logFile(logPath);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(logFile.readAll()),
                 QStringLiteral("12/11/2011 14:05:09 %1 Plain Running Evil Auto \r\n").arg(logged));
        m_fx->dialogs().fileAnswers << logPath;
        const QString pagePath = w->ExportLogToHtml();
        QFile pageFile(pagePath);
        QVERIFY(pageFile.open(QIODevice::ReadOnly));
        const QList<QStringList> rows = pageRows(pageFile.readAll());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].size(), c.config.exportConfig.headers.size());
        // logged holds the domain and the server separated by one blank. section(' ', 0, 0) takes
        // the domain and section(' ', 1) the rest, so "LAB x'_OR_'1'='1" gives "LAB" and
        // "x'_OR_'1'='1". These must sit exactly in cells 2 and 3.
        QCOMPARE(rows[0][2] + " " + rows[0][3],
                 QStringLiteral("<td valign=top>%1</td>")
                         .arg(logged.section(' ', 0, 0)) +
                     " " + QStringLiteral("<td valign=top>%1</td>").arg(logged.section(' ', 1)));
    }
};

QTEST_MAIN(TestLogRecords)
#include "tst_logrecords.moc"
