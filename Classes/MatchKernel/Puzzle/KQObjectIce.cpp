/*
 * Special object of type 21 with 0 as its one valid state: each change leads to 0 again, and
 * another state aborts.
 */
#include "KQObjectIce.h"

#include "Classes/MatchKernel/Puzzle/KQObjectState.h"

KQObjectIce::KQObjectIce() : KQObjectSpecial(21) {}

std::shared_ptr<KQObjectStateChange> KQObjectIce::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state!");
    }
    return ChangeStateTo(0, true);
}

bool KQObjectIce::HasNextState() const {
    return true;
}
