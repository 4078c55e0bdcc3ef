/*
 * Handles requests before special offers have been unlocked. The starter pack and the exclusive
 * offer get the first chance, each for its own request sources; if neither takes the request, the
 * player's level decides whether the state moves on to ready.
 */
#include "KQSpecialOfferStateNotReady.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateNotReady::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores(
            "KQSpecialOfferStateNotReady",
            {KQSpecialOfferManager::FROM_DEFAULT_PLACE, KQSpecialOfferManager::FROM_WORLD_MAP_CLICK,
             KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
             KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED,
             KQSpecialOfferManager::FROM_PURCHASE_FAILED})) {
        return;
    }
    const bool failLayer = m.isRequestFromFailLayerClose() || m.isRequestFromFailLayerRetry();
    if ((failLayer || m.isRequestFromOutOfMoveLayerPurchase()) && m.tryStarterPack()) {
        return;
    }
    if (m.isRequestFromWorldMapEnter() && m.tryExclusiveOffer()) {
        return;
    }
    // A starter pack already in effect holds the state here for a user who has not paid, even at a
    // sufficient level.
    if (!data.isPaid() && data.IsStarterPackEffective()) {
        m.screens().ShowStarterPackIcon();
        return;
    }
    if (data.GetCurrentLevel() >= KQSpecialOfferManagerImpl::getMinLevelIdToStartSpecialOffer()) {
        m.setStateBeReady();
        // The level-failed dialog still waits for an answer, so the request is made again after
        // the state change.
        if (failLayer) {
            m.request();
        }
    } else {
        // The result is not needed, as nothing follows; the call lets a waiting level-failed
        // dialog go on.
        m.continuesFailLayer();
    }
}
