/*
 * Settles what happens after an offer dialog. Requests from the map are dropped, and those from
 * the level-failed dialog are either taken by the starter pack or sent on. Otherwise the dialog
 * that led here is resumed, both icons are hidden, and the result decides the next state: a
 * purchase closes the offer that was bought, anything else puts the matching icon and state back.
 */
#include "KQSpecialOfferStatePurchase.h"

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQSpecialOfferStatePurchase::handle() {
    KQSpecialOfferManagerImpl& m = m_kManager;
    KQUserData& data = m.userData();
    if (m.ignores("KQSpecialOfferStatePurchase", {KQSpecialOfferManager::FROM_DEFAULT_PLACE})) {
        return;
    }
    if (m.isRequestFromWorldMapClick()) {
        QorLog(
            "NOTE: KQSpecialOfferStatePurchase::handle: the request's from the world map "
            "click.");
        return;
    }
    // Timer and map-entry requests change nothing here, so the icons and the state stay as they
    // are until the dialog's result arrives.
    if (m.isRequestFromWorldMapScheduler() || m.isRequestFromWorldMapEnter()) {
        return;
    }
    // The source is tested first, so a dialog close or a purchase result never triggers
    // `tryStarterPack`. When the pack takes the request, the close or retry is not continued from
    // here.
    if (m.isRequestFromAnyOf({KQSpecialOfferManager::FROM_FAIL_LAYER_CLOSE,
                              KQSpecialOfferManager::FROM_FAIL_LAYER_RETRY,
                              KQSpecialOfferManager::FROM_OUT_OF_MOVE_LAYER_PURCHASE}) &&
        m.tryStarterPack()) {
        return;
    }
    if (m.isRequestFromFailLayerClose()) {
        QorLog(
            "NOTE: KQSpecialOfferStatePurchase::handle: the request's from the fail layer "
            "close.");
        m.continueClose();
        return;
    }
    if (m.isRequestFromFailLayerRetry()) {
        QorLog(
            "NOTE: KQSpecialOfferStatePurchase::handle: the request's from the fail layer "
            "retry.");
        m.continueRetry();
        return;
    }
    // The dialog closed, or its purchase ended: the level-failed dialog that opened it goes on.
    if (!m.isRequestFromOutOfMoveLayerPurchasePreviously()) {
        if (m.isRequestFromFailLayerClosePreviously()) {
            m.continueClose();
        } else if (m.isRequestFromFailLayerRetryPreviously()) {
            m.continueRetry();
        } else if (!m.isRequestFromWorldMapClickPreviously() &&
                   !m.isRequestFromWorldMapEnterPreviously() &&
                   !m.isRequestFromDefaultPlacePreviously()) {
            // An unexpected earlier source is only logged; the icons and the state are still
            // settled below.
            QorLog(2, "KQSpecialOfferStatePurchase::handle: incorrect previous fromWhere.");
        }
    }
    // Both icons go first because the offer on show may change; the paths below bring back at most
    // one directly.
    m.screens().HideSpecialOfferIcon();
    m.screens().HideStarterPackIcon();
    if (m.isRequestFromPurchaseSuccess()) {
        // The flags tell which offer was bought, tested in the order starter pack, exclusive,
        // special. Each offer's fields are cleared before `updateState`, so that a bought offer
        // does not count as still in effect.
        if (data.IsStarterPackEffective()) {
            data.SetStarterPackEffective(false);
            data.SetStarterPackEffectiveTime(0);
            m.updateState();
        } else if (data.IsExclusiveOfferEffective()) {
            data.SetExclusiveOfferNotReady();
            data.SetExclusiveOfferEffectiveTime(0);
            m.updateState();
        } else {
            // The purchase time must be stored along with the state change, since the cool-down
            // state measures its wait from it.
            data.SetSpecialOfferPurchaseTime(KQSpecialOfferManagerImpl::now());
            m.setStatePurchaseCoolDown();
        }
        return;
    }
    // Reached without a purchase: no offer field is changed, so the offer's time keeps running
    // from its original start.
    if (data.IsStarterPackEffective()) {
        m.screens().ShowStarterPackIcon();
        m.setStateStarterPack();
        return;
    }
    m.screens().ShowSpecialOfferIcon();
    // The exclusive offer shares the special offer's icon, so only the state differs between the
    // two.
    if (data.IsExclusiveOfferEffective()) {
        m.setStateExclusiveOffer();
    } else {
        m.setStateDisplayIcon();
    }
}
