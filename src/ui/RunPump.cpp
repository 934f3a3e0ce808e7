#include "ui/RunPump.h"

#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QList>

#include "ui/EventTurn.h"
#include "ui/Form.h"
#include "ui/Forms.h"
#include "ui/InputHold.h"

namespace ui {

namespace {
struct PumpState {
    int depth = 0;
    int budgetMs = RunPump::kDefaultBudgetMs;
    QElapsedTimer sinceTurn;
    QList<QPointer<Form>> heldCloses;
    // The windows of the runs that hold input, innermost last, and their hold.
    QList<QPointer<Form>> holdingOwners;
    std::unique_ptr<InputHold> hold;
};

PumpState& pumpState() {
    static PumpState s;
    return s;
}

bool isRunningClose(const QWidget* widget) {
    for (const QPointer<Form>& owner : pumpState().holdingOwners) {
        if (owner && owner->isLoaded() && owner->closeButton() == widget && widget->isEnabled())
            return true;
    }
    return false;
}
} // namespace

RunPump::RunPump(Form* owner, Input input) : m_owner(owner), m_input(input) {
    PumpState& s = pumpState();
    if (s.depth++ == 0) s.sinceTurn.start();
    if (m_input == Input::Held) {
        if (!s.hold) s.hold = std::make_unique<InputHold>(isRunningClose);
        s.holdingOwners.append(m_owner);
    }
}

RunPump::~RunPump() {
    PumpState& s = pumpState();
    if (m_input == Input::Held) {
        // Input given since the last turn goes the way of the rest, not to the windows once
        // the run is over; the window system's events only, so that no timer of the program
        // runs in the run's last breath.
        if (s.holdingOwners.size() == 1)
            s.hold->pump(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        s.holdingOwners.removeLast();
        if (s.holdingOwners.isEmpty()) s.hold.reset();
    }
    if (--s.depth > 0) return;
    // The held closes run now, in the order they were asked; one may unload others.
    const QList<QPointer<Form>> held = std::exchange(s.heldCloses, {});
    for (const QPointer<Form>& form : held) {
        if (form && form->isLoaded()) form->closeForm();
    }
}

bool RunPump::tick() {
    PumpState& s = pumpState();
    if (!s.sinceTurn.isValid() || s.sinceTurn.elapsed() >= s.budgetMs) {
        if (m_input == Input::Held && s.hold)
            s.hold->pump();
        else
            ui::EventTurn::turn();
        s.sinceTurn.start();
    }
    return !closeRequested();
}

bool RunPump::closeRequested() const {
    if (!m_owner || !m_owner->isLoaded()) return true;
    // The program quitting (its main window asked to close) ends every run as its own close.
    return closeHeld(m_owner);
}

bool RunPump::closeHeld(const Form* form) {
    Form* main = Forms::mainForm();
    for (const QPointer<Form>& held : pumpState().heldCloses) {
        if (held && (held == form || held == main)) return true;
    }
    return false;
}

bool RunPump::running() {
    return pumpState().depth > 0;
}

bool RunPump::holdClose(Form* form) {
    PumpState& s = pumpState();
    if (s.depth == 0) return false;
    if (!s.heldCloses.contains(form)) s.heldCloses.append(form);
    return true;
}

void RunPump::setBudgetMs(int ms) {
    pumpState().budgetMs = ms;
}

int RunPump::budgetMs() {
    return pumpState().budgetMs;
}

} // namespace ui
