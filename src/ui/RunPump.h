#pragma once

#include <QElapsedTimer>
#include <QPointer>

namespace ui {

class Form;

// A run that goes to its end without yielding to the user (an inventory over many computers, a
// scan, an import) still lets the console paint: the event loop turns at most once per budget,
// never per row, with user input dropped (InputHold), so no command interleaves with the run's
// steps. Close requests are not input: while any run is on, a close (the window manager's, an
// MDI window's title-bar close, a window's own Close button, quitting) is held and carried out
// when the outermost run ends; the running window sees it through tick() and stops after the
// item it is on.
class RunPump {
public:
    static constexpr int kDefaultBudgetMs = 50;

    // Held: the run drops the user's input while it turns the loop. Taken: the run's window
    // lets every event through as it goes (the installed-products run), and so do its turns.
    enum class Input { Held, Taken };

    explicit RunPump(Form* owner, Input input = Input::Held);
    ~RunPump();
    RunPump(const RunPump&) = delete;
    RunPump& operator=(const RunPump&) = delete;

    // Turns the event loop when the budget is spent. False once a close of the owner (or of
    // the main window: the program quitting) is held: the caller finishes its current item
    // and returns.
    bool tick();
    bool closeRequested() const;

    static bool running();
    // Whether a close of `form`, or of the main window (the program quitting), is held: a
    // window with its own pass (the scanner's sweep) stops it as its own close would.
    static bool closeHeld(const Form* form);
    // Called by a window asked to close during a run: true when the close is held.
    static bool holdClose(Form* form);
    // Tests and benchmarks drive the budget (0: a turn at every tick).
    static void setBudgetMs(int ms);
    static int budgetMs();

private:
    QPointer<Form> m_owner;
    Input m_input;
};

} // namespace ui
