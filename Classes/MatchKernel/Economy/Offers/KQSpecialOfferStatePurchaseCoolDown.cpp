/*
 * Waits after a bought special offer, then moves to the next one or ends the series. Requests that
 * `coolDownTakesRequest` takes do not reach the time check.
 */
#include "KQSpecialOfferStatePurchaseCoolDown.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQSpecialOfferStatePurchaseCoolDown::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.coolDownTakesRequest("KQSpecialOfferStatePurchaseCoolDown")) {
        return;
    }
    // A missing purchase time is only logged; the check below then compares the whole of `now()`
    // with the cool-down.
    if (data.GetSpecialOfferPurchaseTime() == 0) {
        QorLog(2,
               "KQSpecialOfferStatePurchaseCoolDown::handle: incorrect special-offer purchase "
               "time.");
    }
    if (int64_t{KQSpecialOfferManagerImpl::now()} - data.GetSpecialOfferPurchaseTime() >=
        KQSpecialOfferManagerImpl::getPurchaseCoolDownTime()) {
        data.IncreaseSpecialOfferIndex();
        // The highest index is still offered: with a maximum of 3, going from 2 to 3 makes it
        // ready, and from 3 to 4 ends the series.
        if (data.GetSpecialOfferIndex() > KQSpecialOfferManagerImpl::getMaxSpecialOfferIndex()) {
            m.setStateEnd();
        } else {
            m.setStateBeReady();
        }
    }
}
