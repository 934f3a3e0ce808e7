/*
 * Builds each of the eight discovery-mode dialogs from its ChoiceTable row, found by the class's
 * window name. registerChoiceDialogs registers one factory per class with ui::Dialogs under the
 * name that ui::Forms gives the class, and each factory builds a new dialog under the parent it is
 * handed.
 */
#include "discovery/ChoiceWindows.h"

#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace discovery {

namespace {

// As in the browser windows, a missing name asserts in debug builds and otherwise falls back to
// the first row.
const ChoiceWindowRow& rowOf(const char* window) {
    const ChoiceWindowRow* row = findChoiceWindow(QString::fromLatin1(window));
    Q_ASSERT(row);
    return row ? *row : choiceWindows().front();
}

} // namespace

FullInvUser_Choice::FullInvUser_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvUser_Choice"), parent) {}
FullInvDisk_Choice::FullInvDisk_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvDisk_Choice"), parent) {}
FullInvHardware_Choice::FullInvHardware_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvHardware_Choice"), parent) {}
FullInvSoft_Choice::FullInvSoft_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvSoft_Choice"), parent) {}
FullInvSchedJob_Choice::FullInvSchedJob_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvSchedJob_Choice"), parent) {}
FullInvOS_Choice::FullInvOS_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvOS_Choice"), parent) {}
FullInvSoftReg_Choice::FullInvSoftReg_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvSoftReg_Choice"), parent) {}
FullInvRSOP_Choice::FullInvRSOP_Choice(QWidget* parent)
    : DiscoveryChoice(rowOf("FullInvRSOP_Choice"), parent) {}

namespace {
// The lambda creates a new T with the given parent and is keyed by ui::Forms::nameOf<T>().
template <class T> void add() {
    ui::Dialogs::registerDialog(ui::Forms::nameOf<T>(),
                                [](QWidget* parent) { return new T(parent); });
}
} // namespace

// Registers one factory per class, in the same order as the table.
void registerChoiceDialogs() {
    add<FullInvUser_Choice>();
    add<FullInvDisk_Choice>();
    add<FullInvHardware_Choice>();
    add<FullInvSoft_Choice>();
    add<FullInvSchedJob_Choice>();
    add<FullInvOS_Choice>();
    add<FullInvSoftReg_Choice>();
    add<FullInvRSOP_Choice>();
}

} // namespace discovery
