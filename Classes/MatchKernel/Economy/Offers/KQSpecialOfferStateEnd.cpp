/*
 * Handles a request once the special offers have run out. Two manager checks come first: sources
 * listed for `ignores` end the handling, then a request that `continuesFailLayer` takes goes no
 * further. What is left ends in one scheduling call.
 */
#include "KQSpecialOfferStateEnd.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateEnd::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    if (m.ignores("KQSpecialOfferStateEnd", {KQSpecialOfferManager::FROM_DEFAULT_PLACE,
                                             KQSpecialOfferManager::FROM_WORLD_MAP_CLICK,
                                             KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
                                             KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED,
                                             KQSpecialOfferManager::FROM_PURCHASE_FAILED})) {
        return;
    }
    if (m.continuesFailLayer()) {
        return;
    }
    // The call is made with true only if the request came from entering the map and the exclusive
    // offer took it; any other source skips `tryExclusiveOffer` and passes false.
    m.screens().ScheduleRequestSpecialOffer(m.isRequestFromWorldMapEnter() &&
                                            m.tryExclusiveOffer());
}
