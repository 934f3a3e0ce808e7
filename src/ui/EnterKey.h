#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

class QKeyEvent;

namespace ui {

// Enter (Return, or the keypad's Enter) presses the focused push button, as it does on
// Windows, in every window: one application event filter, installed with the first window.
// Qt presses a focused button on Enter by itself only in a dialog (auto-default) or when it is
// the window's default button; those keep Qt's press, so nothing is pressed twice. Check boxes
// and option buttons are not push buttons: Enter on them still goes to the window's default
// button.
//
// A key held down presses once, Enter anywhere (a multi-line box keeps its repeated line
// breaks) and Space on a button. Qt marks a repeat only when the X server's repeat arrives
// whole (a release and a press of one time stamp, read together); many arrive in two reads
// and come unmarked. So the filter also keeps the server's own record of the keys held down,
// read from the events as they arrive, before a run's input hold can drop one: a press is a
// repeat when the key was down, or when it follows a release of the same time stamp.
class EnterKey final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs the filters on the running application, once.
    static void install();
    ~EnterKey() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterKey(QObject* parent);
    bool isRepeat(const QKeyEvent* key) const;

    class HeldKeys;
    std::unique_ptr<HeldKeys> m_held;
};

} // namespace ui
