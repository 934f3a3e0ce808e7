/*
 * Exercises the local SQLite layer: opening files through db::LocalDatabase, the SQL text helpers
 * (LIKE prefix patterns, identifier quoting, statement splitting, text binding), SchemaInstaller
 * creating databases from schema text, the InventoryLayout table shape, and LogFold folding the
 * write-ahead log back into the file. Most tests make a throwaway folder, create the database with
 * SchemaInstaller first, then open it with LocalDatabase and query it with QSqlQuery on
 * database(). Connections live in inner blocks so that they are closed before the file is checked
 * or copied. The busy timeout is set through a static call, so the fold test puts the default back
 * when it ends.
 */
#include "platform/db/InventoryLayout.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/LogFold.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"
#include "support/SqliteTextCases.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestLocalDb : public QObject {
    Q_OBJECT
private slots:
    void openRefusesMissingAndForeignFiles();
    void openedDatabaseIsNamedAndClosed();
    void likePrefixPattern_data();
    void likePrefixPattern();
    void quoting();
    void splitStatements();
    // The rows come from the shared sqliteTextCases_data(), which fills the "value" column that
    // boundTextStoredWhole fetches.
    void boundTextStoredWhole_data() { sqliteTextCases_data(); }
    void boundTextStoredWhole();
    void shippedSchemasCreateInventoryTables();
    void existingDatabaseNeverOverwritten();
    void demoRulesOnlyInTheShippedFolder();
    void brokenSchemaLeavesNothing();
    void inventoryLayout();
    void logFoldedWhileTheCallerTurns();
};

void TestLocalDb::openRefusesMissingAndForeignFiles() {
    QTemporaryDir dir;
    db::LocalDatabase d;
    const QString missing = dir.filePath("none.sqlite");
    // A missing path throws PlatformError and is not created as a side effect of the attempt.
    QVERIFY_THROWS_EXCEPTION(PlatformError, d.open(missing));
    QVERIFY(!QFile::exists(missing)); // never created
    QFile junk(dir.filePath("junk.sqlite"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'j' are no SQLite file, so opening it throws kCannotOpen and leaves the object
    // closed.
    junk.write(QByteArray(4096, 'j'));
    junk.close();
    try {
        d.open(junk.fileName());
        QFAIL("opened");
    } catch (const PlatformError& e) {
        QCOMPARE(e.number(), db::kCannotOpen);
    }
    QVERIFY(!d.isOpen());
}

void TestLocalDb::openedDatabaseIsNamedAndClosed() {
    TestProgramFolder folder;
    // pathFor turns a backslash path with an .mdb name into one under the program folder, with
    // forward slashes and an .sqlite suffix.
    QCOMPARE(db::LocalDatabase::pathFor("\\Inventory\\Inventory.mdb"),
             folder.path() + "/Inventory/Inventory.sqlite");
    db::SchemaInstaller::createDatabase(
        folder.file("Inventory/Inventory.sqlite"),
        "CREATE TABLE A (x TEXT); CREATE TABLE B (y TEXT, z INTEGER)");
    QString name;
    {
        db::LocalDatabase a, b;
        // A path spelled in other case still reaches the file created above: a lists tables A and
        // B.
        a.open(db::LocalDatabase::pathFor("\\inventory\\INVENTORY.mdb"));
        b.open(folder.file("Inventory/Inventory.sqlite"));
        // Each open object gets its own Qt connection name; leaving the block removes a's name
        // from QSqlDatabase's registry, as checked after it.
        QVERIFY(a.connectionName() != b.connectionName());
        name = a.connectionName();
        QCOMPARE(a.tables(), (QStringList{"A", "B"}));
        QCOMPARE(b.columns("B"), (QStringList{"y", "z"}));
        // An unknown table gives an empty column list instead of an exception.
        QVERIFY(b.columns("Nope").isEmpty());
    }
    QVERIFY(!QSqlDatabase::contains(name));
}

void TestLocalDb::likePrefixPattern_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    // Each row maps typed text to its pattern: %, _ and the backslash get a backslash in front and
    // a % is appended, so "50%_a" becomes 50\%\_a% and matches only that prefix. An apostrophe is
    // left as it is.
    QTest::newRow("empty") << ""
                           << "%";
    QTest::newRow("plain") << "SRV"
                           << "SRV%";
    QTest::newRow("wildcards escaped") << "50%_a"
                                       << "50\\%\\_a%";
    QTest::newRow("escape escaped") << "C:\\x"
                                    << "C:\\\\x%";
    QTest::newRow("apostrophe as is") << "O'B"
                                      << "O'B%";
}

void TestLocalDb::likePrefixPattern() {
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QCOMPARE(db::likePrefixPattern(typed), pattern);
}

void TestLocalDb::quoting() {
    // Double quotes wrap the name and an inner quote is doubled: a"b becomes "a""b".
    QCOMPARE(db::quoteIdentifier("Server"), QString("\"Server\""));
    QCOMPARE(db::quoteIdentifier("a\"b"), QString("\"a\"\"b\""));
}

void TestLocalDb::splitStatements() {
    const QStringList s =
        db::splitStatements("-- head; comment\nCREATE TABLE a (x TEXT DEFAULT ';');\n"
                            "/* c; */ INSERT INTO a VALUES ('x;y');;\n  ");
    QCOMPARE(s.size(), 2);
    QVERIFY(s[0].startsWith("CREATE TABLE a"));
    QVERIFY(s[1].endsWith("('x;y')"));
}

void TestLocalDb::boundTextStoredWhole() {
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString file = dir.filePath("t.sqlite");
    // The column compares without case, so the lookup below also tests matching under NOCASE.
    db::SchemaInstaller::createDatabase(file, "CREATE TABLE t (v TEXT COLLATE NOCASE)");
    {
        db::LocalDatabase d;
        d.open(file);
        QSqlQuery q(d.database());
        QVERIFY(q.prepare("INSERT INTO t (v) VALUES (?)"));
        // The value goes through sqliteText before binding; typeof(v) must then be "text" and the
        // file must hold exactly its UTF-8 bytes.
        q.addBindValue(db::sqliteText(QVariant(value)));
        QVERIFY(q.exec());
        QVERIFY(q.exec("SELECT typeof(v), v FROM t") && q.next());
        QCOMPARE(q.value(0).toString(), QString("text"));
        // Reading is untouched, except that SQLite hands out U+FFFE as U+FFFD wherever it stands.
        QCOMPARE(q.value(1).toString(), QString(value).replace(QChar(0xFFFE), QChar(0xFFFD)));
        // A lookup bound the same way finds it; so does a prefix search.
        QVERIFY(q.prepare("SELECT COUNT(*) FROM t WHERE v = ? AND v LIKE ? ESCAPE '\\'"));
        q.addBindValue(db::sqliteText(value));
        // The pattern is bound through the same wrapper, and the query names backslash as the
        // escape, matching likePrefixPattern's escaping.
        q.addBindValue(db::sqliteText(db::likePrefixPattern(value)));
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    // storedBytes reads the file after the connection block has closed it.
    QCOMPARE(storedBytes(file, "t", {"v"}), QList<QByteArray>{value.toUtf8()});
    // Other types and NULL pass as they are.
    QCOMPARE(db::sqliteText(QVariant(42)), QVariant(42));
    // A null QString comes back null, not turned into an empty string.
    QVERIFY(db::sqliteText(QVariant(QString())).toString().isNull());
}

// The viewer can open every table of a fresh program folder: each is there, empty.
void TestLocalDb::shippedSchemasCreateInventoryTables() {
    TestProgramFolder folder;
    // The returned list names the files it created, so the inventory file must be among them.
    const QStringList created = db::SchemaInstaller::createMissingDatabases(folder.path());
    QVERIFY(created.contains(folder.file("Inventory/Inventory.sqlite")));
    db::LocalDatabase d;
    d.open(folder.file("Inventory/Inventory.sqlite"));
    QStringList tables = d.tables();
    // SQLite adds sqlite_sequence for AUTOINCREMENT tables; it is not part of the layout.
    tables.removeAll("sqlite_sequence");
    QStringList expected = db::InventoryLayout::tableNames();
    tables.sort();
    expected.sort();
    QCOMPARE(tables, expected);
    for (const QString& table : expected) {
        // Every inventory table begins with the five common columns, in order.
        QCOMPARE(d.columns(table).mid(0, 5), db::InventoryLayout::commonColumns());
        QSqlQuery q(d.database());
        QVERIFY(q.exec("SELECT COUNT(*) FROM " + db::quoteIdentifier(table)) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
}

void TestLocalDb::existingDatabaseNeverOverwritten() {
    TestProgramFolder folder;
    // A file already at the path, even one that is no database, is kept byte for byte.
    folder.writeFile("Inventory/Inventory.sqlite", "user data");
    db::SchemaInstaller::createMissingDatabases(folder.path());
    QCOMPARE(folder.readFile("Inventory/Inventory.sqlite"), QByteArray("user data"));
}

// The shipped folder offers one rule per kind of action, on the demo network; a test folder
// (and any database created later) starts empty.
void TestLocalDb::demoRulesOnlyInTheShippedFolder() {
    // A failing query gives an empty list, so a database without an Alert table compares the same
    // as one with an empty table.
    const auto modes = [](const QString& path) {
        db::LocalDatabase d;
        d.open(path);
        QSqlQuery q(d.database());
        QStringList out;
        if (!q.exec("SELECT ModeAlert, Server, EmailRcpt FROM Alert ORDER BY ModeAlert"))
            return out;
        while (q.next())
            out << q.value(0).toString() + " " + q.value(1).toString() + " " +
                       q.value(2).toString();
        return out;
    };
    TestProgramFolder plain;
    db::SchemaInstaller::createMissingDatabases(plain.path());
    QCOMPARE(modes(plain.file("Databases/Schedule.sqlite")), QStringList());

    TestProgramFolder shipped;
    // The second argument asks for the shipped demo rows.
    db::SchemaInstaller::createMissingDatabases(shipped.path(), true);
    QCOMPARE(modes(shipped.file("Databases/Schedule.sqlite")),
             (QStringList{"LOG DC01 SocketLog", "NETSEND FILE01 127.0.10.10",
                          "SCRIPT DC01 demo-alert.cmd", "SMTP DC01 helpdesk@lab.local"}));
    // The script rule's file ships in the scripts folder.
    QVERIFY(QFile::exists(shipped.file("script/demo-alert.cmd")));
}

void TestLocalDb::brokenSchemaLeavesNothing() {
    QTemporaryDir dir;
    // A schema with a syntax error throws, and the partly made file is removed.
    QVERIFY_THROWS_EXCEPTION(PlatformError, db::SchemaInstaller::createDatabase(
                                                dir.filePath("x.sqlite"), "CREATE TABLE (;"));
    QVERIFY(!QFile::exists(dir.filePath("x.sqlite")));
}

void TestLocalDb::inventoryLayout() {
    QCOMPARE(db::InventoryLayout::tableNames().size(), 8);
    QTemporaryDir dir;
    const QString sql =
        db::InventoryLayout::createTableSql("Software", {{"Product"}, {"Size", "INTEGER"}});
    db::SchemaInstaller::createDatabase(dir.filePath("i.sqlite"), sql);
    db::LocalDatabase d;
    d.open(dir.filePath("i.sqlite"));
    QCOMPARE(d.columns("Software"),
             (QStringList{"Number", "Date", "Time", "Domain", "Server", "Product", "Size"}));
    QSqlQuery q(d.database());
    QVERIFY(q.exec("INSERT INTO Software (Server) VALUES ('srv')"));
    QVERIFY(q.exec("INSERT INTO Software (Server) VALUES ('SRV')"));
    // 'Srv' matches both 'srv' and 'SRV', so Server compares without case, and Number counts 1 and
    // 2 in insert order.
    QVERIFY(q.exec("SELECT Number FROM Software WHERE Server = 'Srv' ORDER BY Number"));
    QVERIFY(q.next() && q.value(0).toInt() == 1); // numbered automatically, text without case
    QVERIFY(q.next() && q.value(0).toInt() == 2);
}

QTEST_GUILESS_MAIN(TestLocalDb)
// The fold runs beside the caller, who turns meanwhile: a read under way, which keeps the log
// in use, is waited for while the caller turns and ends it; then the file alone holds every row.
void TestLocalDb::logFoldedWhileTheCallerTurns() {
    // The fold waits for the read as long as it takes the caller to turn, on a busy machine too.
    db::LocalDatabase::setBusyTimeoutMs(60 * 1000);
    // The guard puts the default timeout back even when a QVERIFY below returns early.
    const auto restore = qScopeGuard(
        [] { db::LocalDatabase::setBusyTimeoutMs(db::LocalDatabase::kDefaultBusyTimeoutMs); });
    QTemporaryDir dir;
    const QString path = dir.filePath("f.sqlite");
    db::SchemaInstaller::createDatabase(path, "CREATE TABLE T (x TEXT)");
    db::LocalDatabase writer, reader;
    writer.open(path);
    reader.open(path);
    QSqlQuery w(writer.database());
    // 500 rows in one transaction; after the commit they sit in the -wal file, which therefore has
    // bytes.
    QVERIFY(writer.database().transaction());
    for (int i = 0; i < 500; ++i)
        QVERIFY(w.exec(QString("INSERT INTO T VALUES ('row %1')").arg(i)));
    QVERIFY(writer.database().commit());
    QVERIFY(QFileInfo(path + "-wal").size() > 0);

    // The reader's open transaction, with a read done in it, keeps the log in use, so the fold
    // cannot finish until the reader ends it.
    QVERIFY(reader.database().transaction());
    QSqlQuery r(reader.database());
    QVERIFY(r.exec("SELECT count(*) FROM T") && r.next());
    int turns = 0;
    QString failure = "not set";
    // The callback counts the turns; only the first one finishes the read and commits, and later
    // turns return at once. failure starts as "not set", so an empty string afterwards shows that
    // fold cleared it.
    QVERIFY(db::LogFold::fold(
        path,
        [&] {
            if (++turns > 1) return;
            r.finish();
            QVERIFY(reader.database().commit());
        },
        &failure));
    QVERIFY(turns >= 1);
    QCOMPARE(failure, QString());
    // An emptied log means every row went into the main file.
    QCOMPARE(QFileInfo(path + "-wal").size(), 0);
    const QString copy = dir.filePath("copy.sqlite");
    // Copying the main file alone and finding all 500 rows in the copy shows that nothing was left
    // behind in the log.
    QVERIFY(QFile::copy(path, copy));
    {
        db::LocalDatabase alone;
        alone.open(copy);
        QSqlQuery c(alone.database());
        QVERIFY(c.exec("SELECT count(*) FROM T") && c.next());
        QCOMPARE(c.value(0).toInt(), 500);
    }

    // A file that cannot be opened is no fold.
    QVERIFY(!db::LogFold::fold(dir.filePath("none.sqlite"), {}, &failure));
    // The failure text is filled even when the file cannot be opened.
    QVERIFY(failure.startsWith("Could not find file"));
}

#include "tst_localdb.moc"
