/*
 * Counts hits in its state and returns the matching record for each.
 */
#include "KQObjectFlower.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

KQObjectFlower::KQObjectFlower() : KQObjectSpecial(KQOBJECT_TYPE_FLOWER) {}

// Three hits: 0 -> 1 -> 2, the third removes it.
std::shared_ptr<KQObjectStateChange> KQObjectFlower::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
            return ChangeStateTo(1);
        case 1:
            return ChangeStateTo(2);
        case 2:
            // The state stays 2, the highest one, so performing this record lists the erasure
            // without a state change.
            return ChangeStateTo(2, true);
        default:
            AbortOnInvalidState("Invalid state!");
    }
}

bool KQObjectFlower::HasNextState() const {
    return true;
}

int32_t KQObjectFlower::GetStateCount() const {
    return 3;
}
