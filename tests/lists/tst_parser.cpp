/*
 * Tests lists::Parser, which splits a line on the first character of its delimiter, keeps the
 * parts as fields and writes each part to an HtmlRowFile as a table cell. Most tests open the page
 * in memory so that writtenLines() can be compared; the last one writes a real file to check its
 * bytes. setParse comes before setText, and each setText writes its cells followed by "</tr>" and
 * "<tr>". Field 0 is the whole line and fields 1 to numberOfFields() are the parts.
 */
#include "lists/HtmlRowFile.h"
#include "lists/Parser.h"
#include "platform/files/PlatformError.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using lists::HtmlRowFile;
using lists::Parser;

class TestParser : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void fieldOutOfRange();
    void settingTextAgainStartsOver();
    void pageNotOpen();
    void pageFileIsCrlf();
};

// Builds the markup expected for one cell.
static QString cell(const QString& s) { return "<td valign=top>" + s + "</td>"; }
// An empty part is written as " Empty " in a cell, while its field stays "".
static const QString kEmpty = cell(" Empty ");

void TestParser::rows_data() {
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("fields"); // 1..count
    const QStringList end{"</tr>", "<tr>"};

    QTest::newRow("three words") << " " << "a bb ccc" << QStringList{cell("a"), cell("bb"), cell("ccc")} + end
                                 << QStringList{"a", "bb", "ccc"};
    // A delimiter at the end gives an extra empty field; two in a row give an empty field between
    // them.
    QTest::newRow("trailing blank") << " " << "a bb ccc " << QStringList{cell("a"), cell("bb"), cell("ccc"), kEmpty} + end
                                    << QStringList{"a", "bb", "ccc", ""};
    QTest::newRow("two blanks") << " " << "a  b" << QStringList{cell("a"), kEmpty, cell("b")} + end
                                << QStringList{"a", "", "b"};
    QTest::newRow("no blank") << " " << "abc" << QStringList{cell("abc")} + end << QStringList{"abc"};
    QTest::newRow("empty line") << " " << "" << end << QStringList{};
    QTest::newRow("leading blank") << " " << " a" << QStringList{kEmpty, cell("a")} + end << QStringList{"", "a"};
    // The page gets the part escaped (the text would otherwise be markup); the field keeps it.
    QTest::newRow("markup escaped") << " " << "a<b x&y" << QStringList{cell("a&lt;b"), cell("x&amp;y")} + end
                                    << QStringList{"a<b", "x&y"};
    // With no delimiter the whole line is one field, yet no cell is written and the row end
    // appears twice.
    QTest::newRow("no delimiter") << "" << "a b" << QStringList{"</tr>", "<tr>", "</tr>", "<tr>"}
                                  << QStringList{"a b"};
    // Only ';' splits; the ',' stays inside the second field.
    QTest::newRow("first character only") << ";," << "x;y,z" << QStringList{cell("x"), cell("y,z")} + end
                                           << QStringList{"x", "y,z"};
}

void TestParser::rows() {
    QFETCH(QString, delimiter);
    QFETCH(QString, line);
    QFETCH(QStringList, written);
    QFETCH(QStringList, fields);
    HtmlRowFile page;
    page.openInMemory();
    Parser p(page);
    p.setParse(delimiter);
    // parse() keeps only the first character of what was set.
    QCOMPARE(p.parse(), delimiter.left(1));
    p.setText(line);
    QCOMPARE(page.writtenLines(), written);
    QCOMPARE(p.text(), line);
    QCOMPARE(p.numberOfFields(), int(fields.size()));
    QCOMPARE(p.field(0), line);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(p.field(i + 1), fields[i]);
}

void TestParser::fieldOutOfRange() {
    HtmlRowFile page;
    page.openInMemory();
    Parser p(page);
    p.setParse(" ");
    // Asking for a field before any text has been set throws.
    QVERIFY_THROWS_EXCEPTION(PlatformError, p.field(0)); // before the first Text
    p.setText("a b");
    QVERIFY_THROWS_EXCEPTION(PlatformError, p.field(-1));
    QVERIFY_THROWS_EXCEPTION(PlatformError, p.field(3));
    try {
        p.field(3);
    } catch (const PlatformError& e) {
        // A field past the last one raises error number 9.
        QCOMPARE(e.number(), 9);
    }
}

void TestParser::settingTextAgainStartsOver() {
    HtmlRowFile page;
    page.openInMemory();
    Parser p(page);
    p.setParse(" ");
    p.setText("a b c");
    p.setText("d");
    QCOMPARE(p.numberOfFields(), 1);
    QCOMPARE(p.field(1), QString("d"));
    // The page keeps the first line's three cells and row end; only the fields start over: 3 + 2 +
    // 1 + 2 written lines.
    QCOMPARE(page.writtenLines().size(), 3 + 2 + 1 + 2);
}

void TestParser::pageNotOpen() {
    HtmlRowFile page;
    Parser p(page);
    p.setParse(" ");
    try {
        p.setText("a");
        QFAIL("no error");
    } catch (const PlatformError& e) {
        // Setting text while the page is not open raises error number 52.
        QCOMPARE(e.number(), 52);
    }
    QTemporaryDir dir;
    // Opening fails when the folder does not exist, and the page stays closed.
    QVERIFY(!page.open(dir.filePath("missing/page.htm")));
    QVERIFY(!page.isOpen());
}

void TestParser::pageFileIsCrlf() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.htm");
    {
        HtmlRowFile page;
        QVERIFY(page.open(path));
        page.writeLine("<tr>");
        Parser p(page);
        p.setParse(" ");
        p.setText("é x");
        QVERIFY(page.close());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each written line ends with CR LF, and é is stored as UTF-8.
    QCOMPARE(f.readAll(), QString("<tr>\r\n<td valign=top>é</td>\r\n<td valign=top>x</td>\r\n</tr>\r\n<tr>\r\n").toUtf8());
}

QTEST_GUILESS_MAIN(TestParser)
#include "tst_parser.moc"
