/*
 * Handles a request while an offer that was not bought cools down, and moves on to the ready state
 * once enough time has passed. Three earlier checks can each end the call first, so the time is
 * tested only when none of them does.
 */
#include "KQSpecialOfferStateNotPurchaseCoolDown.h"

#include "Classes/MatchKernel/Economy/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"

void KQSpecialOfferStateNotPurchaseCoolDown::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores(
            "KQSpecialOfferStateNotPurchaseCoolDown",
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
    // Both spans count from the offer's start: with 100 for the icon and 50 for the cool-down, the
    // wait ends at 150.
    if (int64_t{KQSpecialOfferManagerImpl::now()} - data.GetSpecialOfferStartTime() >=
        KQSpecialOfferManagerImpl::getDisplayIconTime() +
            KQSpecialOfferManagerImpl::getNotPurchaseCoolDownTime()) {
        data.SetSpecialOfferStartTime(0);
        m.setStateBeReady();
    }
}
