/*
 * Handles a request during the cool-down after a purchase, then advances to the next offer or ends
 * the series. The elapsed time counts from the purchase and is tested only when none of the three
 * earlier checks has ended the call.
 */
#include "KQSpecialOfferStatePurchaseCoolDown.h"

#include "Classes/MatchKernel/Economy/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQSpecialOfferStatePurchaseCoolDown::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores(
            "KQSpecialOfferStatePurchaseCoolDown",
            {KQSpecialOfferManager::FROM_DEFAULT_PLACE, KQSpecialOfferManager::FROM_WORLD_MAP_CLICK,
             KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
             KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED,
             KQSpecialOfferManager::FROM_PURCHASE_FAILED,
             KQSpecialOfferManager::FROM_OUT_OF_MOVE_LAYER_PURCHASE})) {
        return;
    }
    if (m.continuesFailLayer()) {
        return;
    }
    if (m.isRequestFromWorldMapEnter() && m.tryExclusiveOffer()) {
        return;
    }
    // A zero time is logged without stopping the call; the elapsed time below is then the whole of
    // now().
    if (data.GetSpecialOfferPurchaseTime() == 0) {
        QorLog(2,
               "KQSpecialOfferStatePurchaseCoolDown::handle: incorrect special-offer purchase "
               "time.");
    }
    if (int64_t{KQSpecialOfferManagerImpl::now()} - data.GetSpecialOfferPurchaseTime() >=
        KQSpecialOfferManagerImpl::getPurchaseCoolDownTime()) {
        data.IncreaseSpecialOfferIndex();
        // Compared after the increase, and the maximum itself is still a valid index: with a
        // maximum of 4, going from 3 to 4 gives the ready state, from 4 to 5 the end.
        if (data.GetSpecialOfferIndex() > KQSpecialOfferManagerImpl::getMaxSpecialOfferIndex()) {
            m.setStateEnd();
        } else {
            m.setStateBeReady();
        }
    }
}
