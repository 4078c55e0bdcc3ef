/*
 * Decides which offer a request brings up when no indexed offer is running. The starter pack is
 * tried first, though only from the level-failed and out-of-moves dialogs, then the exclusive
 * offer, and last the indexed offer.
 */
#include "KQSpecialOfferStateBeReady.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateBeReady::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores(
            "KQSpecialOfferStateBeReady",
            {KQSpecialOfferManager::FROM_DEFAULT_PLACE, KQSpecialOfferManager::FROM_WORLD_MAP_CLICK,
             KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
             KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED,
             KQSpecialOfferManager::FROM_PURCHASE_FAILED})) {
        return;
    }
    // The periodic request never opens a dialog here; at most it brings back the starter pack's
    // icon.
    if (m.isRequestFromWorldMapScheduler()) {
        if (!data.isPaid() && data.IsStarterPackEffective()) {
            m.screens().ShowStarterPackIcon();
        }
        return;
    }
    if (m.isRequestFromAnyOf({KQSpecialOfferManager::FROM_FAIL_LAYER_CLOSE,
                              KQSpecialOfferManager::FROM_FAIL_LAYER_RETRY,
                              KQSpecialOfferManager::FROM_OUT_OF_MOVE_LAYER_PURCHASE}) &&
        m.tryStarterPack()) {
        return;
    }
    // The exclusive offer must be tried before the place is tested, as a map entry may start that
    // one but not the indexed offer.
    if (m.tryExclusiveOffer() || m.isRequestFromWorldMapEnter()) {
        return;
    }
    // Starts the day that the icon stays and the cool-down after it.
    data.SetSpecialOfferStartTime(KQSpecialOfferManagerImpl::now());
    m.showSpecialOffer();
}
