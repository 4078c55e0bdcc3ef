/*
 * Handles requests while the starter pack is in effect. After the ignored sources and the
 * level-failed dialog, a request either opens the pack, ends it, or changes nothing.
 */
#include "KQSpecialOfferStateStarterPack.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateStarterPack::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores("KQSpecialOfferStateStarterPack",
                  {KQSpecialOfferManager::FROM_DEFAULT_PLACE,
                   KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
                   KQSpecialOfferManager::FROM_PURCHASE_FAILED})) {
        return;
    }
    if (m.continuesFailLayer()) {
        return;
    }
    if (m.isRequestFromOutOfMoveLayerPurchase() || m.isRequestFromWorldMapClick()) {
        // Opening does not compare the time, so the pack can be shown until a scheduler request
        // ends it.
        m.showStarterPack();
    } else if (m.isRequestFromPurchaseSuccess() ||
               (m.isRequestFromWorldMapScheduler() &&
                int64_t{KQSpecialOfferManagerImpl::now()} - data.GetStarterPackEffectiveTime() >=
                    KQSpecialOfferManagerImpl::getStarterPackDurationTime())) {
        // A purchase ends the pack at once, while expiry is noticed only on a map scheduler
        // request. The flag and time are cleared before `updateState`, which must not find the
        // pack still in effect.
        m.screens().HideStarterPackIcon();
        data.SetStarterPackEffective(false);
        data.SetStarterPackEffectiveTime(0);
        m.updateState();
    }
}
