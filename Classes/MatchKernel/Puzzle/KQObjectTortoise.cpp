#include "KQObjectTortoise.h"

#include "Classes/MatchKernel/Puzzle/KQObjectState.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"

namespace {

constexpr KQOBJECT_TYPE kEggType = 8;
constexpr KQOBJECT_TYPE kHalfEggType = 9;
constexpr long kHalfEggPercent = 25;

}  // namespace

KQObjectTortoise::KQObjectTortoise() : KQObjectSpecial(13) {}

// Every hit lays an egg, a half-hatched one in a quarter of the hits; the state stays 0.
std::shared_ptr<KQObjectStateChange> KQObjectTortoise::ChangeStateToNext() {
    const KQOBJECT_TYPE egg = KQRandomNext() % 100 < kHalfEggPercent ? kHalfEggType : kEggType;
    return std::make_shared<KQObjectStateBornInPlace>(shared_from_this(), 0, 0, false, egg);
}

bool KQObjectTortoise::HasNextState() const {
    return true;
}
