/*
 * Stays put in shuffles and finishes on its second hit.
 */
#include "KQObjectClampBox.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

KQObjectClampBox::KQObjectClampBox() : KQObjectStashEffect(KQOBJECT_TYPE_CLAMP_BAG) {}

bool KQObjectClampBox::CanShuffle() const {
    return false;
}

std::shared_ptr<KQObjectStateChange> KQObjectClampBox::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
            return ChangeStateTo(1);
        case 1:
            // The record runs from 1 to 2, so performing it lists a state change as well as the
            // erasure.
            return ChangeStateTo(2, true);
        default:
            AbortOnInvalidState("Invalid state");
    }
}

bool KQObjectClampBox::HasNextState() const {
    return true;
}

int32_t KQObjectClampBox::GetStateCount() const {
    return 2;
}
