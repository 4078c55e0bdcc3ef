/*
 * Special object of type 24 whose next change is chosen by its current state, 0, 1 or 2;
 * HasNextState is true throughout.
 */
#include "KQObjectMole.h"

#include "Classes/MatchKernel/Puzzle/KQObjectState.h"

namespace {

constexpr KQOBJECT_TYPE kHoleType = 23;
constexpr KQOBJECT_TYPE kMoleType = 24;

}  // namespace

KQObjectMole::KQObjectMole() : KQObjectSpecial(24) {}

// Three hits: 0 -> 1 -> 2, the third leaves a hole and a new mole elsewhere.
std::shared_ptr<KQObjectStateChange> KQObjectMole::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
            return ChangeStateTo(1);
        case 1:
            return ChangeStateTo(2);
        case 2:
            // The state is 2 before and after this change; the two types tell it what to place.
            return std::make_shared<KQObjectStateDigADiamond>(shared_from_this(), 2, 2, true,
                                                              kHoleType, kMoleType);
        default:
            AbortOnInvalidState("Invalid state!");
    }
}

bool KQObjectMole::HasNextState() const {
    return true;
}
