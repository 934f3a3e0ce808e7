#include "ui/EventTurn.h"

#include <utility>

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace ui {

namespace {

struct TurnState {
    int depth = 0;
    QList<QPointer<QObject>> waiting;
    // For a close taken inside a dialog's own loop (no turn of ours): looked at again until
    // that loop has returned.
    QTimer* retry = nullptr;
};

TurnState& turnState() {
    static TurnState s;
    return s;
}

// Deleted through the event loop, the deletion runs only once control is back in a loop below
// the handlers now on the stack.
bool unwound() {
    return turnState().depth == 0 && QThread::currentThread()->loopLevel() <= 1;
}

void release() {
    TurnState& s = turnState();
    if (!unwound()) return;
    if (s.retry) s.retry->stop();
    const QList<QPointer<QObject>> waiting = std::exchange(s.waiting, {});
    for (const QPointer<QObject>& object : waiting) {
        if (object) object->deleteLater();
    }
}

void retryLater() {
    TurnState& s = turnState();
    if (!s.retry) {
        s.retry = new QTimer(QCoreApplication::instance());
        s.retry->setInterval(20);
        QObject::connect(s.retry, &QTimer::timeout, s.retry, release);
    }
    if (!s.retry->isActive()) s.retry->start();
}

} // namespace

EventTurn::EventTurn() {
    ++turnState().depth;
}

EventTurn::~EventTurn() {
    TurnState& s = turnState();
    if (--s.depth == 0 && !s.waiting.isEmpty()) {
        if (unwound())
            release();
        else
            retryLater();
    }
}

void EventTurn::turn(QEventLoop::ProcessEventsFlags flags) {
    const EventTurn scope;
    QCoreApplication::processEvents(flags);
}

bool EventTurn::under() {
    return turnState().depth > 0;
}

void deleteWhenUnwound(QObject* object) {
    if (!object) return;
    if (unwound()) {
        object->deleteLater();
        return;
    }
    TurnState& s = turnState();
    s.waiting.append(object);
    if (s.depth == 0 && QCoreApplication::instance()) retryLater();
}

} // namespace ui
