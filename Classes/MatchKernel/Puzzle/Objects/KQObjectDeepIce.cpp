/*
 * Takes two hits, the second of which finishes it.
 */
#include "KQObjectDeepIce.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

KQObjectDeepIce::KQObjectDeepIce() : KQObjectSpecial(KQOBJECT_TYPE_DEEP_ICE) {}

std::shared_ptr<KQObjectStateChange> KQObjectDeepIce::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
            return ChangeStateTo(1);
        case 1:
            // The state stays 1, so performing the record adds an erasure but no state change.
            return ChangeStateTo(1, true);
        default:
            AbortOnInvalidState("Invalid state!");
    }
}

bool KQObjectDeepIce::HasNextState() const {
    return true;
}

int32_t KQObjectDeepIce::GetStateCount() const {
    return 2;
}
