// The SQL Server connection: the connection string's quoting (a value that holds ";" or "}"
// cannot add a keyword), and against the private server: a password holding ";" and "}"
// logs in, a wrong login fails with a text that never holds the password, a table's columns;
// sessions kept between calls (while idle, or for a run's length) and logged out at their end,
// sessions the server cut that do not fail a call, and the time limits of a statement and of
// a login to a server that does not answer.
#include "platform/db/SqlServer.h"
#include "support/SqlTestServer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

bool openComputers(db::SqlServerConnection& c) {
    return c.open(sqltest::instance(), sqltest::user(), sqltest::password(),
                  QStringLiteral("Vastelin_computers"));
}

// One call as the console makes it: open, one query, close. The server's id of the session
// that answered, or -1.
qint64 sessionOfOneCall() {
    db::SqlServerConnection c;
    if (!openComputers(c)) return -1;
    QSqlQuery q(c.database());
    return c.exec(q, QStringLiteral("SELECT pg_backend_pid()")) && q.next()
               ? q.value(0).toLongLong()
               : -1;
}

} // namespace

class TestSqlServer : public QObject {
    Q_OBJECT

    const db::SqlServerLimits m_defaults = db::sqlServerLimits();

private slots:
    void cleanup() {
        db::setSqlServerLimits(m_defaults);
        db::closeKeptSqlServerSessions();
    }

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
        QVERIFY2(openComputers(c), qPrintable(c.errorText()));
        const QStringList columns = c.columns(QStringLiteral("computer_inv"));
        QVERIFY(columns.contains(QStringLiteral("inv_disks_insert_date"), Qt::CaseInsensitive));
        QVERIFY(c.columns(QStringLiteral("no_such_table")).isEmpty());
    }

    // Calls reuse one session while they follow each other, or for as long as a run holds
    // them; once that ends, the session is logged out.
    void keptSessions_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("keepIdleMs");
        QTest::addColumn<bool>("reused");
        QTest::addColumn<int>("leftAfter"); // sessions left once the call or the run ended
        QTest::newRow("calls in a row") << false << 60000 << true << 1;
        QTest::newRow("nothing kept") << false << 0 << false << 0;
        QTest::newRow("held for a run") << true << 0 << true << 0;
    }
    void keptSessions() {
        SQLTEST_START_OR_SKIP();
        QFETCH(bool, held);
        QFETCH(int, keepIdleMs);
        QFETCH(bool, reused);
        QFETCH(int, leftAfter);
        db::setSqlServerLimits({.keepIdleMs = keepIdleMs});
        {
            std::optional<db::SqlServerHold> run;
            if (held) run.emplace();
            const qint64 first = sessionOfOneCall();
            QVERIFY(first > 0);
            QCOMPARE(sessionOfOneCall() == first, reused);
        }
        // A session logs out as its backend ends, just after the client let it go.
        QTRY_COMPARE(sqltest::sessionsLeft(), leftAfter);
    }

    // A restart cuts every session a run keeps, several when it had them open at once: the
    // next call logs in again.
    void keptSessionsSurviveARestart_data() {
        QTest::addColumn<int>("idle");
        QTest::newRow("one session") << 1;
        QTest::newRow("several sessions") << 3;
    }
    void keptSessionsSurviveARestart() {
        SQLTEST_START_OR_SKIP();
        QFETCH(int, idle);
        const db::SqlServerHold run;
        {
            std::vector<std::unique_ptr<db::SqlServerConnection>> open;
            for (int i = 0; i < idle; ++i) {
                open.push_back(std::make_unique<db::SqlServerConnection>());
                QVERIFY(openComputers(*open.back()));
            }
        }
        const qint64 before = sessionOfOneCall();
        QVERIFY(before > 0);
        QCOMPARE(sessionOfOneCall(), before);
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

    // A statement waiting on a lock gives up at its limit; the session serves the next one.
    void statementTimeLimit() {
        SQLTEST_START_OR_SKIP();
        db::setSqlServerLimits({.statementSeconds = 1, .keepIdleMs = 60000});
        db::SqlServerConnection c;
        QVERIFY(openComputers(c));
        {
            sqltest::TableLock lock(sqltest::kComputers, QStringLiteral("computer_inv"));
            QSqlQuery q(c.database());
            // Without the limit this waits for the lock's end, a minute on, and then succeeds.
            QVERIFY(!c.exec(q, QStringLiteral("SELECT COUNT(*) FROM computer_inv")));
            QVERIFY(!q.lastError().text().isEmpty());
            QVERIFY(c.columns(QStringLiteral("computer_inv")).isEmpty());
        }
        QCOMPARE(c.columns(QStringLiteral("computer_inv")).isEmpty(), false);
    }

    // A server that takes logins but never answers: the login gives up at its limit (the
    // driver rounds it up to two seconds), and the call fails as a failed login does.
    void loginTimeLimit() {
        SQLTEST_START_OR_SKIP();
        db::setSqlServerLimits({.loginSeconds = 1, .statementSeconds = 1, .keepIdleMs = 0});
        sqltest::SilentServer silent;
        if (!silent.stopped()) QSKIP("the server's process cannot be stopped from here");
        // Without the limit this waits until the server goes on, a minute on, and logs in.
        db::SqlServerConnection c;
        QVERIFY(!openComputers(c));
        QVERIFY(!c.errorText().isEmpty());
        QVERIFY(!c.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestSqlServer)
#include "tst_sqlserver.moc"
