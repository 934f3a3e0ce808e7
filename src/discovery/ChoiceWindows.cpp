#include "discovery/ChoiceWindows.h"

namespace discovery {

namespace {

const ChoiceWindowRow& rowOf(const char* window) {
    const ChoiceWindowRow* row = findChoiceWindow(QString::fromLatin1(window));
    Q_ASSERT(row);
    return row ? *row : choiceWindows().front();
}

} // namespace

FullInvUser_Choice::FullInvUser_Choice() : DiscoveryChoice(rowOf("FullInvUser_Choice")) {}
FullInvDisk_Choice::FullInvDisk_Choice() : DiscoveryChoice(rowOf("FullInvDisk_Choice")) {}
FullInvHardware_Choice::FullInvHardware_Choice()
    : DiscoveryChoice(rowOf("FullInvHardware_Choice")) {}
FullInvSoft_Choice::FullInvSoft_Choice() : DiscoveryChoice(rowOf("FullInvSoft_Choice")) {}
FullInvSchedJob_Choice::FullInvSchedJob_Choice()
    : DiscoveryChoice(rowOf("FullInvSchedJob_Choice")) {}
FullInvOS_Choice::FullInvOS_Choice() : DiscoveryChoice(rowOf("FullInvOS_Choice")) {}
FullInvSoftReg_Choice::FullInvSoftReg_Choice() : DiscoveryChoice(rowOf("FullInvSoftReg_Choice")) {}
FullInvRSOP_Choice::FullInvRSOP_Choice() : DiscoveryChoice(rowOf("FullInvRSOP_Choice")) {}

} // namespace discovery
