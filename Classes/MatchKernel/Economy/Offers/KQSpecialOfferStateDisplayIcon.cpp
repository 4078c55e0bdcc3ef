/*
 * Handles requests while an offer's icon is on the world map: a click reopens an offer, and the
 * periodic request ends the icon's day. A map entry changes nothing.
 */
#include "KQSpecialOfferStateDisplayIcon.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQSpecialOfferStateDisplayIcon::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores("KQSpecialOfferStateDisplayIcon",
                  {KQSpecialOfferManager::FROM_DEFAULT_PLACE,
                   KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE,
                   KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED,
                   KQSpecialOfferManager::FROM_PURCHASE_FAILED,
                   KQSpecialOfferManager::FROM_OUT_OF_MOVE_LAYER_PURCHASE})) {
        return;
    }
    if (m.continuesFailLayer()) {
        return;
    }
    if (m.isRequestFromWorldMapClick()) {
        // An unpaid player with a starter pack in effect gets that pack instead, or nothing if it
        // cannot be triggered. Reopening leaves the start time alone, so clicks do not prolong the
        // icon.
        if (data.isPaid() || !data.IsStarterPackEffective()) {
            m.showSpecialOffer();
        } else if (data.CanTriggerStarterPack()) {
            m.showStarterPack();
        }
    } else if (m.isRequestFromWorldMapScheduler() &&
               int64_t{KQSpecialOfferManagerImpl::now()} - data.GetSpecialOfferStartTime() >=
                   KQSpecialOfferManagerImpl::getDisplayIconTime()) {
        // Reached from exactly 86400 seconds on, the same limit as in initialStateOf.
        m.screens().HideSpecialOfferIcon();
        m.setStateNotPurchaseCoolDown();
    }
}
