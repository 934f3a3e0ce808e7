#pragma once

#include <QEventLoop>
#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// What a run that holds the console's input lets through while it turns the event loop: an
// application event filter that drops user input (mouse, keys, wheel, touch, tablet, shortcuts,
// context menus) but not close requests: the window manager's close of any window, the close
// button of an MDI window's title bar, and the running window's own Close button. Dropped, not
// kept for later: a click held a minute could land on a window that has moved since.
class InputHold final : public QObject {
    Q_OBJECT
public:
    // `isRunningClose`: whether a widget is the Close button of a window that runs.
    explicit InputHold(std::function<bool(const QWidget*)> isRunningClose);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // One turn of the event loop with the input held. A dialog that an event of this turn
    // opens runs its own loop and takes input as usual.
    void pump(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool passes(QObject* receiver, QEvent* event);

    std::function<bool(const QWidget*)> m_isRunningClose;
    int m_level = -1;           // the loop level of the turn going on; -1 between turns
    bool m_pressPassed = false; // a press was let through: its moves and release go with it
};

} // namespace ui
