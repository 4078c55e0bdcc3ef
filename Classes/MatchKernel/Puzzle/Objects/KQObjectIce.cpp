/*
 * Goes with a single hit and knows no state but 0.
 */
#include "KQObjectIce.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

KQObjectIce::KQObjectIce() : KQObjectSpecial(KQOBJECT_TYPE_ICE) {}

std::shared_ptr<KQObjectStateChange> KQObjectIce::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state!");
    }
    // From 0 to 0: only the erasure is listed.
    return ChangeStateTo(0, true);
}

bool KQObjectIce::HasNextState() const {
    return true;
}
