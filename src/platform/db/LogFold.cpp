#include "platform/db/LogFold.h"

#include "platform/db/LocalDatabase.h"
#include "platform/files/PlatformError.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <memory>

namespace db::LogFold {

namespace {
constexpr int kTurnStepMs = 5;
} // namespace

bool fold(const QString& path, const std::function<void()>& turn, QString* failure) {
    QString why;
    // The connection is made, used and closed in the worker: a Qt SQL connection belongs to the
    // thread that opened it.
    const std::unique_ptr<QThread> worker(QThread::create([&path, &why] {
        try {
            LocalDatabase base;
            base.open(path);
            QSqlQuery q(base.database());
            // One row: busy (1 when a reader or writer kept the log from being emptied), the
            // log's frames, the frames copied.
            if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
                why = q.lastError().text();
            else if (q.next() && q.value(0).toInt() != 0)
                why = QStringLiteral("database is locked");
        } catch (const PlatformError& e) {
            why = e.description();
        }
    }));
    worker->start();
    while (!worker->wait(QDeadlineTimer(kTurnStepMs))) {
        if (turn) turn();
    }
    if (failure) *failure = why;
    return why.isEmpty();
}

} // namespace db::LogFold
