/*
 * Sets up the shared counter for crystals; loading, refreshing and the buy button are handled by
 * KQCCBUserCounter.
 */
#include "KQCCBUserCrystal.h"

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"

namespace {

// Where the crystal store was opened from: a counter.
constexpr int32_t kFromCounter = 1;

}  // namespace

KQCCBUserCrystal* KQCCBUserCrystal::create() {
    return initialised(new KQCCBUserCrystal());
}

// The lambdas capture nothing, which lets them convert to the plain function pointers the base
// takes. Gains and losses are separate events, so both are listed.
KQCCBUserCrystal::KQCCBUserCrystal()
    : KQCCBUserCounter(
          "m_pUserCrystalLabel",
          [](const KQUserDataBase& userData) { return userData.GetCrystalCount(); },
          {KQ_GAME_EVENT_USERDATA_CRYSTAL_INCREASED, KQ_GAME_EVENT_USERDATA_CRYSTAL_DECREASED},
          "onBuyCrystal",
          [] { KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(kFromCounter); }) {}
