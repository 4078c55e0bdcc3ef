/*
 * Acts on a holiday push according to the state of the crystal store logic. While the event is not
 * running, takeEffect only asks for it and returns without a popup; once it runs, the popup goes
 * to the current scene.
 */
#include "KQPushNotificationHolidayEvent.h"

#include <memory>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "libQorSDK/core/internal/QorLog.h"

KQPushNotificationHolidayEvent::KQPushNotificationHolidayEvent(const std::string& /*data*/) {}

void KQPushNotificationHolidayEvent::takeEffect() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    if (!store) {
        QorLog(2, "KQPushNotificationHolidayEvent::takeEffect, no crystal store logic");
        return;
    }
    if (!store->IsInHolidayEvent()) {
        store->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_PN);
        return;
    }
    // The runtime is not null here, as a null one would have left the store null above. Without a
    // current scene nothing is shown.
    if (IGameScene* scene = runtime->GetCurrentScene()) {
        scene->tryPopup("MerryChristmas.ccbi");
    }
}
