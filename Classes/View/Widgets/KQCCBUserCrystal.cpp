#include "KQCCBUserCrystal.h"

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

KQCCBUserCrystal* KQCCBUserCrystal::create() {
    return initialised(new KQCCBUserCrystal());
}

KQCCBUserCrystal::KQCCBUserCrystal()
    : KQCCBUserCounter(
          "m_pUserCrystalLabel",
          [](const KQUserDataBase& userData) { return userData.GetCrystalCount(); },
          {KQ_GAME_EVENT_USERDATA_CRYSTAL_INCREASED, KQ_GAME_EVENT_USERDATA_CRYSTAL_DECREASED}) {}
