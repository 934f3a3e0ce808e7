#pragma once

#include <QEventLoop>

class QObject;

namespace ui {

// A turn of the event loop taken inside a handler (a run's pump, a lookup's wait, a modal
// window's loop). A window closed during one is unloaded at once, but deleted only once control
// is back in the outermost event loop with no handler on the stack: not when a turn ends, as a
// handler that turned before may turn again (a focus-in that turns, sent between two turns of a
// click's handler).
class EventTurn {
public:
    EventTurn();
    ~EventTurn();
    EventTurn(const EventTurn&) = delete;
    EventTurn& operator=(const EventTurn&) = delete;

    // One turn: QCoreApplication::processEvents inside an EventTurn.
    static void turn(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    static bool under();
};

// Deletes `object` (an unloaded window or its frame) when no handler can be on the stack: when
// the outermost event loop (the program's, or a test's at level 1) next dispatches an event of
// its own, or when code that runs no event loop (startup, a test) flushes the deferred deletions.
// Never inside a turn, nor inside a nested loop (a dialog's).
void deleteWhenUnwound(QObject* object);

} // namespace ui
