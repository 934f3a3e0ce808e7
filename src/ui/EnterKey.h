#pragma once

#include <QObject>

namespace ui {

// Enter (Return, or the keypad's Enter) presses the focused push button, as it does on
// Windows, in every window: one application event filter, installed with the first window.
// Qt presses a focused button on Enter by itself only in a dialog (auto-default) or when it is
// the window's default button; those keep Qt's press, so nothing is pressed twice. Check boxes
// and option buttons are not push buttons: Enter on them still goes to the window's default
// button. A key held down presses the button once, as Space does.
class EnterKey final : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the running application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterKey(QObject* parent) : QObject(parent) {}
};

} // namespace ui
