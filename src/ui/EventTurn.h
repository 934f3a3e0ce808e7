#pragma once

#include <QEventLoop>

class QObject;

namespace ui {

// A turn of the event loop taken inside a handler (a run's pump, a lookup's wait, a modal
// window's loop). A window closed during one is unloaded at once, but deleted only once no turn
// is under way any more, and then through the event loop: its handlers that are still on the
// stack (the click that started the run) return first.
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

// Deletes `object` (an unloaded window or its frame) when no handler of it can be on the stack:
// at once through deleteLater when no turn is under way and no nested loop runs, otherwise when
// the outermost turn has returned.
void deleteWhenUnwound(QObject* object);

} // namespace ui
