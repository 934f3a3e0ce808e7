/*
 * Drives the private PostgreSQL server through the build's script and runs single statements
 * against it. start runs the script's start step and then calls attach, which reads KEY=VALUE
 * lines from dir/env into a process-wide table. user(), password() and the exported ODBCSYSINI and
 * PGPORT variables draw on that table, so attach must come before scalar or execute. Each scalar
 * or execute call opens its own connection to 127.0.0.1.
 */
#include "SqlBench.h"

#include "platform/db/SqlServer.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>

namespace sqlbench {

namespace {

QHash<QString, QString>& settings() {
    static QHash<QString, QString> values;
    return values;
}

} // namespace

bool start(const QString& dir) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(VASTELIN_PGSERVER_SCRIPT), {QStringLiteral("start"), dir});
    // The script gets up to 120 seconds, and only exit code 0 counts as started.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return false;
    return attach(dir, false);
}

bool attach(const QString& dir, bool pooled) {
    QFile env(dir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly)) return false;
    while (!env.atEnd()) {
        const QString line = QString::fromUtf8(env.readLine()).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // Requiring eq > 0 skips lines with no '=' or an empty key. The value is everything after
        // the first '=', and a repeated key keeps its last value.
        if (eq > 0) settings().insert(line.left(eq), line.mid(eq + 1));
    }
    // In pooled mode the ODBCSYSINI_POOLED value is exported under the ODBCSYSINI name.
    const QString ini = pooled ? QStringLiteral("ODBCSYSINI_POOLED") : QStringLiteral("ODBCSYSINI");
    qputenv("ODBCSYSINI", settings().value(ini).toLocal8Bit());
    qputenv("PGPORT", settings().value(QStringLiteral("PGPORT")).toLocal8Bit());
    return true;
}

void stop(const QString& dir) {
    QProcess::execute(QStringLiteral(VASTELIN_PGSERVER_SCRIPT), {QStringLiteral("stop"), dir});
}

QString user() {
    return settings().value(QStringLiteral("SQL_USER"));
}

QString password() {
    return settings().value(QStringLiteral("SQL_PASSWORD"));
}

qint64 scalar(const QString& database, const QString& sql) {
    db::SqlServerConnection c;
    if (!c.open(QStringLiteral("127.0.0.1"), user(), password(), database)) return -1;
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    // Returns -1 when the connection or the query fails, or when no row comes back.
    return c.exec(q, sql) && q.next() ? q.value(0).toLongLong() : -1;
}

void execute(const QString& database, const QString& sql) {
    db::SqlServerConnection c;
    if (!c.open(QStringLiteral("127.0.0.1"), user(), password(), database)) return;
    QSqlQuery q(c.database());
    // The result is not returned, so callers check the effect with scalar.
    c.exec(q, sql);
}

} // namespace sqlbench
