// The SQL Server connection: the connection string's quoting (a value that holds ";" or "}"
// cannot add a keyword), and against the private server: a password holding ";" and "}"
// logs in, a wrong login fails with a text that never holds the password, a table's columns;
// calls share one pooled server session, and pooled sessions the server cut do not fail a call.
#include "platform/db/SqlServer.h"
#include "support/SqlTestServer.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// One call as the console makes it: open, one query, close. The server's id of the session
// that answered, or -1.
qint64 sessionOfOneCall() {
    db::SqlServerConnection c;
    if (!c.open(sqltest::instance(), sqltest::user(), sqltest::password(),
                QStringLiteral("Vastelin_computers")))
        return -1;
    QSqlQuery q(c.database());
    return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toLongLong()
                                                                         : -1;
}

} // namespace

class TestSqlServer : public QObject {
    Q_OBJECT

private slots:
    void connectionString_data() {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        const QString head = QStringLiteral("driver={SQL Server};server=");
        QTest::newRow("plain values stay bare")
            << "SRV01\\SQLEXPRESS"
            << "sa"
            << "pw" << head + "SRV01\\SQLEXPRESS;uid=sa;pwd=pw;database=D";
        QTest::newRow("a semicolon cannot add a keyword")
            << "127.0.0.1;database=postgres"
            << "sa"
            << "a;b" << head + "{127.0.0.1;database=postgres};uid=sa;pwd={a;b};database=D";
        QTest::newRow("closing braces doubled")
            << "s"
            << "u}"
            << "x}y{" << head + "s;uid={u}}};pwd={x}}y{};database=D";
        QTest::newRow("edge blanks kept inside braces")
            << "s"
            << " SQL Login"
            << "p " << head + "s;uid={ SQL Login};pwd={p };database=D";
        QTest::newRow("inner blank stays bare") << "s"
                                                << "SQL Login"
                                                << "" << head + "s;uid=SQL Login;pwd=;database=D";
    }
    void connectionString() {
        QFETCH(QString, instance);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        QCOMPARE(db::sqlServerConnectionString(instance, user, password, QStringLiteral("D")),
                 expected);
    }

    void logsInWithBracedPassword() {
        SQLTEST_START_OR_SKIP();
        QVERIFY(sqltest::password().contains(';') && sqltest::password().contains('}'));
        db::SqlServerConnection c;
        QVERIFY2(c.open(sqltest::instance(), sqltest::user(), sqltest::password(),
                        QStringLiteral("Vastelin_computers")),
                 qPrintable(c.errorText()));
        const QStringList columns = c.columns(QStringLiteral("computer_inv"));
        QVERIFY(columns.contains(QStringLiteral("inv_disks_insert_date"), Qt::CaseInsensitive));
        QVERIFY(c.columns(QStringLiteral("no_such_table")).isEmpty());
    }

    // The pool holds as many idle sessions as were open at once; a restart cuts them all.
    void pooledSessionsSurviveARestart_data() {
        QTest::addColumn<int>("idle");
        QTest::newRow("one pooled session") << 1;
        QTest::newRow("several pooled sessions") << 3;
    }
    void pooledSessionsSurviveARestart() {
        SQLTEST_START_OR_SKIP();
        QFETCH(int, idle);
        {
            std::vector<std::unique_ptr<db::SqlServerConnection>> open;
            for (int i = 0; i < idle; ++i) {
                open.push_back(std::make_unique<db::SqlServerConnection>());
                QVERIFY(open.back()->open(sqltest::instance(), sqltest::user(), sqltest::password(),
                                          QStringLiteral("Vastelin_computers")));
            }
        }
        const qint64 before = sessionOfOneCall();
        QVERIFY(before > 0);
        QCOMPARE(sessionOfOneCall(), before); // closed into the pool, taken out again
        QVERIFY(sqltest::restart());
        const qint64 after = sessionOfOneCall();
        QVERIFY(after > 0);
        QVERIFY(after != before);
        QCOMPARE(sessionOfOneCall(), after);
    }

    void failedLoginsNeverShowThePassword_data() { sqltest::failedLogins_data(); }
    void failedLoginsNeverShowThePassword() {
        SQLTEST_START_OR_SKIP();
        QFETCH(QString, instance);
        QFETCH(QString, user);
        QFETCH(QString, password);
        if (user.isEmpty()) user = sqltest::user();
        if (password.isEmpty()) password = sqltest::password();
        db::SqlServerConnection c;
        QVERIFY(!c.open(instance, user, password, QStringLiteral("Vastelin_computers")));
        QVERIFY(!c.errorText().isEmpty());
        QVERIFY2(!c.errorText().contains(password), qPrintable(c.errorText()));
        QVERIFY(!c.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestSqlServer)
#include "tst_sqlserver.moc"
