#include "KQObjectTortoise.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

namespace {

constexpr long kHalfEggPercent = 25;

}  // namespace

KQObjectTortoise::KQObjectTortoise() : KQObjectSpecial(KQOBJECT_TYPE_TORTOISE) {}

// Every hit lays an egg, a half-hatched one in a quarter of the hits; the state stays 0.
std::shared_ptr<KQObjectStateChange> KQObjectTortoise::ChangeStateToNext() {
    const KQOBJECT_TYPE egg =
        KQRandomNext() % 100 < kHalfEggPercent ? KQOBJECT_TYPE_EGG_HALF : KQOBJECT_TYPE_EGG;
    return std::make_shared<KQObjectStateBornInPlace>(shared_from_this(), 0, 0, false, egg);
}

bool KQObjectTortoise::HasNextState() const {
    return true;
}
