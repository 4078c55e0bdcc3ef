/*
 * Handles requests while the exclusive offer runs. Ignored sources, the level-failed dialog and
 * map entry are settled first, then an out-of-moves purchase may go to the starter pack and a map
 * click opens a dialog. Only a request that passes all of these reaches the expiry check, which
 * clears the offer.
 */
#include "KQSpecialOfferStateExclusiveOffer.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateExclusiveOffer::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores("KQSpecialOfferStateExclusiveOffer",
                  {KQSpecialOfferManager::FROM_DEFAULT_PLACE,
                   KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
                   KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED,
                   KQSpecialOfferManager::FROM_PURCHASE_FAILED})) {
        return;
    }
    if (m.continuesFailLayer()) {
        return;
    }
    if (m.isRequestFromWorldMapEnter()) {
        return;
    }
    if (m.isRequestFromOutOfMoveLayerPurchase() && m.tryStarterPack()) {
        return;
    }
    if (m.isRequestFromWorldMapClick()) {
        // With the starter pack in effect, a click shows that pack or nothing; it never opens the
        // special offer.
        if (!data.IsStarterPackEffective()) {
            m.showSpecialOffer();
        } else if (data.CanTriggerStarterPack()) {
            m.showStarterPack();
        }
        return;
    }
    // Widened to 64 bits before subtracting. The offer's fields are reset before `updateState`, so
    // the next state is not chosen from an expired offer.
    if (int64_t{KQSpecialOfferManagerImpl::now()} - data.GetExclusiveOfferEffectiveTime() >=
        KQSpecialOfferManagerImpl::getExclusiveOfferDurationTime()) {
        m.screens().HideSpecialOfferIcon();
        data.SetExclusiveOfferNotReady();
        data.SetExclusiveOfferEffectiveTime(0);
        m.updateState();
    }
}
