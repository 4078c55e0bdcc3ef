/*
 * Answers a hit with a finished record that also collects one new object.
 */
#include "KQObjectDiamondHole.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

KQObjectDiamondHole::KQObjectDiamondHole() : KQObjectSpecial(KQOBJECT_TYPE_HOLE) {}

// Every hit removes the hole and collects one diamond target.
std::shared_ptr<KQObjectStateChange> KQObjectDiamondHole::ChangeStateToNext() {
    // From and to are both 0, so no state change is listed; performing aborts on a count other
    // than 1.
    return std::make_shared<KQObjectStateCollectNew>(shared_from_this(), 0, 0, true,
                                                     KQOBJECT_TYPE_DIAMOND_TARGET, 1);
}

bool KQObjectDiamondHole::HasNextState() const {
    return true;
}
