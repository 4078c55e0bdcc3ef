/*
 * Ends the wait after an offer that was not bought, unless `coolDownTakesRequest` has already
 * dealt with the request.
 */
#include "KQSpecialOfferStateNotPurchaseCoolDown.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateNotPurchaseCoolDown::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.coolDownTakesRequest("KQSpecialOfferStateNotPurchaseCoolDown")) {
        return;
    }
    // Both spans count from the offer's start: with 100 for the icon and 50 for the wait, 149
    // elapsed stays here and 150 moves on.
    if (int64_t{KQSpecialOfferManagerImpl::now()} - data.GetSpecialOfferStartTime() >=
        KQSpecialOfferManagerImpl::getDisplayIconTime() +
            KQSpecialOfferManagerImpl::getNotPurchaseCoolDownTime()) {
        data.SetSpecialOfferStartTime(0);
        m.setStateBeReady();
    }
}
