#include "support/SqlTestServer.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

namespace sqltest {

namespace {

QHash<QString, QString>& settings() {
    static QHash<QString, QString> values;
    return values;
}

QString& reason() {
    static QString text;
    return text;
}

// One connection per call, removed when done, like the console's own.
class Connection {
public:
    explicit Connection(const char* database)
        : m_name(QStringLiteral("sqltest-") + QUuid::createUuid().toString(QUuid::Id128)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        auto braced = [](const QString& v) {
            QString out = v;
            out.replace(QLatin1Char('}'), QStringLiteral("}}"));
            return QLatin1Char('{') + out + QLatin1Char('}');
        };
        db.setDatabaseName(
            QStringLiteral("driver={SQL Server};server=%1;uid=%2;pwd=%3;database=%4")
                .arg(instance(), user(), braced(password()), QString::fromLatin1(database)));
        if (!db.open()) QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
    }
    ~Connection() {
        { QSqlDatabase::database(m_name, false).close(); }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

QString cellText(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("<NULL>");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

} // namespace

bool required() {
    return qEnvironmentVariableIntValue("VASTELIN_REQUIRE_SQL") == 1;
}

bool start() {
    if (!settings().isEmpty()) return true;
    QFile env(QStringLiteral(VASTELIN_SQL_TEST_ENV));
    if (!env.open(QIODevice::ReadOnly)) {
        reason() = QStringLiteral("the test SQL server did not start (see %1 and the pgserver "
                                  "fixture's output)")
                       .arg(env.fileName());
        return false;
    }
    while (!env.atEnd()) {
        const QString line = QString::fromUtf8(env.readLine()).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) settings().insert(line.left(eq), line.mid(eq + 1));
    }
    qputenv("ODBCSYSINI", settings().value(QStringLiteral("ODBCSYSINI")).toLocal8Bit());
    qputenv("PGPORT", settings().value(QStringLiteral("PGPORT")).toLocal8Bit());
    return true;
}

QString skipReason() {
    return reason();
}

QString instance() {
    return QStringLiteral("127.0.0.1");
}
QString user() {
    return settings().value(QStringLiteral("SQL_USER"));
}
QString password() {
    return settings().value(QStringLiteral("SQL_PASSWORD"));
}

void exec(const char* database, const QString& sql, const QVariantList& values) {
    Connection c(database);
    QSqlQuery q(c.db());
    if (!q.prepare(sql)) QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__,
                     __LINE__);
}

QList<QStringList> rows(const char* database, const QString& sql, const QVariantList& values) {
    QList<QStringList> out;
    Connection c(database);
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__,
                     __LINE__);
        return out;
    }
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << cellText(q.value(i));
        out << row;
    }
    return out;
}

bool restart() {
    QProcess p;
    p.start(QStringLiteral(VASTELIN_PGSERVER_SCRIPT),
            {QStringLiteral("restart"), QStringLiteral(VASTELIN_SQL_TEST_DIR)});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void clear() {
    exec(kComputers, QStringLiteral("DELETE FROM computer_inv"));
    const QList<QStringList> tables =
        rows(kInventories, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                          "WHERE table_schema = 'public'"));
    for (const QStringList& t : tables)
        exec(kInventories, QStringLiteral("DELETE FROM ") + t.value(0));
}

void failedLogins_data() {
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "127.0.0.1"
                                    << ""
                                    << "Wr0ng;pass}word";
    QTest::newRow("wrong user") << "127.0.0.1"
                                << "nobody_here"
                                << "";
    QTest::newRow("no server there") << "127.0.0.2"
                                     << ""
                                     << "";
    QTest::newRow("keyword smuggled in the instance") << "127.0.0.1;database=postgres"
                                                      << ""
                                                      << "";
}

} // namespace sqltest
