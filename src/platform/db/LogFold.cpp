#include "platform/db/LogFold.h"

#include "platform/db/LocalDatabase.h"
#include "platform/files/PlatformError.h"

#include <QDeadlineTimer>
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
            base.foldLog(&why);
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
