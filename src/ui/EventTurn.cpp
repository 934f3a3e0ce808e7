#include "ui/EventTurn.h"

#include <utility>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>

namespace ui {

namespace {

// Posted for deletion, a probe is delivered only once the stack has unwound below the point it
// was posted from (Qt's rule for deferred deletions: the loop level plus the events under
// delivery), or by an explicit flush there. Its delivery looks whether the waiting objects may go.
class Probe final : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override;
};

struct TurnState {
    int depth = 0;
    QList<QPointer<QObject>> waiting;
    QPointer<Probe> probe;
    QPointer<QAbstractEventDispatcher> hooked;
};

TurnState& turnState() {
    static TurnState s;
    return s;
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

// Posts the deletion of `probe` and returns the level Qt gave it: the loop level plus the
// events under delivery here. Read at once, before any loop can take the event.
int postDeletion(Probe* probe) {
    auto* e = new QDeferredDeleteEvent;
    QCoreApplication::postEvent(probe, e);
    return e->loopLevel();
}

void arm() {
    TurnState& s = turnState();
    if (s.waiting.isEmpty() || s.probe || !QCoreApplication::instance()) return;
    s.probe = new Probe(QCoreApplication::instance());
    postDeletion(s.probe);
}

// Deleted here and now, not posted again: a flush of deferred deletions by code that runs no
// event loop does not deliver what is posted during it.
void release() {
    const QList<QPointer<QObject>> waiting = std::exchange(turnState().waiting, {});
    for (const QPointer<QObject>& object : waiting)
        delete object.data();
}

void look() {
    TurnState& s = turnState();
    if (s.waiting.isEmpty()) return;
    // Inside a turn, the turn's end looks again; inside a nested loop (a dialog's), the
    // outermost loop once it waits for events again.
    if (s.depth > 0 || loopLevel() > 1) return;
    // This delivery is one event: another one under way is a handler still on the stack. The
    // deletion posted to measure it looks again once that handler has returned.
    auto* next = new Probe(QCoreApplication::instance());
    if (postDeletion(next) > loopLevel() + 1) {
        s.probe = next;
        return;
    }
    delete next;
    release();
}

bool Probe::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete) {
        TurnState& s = turnState();
        if (s.probe == this) s.probe = nullptr;
        look();
    }
    return QObject::event(e);
}

// The outermost loop about to wait: no turn of ours and no nested loop is under way. A probe
// that a later turn passed over does not wake the loop, and one looked at inside a nested loop
// is gone: posted again from here, it is delivered before the loop sleeps.
void hookDispatcher() {
    TurnState& s = turnState();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || s.hooked == dispatcher) return;
    s.hooked = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
        TurnState& s = turnState();
        if (s.waiting.isEmpty() || s.depth > 0 || loopLevel() != 1) return;
        delete s.probe.data();
        arm();
    });
}

} // namespace

EventTurn::EventTurn() {
    ++turnState().depth;
}

EventTurn::~EventTurn() {
    --turnState().depth;
    // Posted from the turning handler's own level: looked at once that handler has returned.
    arm();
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
    if (!QCoreApplication::instance()) {
        object->deleteLater();
        return;
    }
    TurnState& s = turnState();
    if (!s.waiting.contains(object)) s.waiting.append(object);
    hookDispatcher();
    arm();
}

} // namespace ui
