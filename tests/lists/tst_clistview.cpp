/*
 * Tests c_Listview, and lists::GlobalListView where the two differ, loading query results into a
 * ui::ListView and exporting lists to TXT, CSV and HTML files. Owner implements ListViewOwner over
 * its own combos and list and counts progress calls. initTestCase opens one named SQLite
 * connection that all tests share, with table T of two rows and an empty table E; tests that need
 * more create their own table and drop it through a scope guard. A load reads either a QSqlQuery
 * or a db::SqliteStatement, which reads SQLite directly or through the driver, and the tests
 * require both to give the same cells, combos and widths. ScriptedInteraction records each message
 * box a load or export raises.
 */
#include "CsvReader.h"
#include "lists/GlobalListView.h"
#include "lists/ListViewOwner.h"
#include "lists/c_Listview.h"
#include "platform/db/SqliteStatement.h"
#include "platform/files/PlatformError.h"
#include "support/ScriptedInteraction.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using lists::c_Listview;

namespace {

// The const interface methods hand out mutable pointers to Owner's own members through const_cast;
// progress counts the UpdateProgressValue calls.
struct Owner : lists::ListViewOwner {
    ui::ComboBox search, sort;
    ui::ListView list;
    int load = 0;
    int progress = 0;
    // load is the value comboLoad reports; loadFillsListAndCombos sets it to 1.
    int comboLoad() const override { return load; }
    ui::ComboBox* searchByCombo() const override { return const_cast<ui::ComboBox*>(&search); }
    ui::ComboBox* sortByCombo() const override { return const_cast<ui::ComboBox*>(&sort); }
    void UpdateProgressValue() override { ++progress; }
    c_Listview* listLoader() const override { return nullptr; }
    QString tableName() const override { return {}; }
    ui::ListView* listView() const override { return const_cast<ui::ListView*>(&list); }
};

// Item texts in order, for comparing combos.
QStringList comboTexts(const ui::ComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

// A list with the given headings and rows of cell texts.
void fill(ui::ListView& list, const QStringList& headings, const QList<QStringList>& rows) {
    // Columns and rows are cleared first, so filling a list again replaces its contents.
    list.clearColumns();
    list.clear();
    for (const QString& h : headings)
        list.addColumn(h);
    for (const QStringList& r : rows)
        list.addRow(r);
}

// Returns an empty array when the file can't be opened, so a missing export fails the comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCListview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadFillsListAndCombos();
    void loadEmptyResult();
    void sqliteReadShowsWhatTheQueryShows_data();
    void sqliteReadShowsWhatTheQueryShows();
    void sqliteBuildCheck_data();
    void sqliteBuildCheck();
    void loadedTextsLastThroughSortAndReshow();
    void loadWithoutPreScan();
    void reportingCopyCountsProgress();
    void settings();
    void txtExample();
    void txtValueCutAt250();
    void txtCountsCharactersOnOneLine();
    void txtMissingFolderRaises();
    void csvParsesBack_data();
    void csvParsesBack();
    void csvFailureShownWithCopyText();
    void htmlPaddingAndEscaping();
    void emptyListWritesNothing();

private:
    // m_dir holds the database file and every export; m_db is the connection all tests share.
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

void TestCListview::initTestCase() {
    // Naming the connection lets cleanupTestCase remove it by name.
    m_db = QSqlDatabase::addDatabase("QSQLITE", "clistview");
    m_db.setDatabaseName(m_dir.filePath("t.sqlite"));
    QVERIFY(m_db.open());
    QSqlQuery q(m_db);
    QVERIFY(q.exec("CREATE TABLE T (Number INTEGER PRIMARY KEY, Name TEXT, Note TEXT, Size REAL)"));
    QVERIFY(q.exec("INSERT INTO T VALUES (1, 'srv1', NULL, 2.5)"));
    // Row 2's 300-character note is longer than both cut lengths, 250 and the default 255.
    QVERIFY(
        q.exec(QString("INSERT INTO T VALUES (2, 'server-two', '%1', 12)").arg(QString(300, 'x'))));
    // E stays empty, for loadEmptyResult.
    QVERIFY(q.exec("CREATE TABLE E (Number INTEGER PRIMARY KEY, LongerName TEXT)"));
}

void TestCListview::cleanupTestCase() {
    // The handle is closed and released before removeDatabase, because Qt expects no live copy of
    // a connection when it is removed.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase("clistview");
}

namespace {

// The cell texts of every row, with rows and columns counted from 1.
QList<QStringList> cells(const ui::ListView& list) {
    QList<QStringList> out;
    for (int i = 1; i <= list.count(); ++i) {
        QStringList row;
        for (int c = 1; c <= list.columnCount(); ++c)
            row << list.cellText(i, c);
        out << row;
    }
    return out;
}

} // namespace

void TestCListview::sqliteReadShowsWhatTheQueryShows_data() {
    // true forces SqliteStatement through the SQL driver instead of calling SQLite itself.
    QTest::addColumn<bool>("sqlDriver");
    QTest::newRow("SQLite itself") << false;
    // As with a Qt that runs a SQLite of its own.
    QTest::newRow("through the SQL driver") << true;
}

// Read straight from SQLite, every kind of value shows as the SQL driver's value shows it:
// numbers, nulls, blobs, non-ASCII and broken UTF-8 texts, values cut at 250 characters, a
// text and a column name that start with U+FEFF.
void TestCListview::sqliteReadShowsWhatTheQueryShows() {
    QFETCH(bool, sqlDriver);
    // forceSqlDriver is global, so the guard turns it off even when a failed check returns early.
    db::SqliteStatement::forceSqlDriver(sqlDriver);
    const auto unforce = qScopeGuard([] { db::SqliteStatement::forceSqlDriver(false); });
    QSqlQuery q(m_db);
    // The third column has no declared type, and its name starts with U+FEFF.
    QVERIFY(q.exec(
        "CREATE TABLE V (Number INTEGER PRIMARY KEY, \"Odd\"\"Name\" TEXT, \"\uFEFFAny\")"));
    // V is dropped however the test ends, so the next data row can create it again.
    const auto drop = qScopeGuard([&] { QSqlQuery(m_db).exec("DROP TABLE V"); });
    // Fifteen values, each stored in both named columns, so row n holds values[n - 1]; for
    // example, row 13 is 248 'y', an emoji and 5 'z'.
    const QStringList values{
        "NULL", "'plain'", "''", "-9223372036854775808", "0", "2.5", "-1e300", "1e-7",
        "x'00ff41'", "'Zürich ☃ 😀'", "CAST(x'41c328ed' AS TEXT)", "'a' || char(0) || 'b'",
        QString("'%1😀%2'").arg(QString(248, 'y'), QString(5, 'z')), "'Ünïcode ' || char(10)",
        "char(65279) || 'DC01'"};
    for (const QString& v : values)
        QVERIFY2(q.exec(QString("INSERT INTO V (\"Odd\"\"Name\", \"\uFEFFAny\") VALUES (%1, %1)")
                            .arg(v)),
                 qPrintable(v));

    Owner viaQuery, viaSqlite;
    c_Listview a(&viaQuery), b(&viaSqlite);
    a.MaxCharForFields(250);
    b.MaxCharForFields(250);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    QVERIFY(query.exec("SELECT * FROM V"));
    // Passing true as the last argument makes the load fill the combos and size the columns, as
    // loadWithoutPreScan shows by contrast.
    QVERIFY(a.Load_ListView(&viaQuery.list, query, false, true));
    db::SqliteStatement statement(m_db, "SELECT * FROM V");
    QCOMPARE(statement.direct(), !sqlDriver); // Debian's Qt driver runs the system SQLite
    QVERIFY(b.Load_ListView(&viaSqlite.list, statement, false, true));

    QCOMPARE(viaSqlite.list.count(), values.size());
    // The statement-based list must match the query-based one cell for cell.
    QCOMPARE(cells(viaSqlite.list), cells(viaQuery.list));
    QCOMPARE(comboTexts(viaSqlite.search), comboTexts(viaQuery.search));
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(viaSqlite.list.columnWidthTwips(c), viaQuery.list.columnWidthTwips(c));
    QCOMPARE(viaSqlite.list.cellText(3, 3), QString(""));
    // The smallest 64-bit integer keeps every digit, and an embedded NUL stays inside the text.
    QCOMPARE(viaSqlite.list.cellText(4, 3), QString("-9223372036854775808"));
    QCOMPARE(viaSqlite.list.cellText(12, 3), QString("a") + QChar(0) + "b");
    QCOMPARE(viaSqlite.list.cellText(13, 3), QString(248, 'y') + "😀z"); // 250 characters
    // A leading U+FEFF is kept, both in the value and in the heading.
    QCOMPARE(viaSqlite.list.cellText(15, 3), QStringLiteral("\uFEFFDC01"));
    QCOMPARE(viaSqlite.list.columnText(3), QStringLiteral("\uFEFFAny"));

    // No row: the columns are still known.
    db::SqliteStatement none(m_db, "SELECT * FROM V WHERE 0");
    // A statement that returns no rows still reports its three columns.
    QCOMPARE(none.columnCount(), 3);
    QCOMPARE(none.columnName(1), QString("OddName"));
    QVERIFY(!none.next());
    // A refused statement, a missing table and a step that fails (an integer overflow) fail as
    // the query would.
    QVERIFY_THROWS_EXCEPTION(PlatformError, db::SqliteStatement(m_db, "SELECT * FROM Missing"));
    db::SqliteStatement overflow(m_db, "SELECT abs(-9223372036854775807 - 1)");
    QVERIFY_THROWS_EXCEPTION(PlatformError, overflow.next());
}

// SQLite is called straight only when the driver's library is this program's build: the same
// version from another check-in (a Qt with a patched copy of its own) is another library.
void TestCListview::sqliteBuildCheck_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<bool>("same");
    QSqlQuery q(m_db);
    // The real version and source id come from the connection's own SQLite.
    QVERIFY(q.exec("SELECT sqlite_version(), sqlite_source_id()") && q.next());
    const QString version = q.value(0).toString();
    const QString sourceId = q.value(1).toString();
    QVERIFY(!sourceId.isEmpty());
    QString otherId = sourceId;
    // Only the last character changes, '0' to '1' or anything else to '0', so the id differs from
    // the real one by one character.
    otherId[otherId.size() - 1] = otherId.back() == QLatin1Char('0') ? '1' : '0';
    QTest::newRow("the driver's own answers") << version << sourceId << true;
    QTest::newRow("same version, other check-in") << version << otherId << false;
    // Appending ".1" gives another version with the same source id.
    QTest::newRow("other version, same check-in") << version + ".1" << sourceId << false;
    // With no source id the two builds are never taken as the same.
    QTest::newRow("no source id") << version << QString() << false;
}

void TestCListview::sqliteBuildCheck() {
    QFETCH(QString, version);
    QFETCH(QString, sourceId);
    QFETCH(bool, same);
    QCOMPARE(db::SqliteStatement::sameSqliteBuild(version, sourceId), same);
}

// Rows read in one go keep their texts in the list's arena: a sort, a re-show of the same
// rows, a changed cell and a removed row leave every other text as it was.
void TestCListview::loadedTextsLastThroughSortAndReshow() {
    QSqlQuery q(m_db);
    // R is dropped by the guard however the test ends.
    QVERIFY(q.exec("CREATE TABLE R (Number INTEGER PRIMARY KEY, Name TEXT)"));
    const auto drop = qScopeGuard([&] { QSqlQuery(m_db).exec("DROP TABLE R"); });
    // All 3000 inserts run in one transaction, committed before the load.
    QVERIFY(m_db.transaction());
    QList<QStringList> expected;
    for (int i = 1; i <= 3000; ++i) { // more than the first block of texts holds
        // Row i's name is "name i " plus i % 40 copies of one of three accented letters, so the
        // names differ in length.
        const QString name = QString("name %1 ").arg(i) + QString(i % 40, QChar(0x00e9 + i % 3));
        q.prepare("INSERT INTO R VALUES (?, ?)");
        q.addBindValue(i);
        q.addBindValue(name);
        QVERIFY(q.exec());
        expected << QStringList{QString::number(i), name};
    }
    QVERIFY(m_db.commit());
    Owner o;
    c_Listview lv(&o);
    lv.MaxCharForFields(250);
    {
        db::SqliteStatement statement(m_db, "SELECT * FROM R");
        QVERIFY(lv.Load_ListView(&o.list, statement, false, true));
    } // the statement's own texts are gone: the list's are its own
    QCOMPARE(cells(o.list), expected);

    // Sorts on column 0, descending. The expected order uses a case-insensitive text comparison,
    // so "999" comes before "3000" because '9' > '3'.
    o.list.setSortOrder(Qt::DescendingOrder);
    o.list.setSortKey(0);
    o.list.setSorted(true);
    QList<QStringList> sorted = expected;
    // stable_sort keeps equal keys in their order, though every number here is distinct.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QStringList& x, const QStringList& y) {
        return x[0].compare(y[0], Qt::CaseInsensitive) > 0;
    });
    QCOMPARE(cells(o.list), sorted);

    // Showing the loaded rows again keeps the sorted order.
    QVERIFY(lv.showLoadedAgain(&o.list));
    QCOMPARE(cells(o.list), sorted);

    // The list counts rows from 1 and sorted counts from 0, so removing list row 2 matches
    // removeAt(1).
    o.list.setCellText(1, 2, "changed");
    sorted[0][1] = "changed";
    o.list.removeItem(2);
    sorted.removeAt(1);
    QCOMPARE(cells(o.list), sorted);
    // A new load replaces the arena; the list holds only the new rows.
    QSqlQuery again(m_db);
    again.setForwardOnly(true);
    QVERIFY(again.exec("SELECT * FROM R WHERE Number <= 2"));
    QVERIFY(lv.Load_ListView(&o.list, again, false, true));
    QCOMPARE(cells(o.list), expected.mid(0, 2));
}

void TestCListview::loadFillsListAndCombos() {
    Owner o;
    c_Listview lv(&o);
    lv.MaxCharForFields(250);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QVERIFY(q.exec("SELECT * FROM T ORDER BY Number"));
    QVERIFY(lv.Load_ListView(&o.list, q, false, true));
    QCOMPARE(o.list.columnCount(), 4);
    QCOMPARE(o.list.columnText(2), QString("Name"));
    QCOMPARE(o.list.count(), 2);
    // A NULL is shown as "(Null)", while the column width below leaves it out.
    QCOMPARE(o.list.cellText(1, 3), QString("(Null)"));
    QCOMPARE(o.list.cellText(1, 4), QString("2.5"));
    // The 300-character note is cut to the 250 set above.
    QCOMPARE(o.list.cellText(2, 3), QString(250, 'x'));
    QCOMPARE(comboTexts(o.search), (QStringList{"Number", "Name", "Note", "Size"}));
    QCOMPARE(comboTexts(o.sort), comboTexts(o.search));
    // The combos are filled but nothing in them is selected.
    QCOMPARE(o.search.listIndex(), -1);
    // Widths: 140.5 twips a character of the longest value ("server-two"), cut at 250;
    // the null does not count.
    QCOMPARE(o.list.columnWidthTwips(2), ui::pixelsToTwips(ui::twipsToPixels(1405)));
    // Column 2 is 10 × 140.5 = 1405 twips and column 3 is 250 × 140.5 = 35125. The expected values
    // pass through twipsToPixels and back, to match the rounding the list's width goes through.
    QCOMPARE(o.list.columnWidthTwips(3), ui::pixelsToTwips(ui::twipsToPixels(35125)));
    // recordTotal counts the loaded rows.
    QCOMPARE(lv.recordTotal(), 2);

    // ComboLoad 1: the combos are left alone.
    o.load = 1;
    QVERIFY(q.exec("SELECT * FROM T"));
    QVERIFY(lv.Load_ListView(&o.list, q, true, true));
    QCOMPARE(o.search.count(), 4);
}

void TestCListview::loadEmptyResult() {
    Owner o;
    c_Listview lv(&o);
    fill(o.list, {"Old"}, {{"a"}});
    QSqlQuery q(m_db);
    QVERIFY(q.exec("SELECT * FROM E"));
    // A result with no rows returns false, yet the old row and column are gone and the new columns
    // are set up.
    QVERIFY(!lv.Load_ListView(&o.list, q, false, true));
    QCOMPARE(o.list.count(), 0);
    QCOMPARE(o.list.columnCount(), 2);
    // With no values the heading sets the width: "LongerName" is 10 characters, 1405 twips.
    QCOMPARE(o.list.columnWidthTwips(2), ui::pixelsToTwips(ui::twipsToPixels(qRound(10 * 140.5))));
    QCOMPARE(comboTexts(o.search), (QStringList{"Number", "LongerName"}));
}

void TestCListview::loadWithoutPreScan() {
    Owner o;
    c_Listview lv(&o);
    QSqlQuery q(m_db);
    QVERIFY(q.exec("SELECT * FROM T"));
    // false leaves the combos empty and every column at 1440 twips, and cuts texts at the default
    // 255, since MaxCharForFields was never called.
    QVERIFY(lv.Load_ListView(&o.list, q, false, false));
    QCOMPARE(o.search.count(), 0);
    QCOMPARE(o.list.columnWidthTwips(2), ui::pixelsToTwips(ui::twipsToPixels(1440)));
    QCOMPARE(lv.recordTotal(), 2); // rows counted, no owner progress
    QCOMPARE(o.list.cellText(2, 3), QString(255, 'x'));
}

void TestCListview::reportingCopyCountsProgress() {
    Owner o;
    lists::GlobalListView lv(&o);
    QSqlQuery q(m_db);
    QVERIFY(q.exec("SELECT * FROM T"));
    QVERIFY(lv.Load_ListView(&o.list, q, false, true));
    // GlobalListView reports progress once per row, two here; c_Listview doesn't, so the count
    // stays at 2.
    QCOMPARE(o.progress, 2);
    c_Listview inventory(&o);
    QVERIFY(q.exec("SELECT * FROM T"));
    inventory.Load_ListView(&o.list, q, false, true);
    QCOMPARE(o.progress, 2);
}

void TestCListview::settings() {
    // A null owner is enough for the settings.
    c_Listview lv(nullptr);
    QCOMPARE(lv.maxCharForFields(), 255);
    QCOMPARE(lv.fieldSeparatorCSV(), QString(";"));
    // Each setter keeps only the first character: ";;" gives ";", "'x" gives "'" and "-=" gives
    // "-". An empty separator stays empty, but an empty SubChar becomes a space.
    lv.FieldSeparatorCSV(";;");
    QCOMPARE(lv.fieldSeparatorCSV(), QString(";"));
    lv.FieldSeparatorCSV("");
    QCOMPARE(lv.fieldSeparatorCSV(), QString());
    lv.FieldEncloseCSV("'x");
    QCOMPARE(lv.fieldEncloseCSV(), QString("'"));
    lv.SubCharTXT("-=");
    QCOMPARE(lv.subCharTXT(), QString("-"));
    lv.SubCharTXT("");
    QCOMPARE(lv.subCharTXT(), QString(" "));
}

void TestCListview::txtExample() {
    ScriptedInteraction dialogs;
    Owner o;
    c_Listview lv(&o);
    // Each column is as wide as its longest text plus two spaces: "server02" makes Name 10, and
    // Size is 4 + 2 = 6. The heading underline uses '*' and every line ends in CRLF.
    fill(o.list, {"Name", "Size"}, {{"srv1", "12"}, {"server02", ""}});
    const QString path = m_dir.filePath("example.txt");
    // true writes the headings and the underline; the message box names the file.
    QVERIFY(lv.Export_ListviewToTXT(path, &o.list, true));
    QCOMPARE(dialogs.messages(), QStringList{"File : " + path});
    QCOMPARE(readAll(path), QByteArray("Name      Size  \r\n"
                                       "********  ****  \r\n"
                                       "srv1      12    \r\n"
                                       "server02        \r\n"));
    // false writes only the rows.
    QVERIFY(lv.Export_ListviewToTXT(path, &o.list, false));
    QCOMPARE(readAll(path), QByteArray("srv1      12    \r\nserver02        \r\n"));
}

void TestCListview::txtValueCutAt250() {
    ScriptedInteraction dialogs;
    Owner o;
    c_Listview lv(&o);
    lv.MaxCharForFields(250);
    // After the cut, Value is 250 characters wide, 252 with its gap; Id is 2 + 2 = 4 and End is 3
    // + 2 = 5.
    fill(o.list, {"Id", "Value", "End"}, {{"1", QString(300, 'v'), "e"}, {"2", "short", "e"}});
    const QString path = m_dir.filePath("cut.txt");
    QVERIFY(lv.Export_ListviewToTXT(path, &o.list, true));
    // Splitting on '\n' leaves each line's '\r' at its end, which the lengths count: the underline
    // is 4 + 252 + 5 + 1.
    const QList<QByteArray> lines = readAll(path).split('\n');
    QCOMPARE(lines[2], QByteArray("1   " + QByteArray(250, 'v') + "  e    \r"));
    QCOMPARE(lines[3], QByteArray("2   short" + QByteArray(245, ' ') + "  e    \r"));
    QCOMPARE(lines[1].size(), 4 + 252 + 5 + 1);

    // A cut never splits a character, in the file or in the list read from a query.
    const QString emoji = QString(249, 'v') + QStringLiteral("\U0001F600tail");
    fill(o.list, {"Id", "Value", "End"}, {{"3", emoji, "e"}});
    QVERIFY(lv.Export_ListviewToTXT(path, &o.list, false));
    QCOMPARE(readAll(path),
             QByteArray("3   ") + QByteArray(249, 'v') + "\xF0\x9F\x98\x80  e    \r\n");
    QSqlQuery q(m_db);
    q.prepare("SELECT 3 AS Id, ? AS Value");
    q.addBindValue(emoji);
    QVERIFY(q.exec());
    QVERIFY(lv.Load_ListView(&o.list, q, false, true));
    // left(251) in UTF-16 units is the 249 'v' plus both halves of the emoji.
    QCOMPARE(o.list.cellText(1, 2), emoji.left(251));
    // The width is 250 × 140.5 twips, with the emoji counted once.
    QCOMPARE(o.list.columnWidthTwips(2), ui::pixelsToTwips(ui::twipsToPixels(qRound(250 * 140.5))));
}

// Widths and padding count characters as a reader sees them (an emoji, an ideograph, a letter
// with its accent are one each); each row is one line whatever its cells hold.
void TestCListview::txtCountsCharactersOnOneLine() {
    ScriptedInteraction dialogs;
    Owner o;
    c_Listview lv(&o);
    // SubChar keeps the whole 4-byte character, not just its first unit.
    lv.SubCharTXT("\U0001F7F0"); // the underline character, whole
    // In the TXT file the CR, LF, tab, NUL and U+2028 of row 2 each become a space, giving "a  b"
    // and "tab x y ". Row 3 pairs an emoji with a skin-tone modifier, and an 'e' with a combining
    // accent.
    fill(o.list, {"Name", "Note", "End"},
         {{"\U0001F600x", "\u65E5\u672C\u8A9E", "e"},
          {"a\r\nb", "tab\tx" + QString(QChar(0)) + "y\u2028", "e"},
          {"\U0001F44D\U0001F3FD", "e\u0301", "e"}});
    const QString path = m_dir.filePath("chars.txt");
    QVERIFY(lv.Export_ListviewToTXT(path, &o.list, true));
    const QByteArray bar = "\xF0\x9F\x9F\xB0";
    QCOMPARE(readAll(path),
             QByteArray("Name  Note      End  \r\n") + bar.repeated(4) + "  " + bar.repeated(8) +
                 "  " + bar.repeated(3) +
                 "  \r\n"
                 "\xF0\x9F\x98\x80x    \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E       e    \r\n"
                 "a  b  tab x y   e    \r\n"
                 "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD     e\xCC\x81         e    \r\n");
    // The other two keep the text as it is.
    QVERIFY(lv.Export_ListviewToCSV(&o.list, m_dir.filePath("chars.csv"), false));
    QVERIFY(readAll(m_dir.filePath("chars.csv")).contains("\"a\r\nb\";"));
    QVERIFY(lv.Export_LisviewToHTML(&o.list, m_dir.filePath("chars.html"), "t", "c"));
    QVERIFY(readAll(m_dir.filePath("chars.html")).contains("<td>a\r\nb</td>"));
}

void TestCListview::txtMissingFolderRaises() {
    ScriptedInteraction dialogs;
    Owner o;
    c_Listview lv(&o);
    fill(o.list, {"A"}, {{"x"}});
    QVERIFY_THROWS_EXCEPTION(PlatformError,
                             lv.Export_ListviewToTXT(m_dir.filePath("no/such.txt"), &o.list, true));
    QVERIFY_THROWS_EXCEPTION(
        PlatformError,
        lv.Export_LisviewToHTML(&o.list, m_dir.filePath("no/such.html"), "t", "regular.css"));
    QCOMPARE(dialogs.messages().size(), 1); // the TXT export's own "File : " box came first
}

void TestCListview::csvParsesBack_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("enclose");
    QTest::addColumn<QByteArray>("firstLines"); // heading and first row as written
    // With an empty enclose fields are written bare, and every field, the last one included, is
    // followed by the separator.
    QTest::newRow("designed values") << ";"
                                     << "" << QByteArray("Name;Size;\r\nsrv1;12;\r\n");
    QTest::newRow("quote enclose") << ";"
                                   << "'" << QByteArray("'Name';'Size';\r\n'srv1';'12';\r\n");
    QTest::newRow("comma, double quote")
        << ","
        << "\"" << QByteArray("\"Name\",\"Size\",\r\n\"srv1\",\"12\",\r\n");
    QTest::newRow("tab") << "\t"
                         << "" << QByteArray("Name\tSize\t\r\nsrv1\t12\t\r\n");
}

void TestCListview::csvParsesBack() {
    QFETCH(QString, separator);
    QFETCH(QString, enclose);
    QFETCH(QByteArray, firstLines);
    Owner o;
    c_Listview lv(&o);
    lv.FieldSeparatorCSV(separator);
    lv.FieldEncloseCSV(enclose);
    const QList<QStringList> rows{
        {"srv1", "12"}, {"a;b,c", "say \"hi\""}, {"it's", "two\r\nlines"}, {"", "\tx"}};
    fill(o.list, {"Name", "Size"}, rows);
    const QString path = m_dir.filePath("out.csv");
    QVERIFY(lv.Export_ListviewToCSV(&o.list, path, true));
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith(firstLines));
    QVERIFY(bytes.endsWith("\r\n\r\n")); // the final empty line
    // With no enclose character the reader is given '"', so the round trip needs fields such as
    // "a;b,c" to come out quoted with '"' even then.
    const QChar quote = enclose.isEmpty() ? QChar('"') : enclose[0];
    const QList<QStringList> parsed = readCsv(QString::fromUtf8(bytes), separator[0], quote);
    // The heading, four rows and the final empty line make rows.size() + 2.
    QCOMPARE(parsed.size(), rows.size() + 2);
    // Each row ends with the separator, so the reader sees one empty cell after the last.
    QCOMPARE(parsed[0], (QStringList{"Name", "Size", ""}));
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(parsed[i + 1], rows[i] + QStringList{""});
    // The CRLF after the last row's own CRLF reads as one empty cell.
    QCOMPARE(parsed.last(), QStringList{""});
}

void TestCListview::csvFailureShownWithCopyText() {
    ScriptedInteraction dialogs;
    Owner o;
    fill(o.list, {"A"}, {{"x"}});
    c_Listview inventory(&o);
    lists::GlobalListView reporting(&o);
    // Both classes fail on a missing folder, each with its own text after "Path not found, ".
    QVERIFY(!inventory.Export_ListviewToCSV(&o.list, m_dir.filePath("no/x.csv"), true));
    QVERIFY(!reporting.Export_ListviewToCSV(&o.list, m_dir.filePath("no/x.csv"), true));
    QCOMPARE(dialogs.messages(),
             (QStringList{"Path not found, An Excel file is already opened with the same file name",
                          "Path not found, Imposible escribir en el archivo por que se encuentra "
                          "abierto por otra aplicación"}));
    // Only the first box's style is checked.
    QCOMPARE(dialogs.asked[0].style, int(ui::Vb::Critical));
}

void TestCListview::htmlPaddingAndEscaping() {
    Owner o;
    c_Listview lv(&o);
    // An empty cell starting row 1 and one ending row 2 are written differently: "<td></td>" and
    // "<td>&nbsp;</td>".
    fill(o.list, {"Id", "Name", "LongHeading"}, {{"", "abcd\u00E9fg", "x"}, {"2", "<b>&", ""}});
    const QString path = m_dir.filePath("p.html");
    // The title is escaped as HTML text, while the stylesheet name is written as given.
    QVERIFY(lv.Export_LisviewToHTML(&o.list, path, "Vastelin <Suite>", "regular.css"));
    // The page says it is UTF-8, as its bytes are.
    QCOMPARE(
        readAll(path),
        QByteArray("<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                   "<title>Vastelin &lt;Suite&gt;</title>\r\n"
                   "<link href='regular.css' rel='stylesheet' type='Text/css'>\r\n"
                   "</head>\r\n<body>\r\n<table width='75%' border='1' align='center'>\r\n\r\n"
                   "<tr>\r\n<th>Id</th>\r\n"
                   "<th>Name&nbsp;&nbsp;&nbsp;</th>\r\n" // "abcd\u00E9fg" is 3 longer
                   "<th>LongHeading</th>\r\n</tr>\r\n"
                   "<tr>\r\n<td></td>\r\n<td>abcd\xC3\xA9"
                   "fg</td>\r\n<td>x</td>\r\n</tr>\r\n"
                   "<tr>\r\n<td>2</td>\r\n<td>&lt;b&gt;&amp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
                   "</table>\r\n</body>\r\n</html>\r\n"));
}

void TestCListview::emptyListWritesNothing() {
    ScriptedInteraction dialogs;
    Owner o;
    c_Listview lv(&o);
    fill(o.list, {"A"}, {});
    // With no rows each export returns false, raises no box and creates no file.
    QVERIFY(!lv.Export_ListviewToTXT(m_dir.filePath("e.txt"), &o.list, true));
    QVERIFY(!lv.Export_ListviewToCSV(&o.list, m_dir.filePath("e.csv"), true));
    QVERIFY(!lv.Export_LisviewToHTML(&o.list, m_dir.filePath("e.html"), "t", "c"));
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath("e.txt")) && !QFile::exists(m_dir.filePath("e.csv")) &&
            !QFile::exists(m_dir.filePath("e.html")));
}

QTEST_MAIN(TestCListview)
#include "tst_clistview.moc"
