#include "ui/RunPump.h"

#include <utility>

#include <QCoreApplication>
#include <QList>

#include "ui/Form.h"
#include "ui/Forms.h"

namespace ui {

namespace {
struct PumpState {
    int depth = 0;
    int budgetMs = RunPump::kDefaultBudgetMs;
    QElapsedTimer sinceTurn;
    QList<QPointer<Form>> heldCloses;
};

PumpState& pumpState() {
    static PumpState s;
    return s;
}
} // namespace

RunPump::RunPump(Form* owner) : m_owner(owner) {
    PumpState& s = pumpState();
    if (s.depth++ == 0) s.sinceTurn.start();
}

RunPump::~RunPump() {
    PumpState& s = pumpState();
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
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        s.sinceTurn.start();
    }
    return !closeRequested();
}

bool RunPump::closeRequested() const {
    if (!m_owner || !m_owner->isLoaded()) return true;
    // The program quitting (its main window asked to close) ends every run as its own close.
    const QList<QPointer<Form>>& held = pumpState().heldCloses;
    Form* main = Forms::mainForm();
    return held.contains(m_owner) || (main && held.contains(main));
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
