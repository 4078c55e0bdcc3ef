#include "KQObjectDiamondHole.h"

#include "Classes/MatchKernel/Puzzle/KQObjectState.h"

namespace {

constexpr KQOBJECT_TYPE kDiamondTargetType = 25;

}  // namespace

KQObjectDiamondHole::KQObjectDiamondHole() : KQObjectSpecial(23) {}

// Every hit removes the hole and collects one diamond target.
std::shared_ptr<KQObjectStateChange> KQObjectDiamondHole::ChangeStateToNext() {
    return std::make_shared<KQObjectStateCollectNew>(shared_from_this(), 0, 0, true,
                                                     kDiamondTargetType, 1);
}

bool KQObjectDiamondHole::HasNextState() const {
    return true;
}
