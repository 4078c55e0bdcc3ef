/*
 * Steps through three states, then returns a record that generates new objects.
 */
#include "KQObjectMole.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

KQObjectMole::KQObjectMole() : KQObjectSpecial(KQOBJECT_TYPE_MOLE) {}

// Three hits: 0 -> 1 -> 2, the third leaves a hole and a new mole elsewhere.
std::shared_ptr<KQObjectStateChange> KQObjectMole::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
            return ChangeStateTo(1);
        case 1:
            return ChangeStateTo(2);
        case 2:
            // Finished with the state kept at 2: performing it erases this mole first, then
            // generates the hole and, if a replaceable object is found, the next mole.
            return std::make_shared<KQObjectStateDigADiamond>(
                shared_from_this(), 2, 2, true, KQOBJECT_TYPE_HOLE, KQOBJECT_TYPE_MOLE);
        default:
            AbortOnInvalidState("Invalid state!");
    }
}

bool KQObjectMole::HasNextState() const {
    return true;
}

int32_t KQObjectMole::GetStateCount() const {
    return 3;
}
