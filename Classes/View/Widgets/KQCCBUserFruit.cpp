/*
 * Configures the shared counter for fruit with its label, count, event and store, leaving loading
 * and refreshing to KQCCBUserCounter.
 */
#include "KQCCBUserFruit.h"

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"

KQCCBUserFruit* KQCCBUserFruit::create() {
    return initialised(new KQCCBUserFruit());
}

// The base takes plain function pointers, so neither lambda may capture.
KQCCBUserFruit::KQCCBUserFruit()
    : KQCCBUserCounter(
          "m_pUserFruitLabel",
          [](const KQUserDataBase& userData) { return userData.GetFruitCount(); },
          {KQ_GAME_EVENT_USERDATA_FRUIT_CHANGED}, "onBuyFruit",
          [] { KQViewManagerImpl::GetInstance()->ShowBuyFruitLayer(); }) {}
