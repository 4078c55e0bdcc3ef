#pragma once
// A game message that waits in the queue, across frames and logins, until a user is bound
// (the runtime's user-initialised flag); messages of this kind keep their arrival order.
// The purchase messages share its special-offer steps around a purchase result:
//
//   auto offerType = PreDealWithSpecialOffer(productId, true);
//   logic->BuyCrystalSucceed(orderId, productId, text, offerType);
//   PostDealWithSpecialOffer(true, offerType, productId);

#include <functional>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "libQorSDK/core/internal/IQorMessage.h"

class KQMerchandiseLogic;

class KQMessageUserShouldInited : public IQorMessage {
public:
    // False while there is no runtime or no bound user. Runs under the queue's lock.
    bool ReadyForHandle() override;

    // Which offer the purchase of the product bought: the weekend sale while it runs and its
    // product is being bought; else, while a special offer is being bought, the starter pack (in
    // effect and bought), else the exclusive offer (in effect), else the current special offer; a
    // plain entry when a product id is given that is not that offer's entry (or the entry is
    // unknown). A failed special-offer purchase ends the offer being bought and tells the
    // special-offer manager.
    static KQCrystalStoreLogic::OfferType PreDealWithSpecialOffer(const std::string& productId,
                                                                  bool succeeded);
    // After the purchase of the product was granted or refused: a bought weekend sale (its
    // product, while it is being bought) gets its reward; an offer purchase under way ends
    // with the outcome told to the special-offer manager. A failed or cancelled purchase also
    // ends the weekend sale being bought, so that a later purchase does not count as the sale.
    static void PostDealWithSpecialOffer(bool succeeded, KQCrystalStoreLogic::OfferType offerType,
                                         const std::string& productId);

protected:
    // A store purchase that succeeded: the merchandise step takes it when it answers true;
    // otherwise the crystal store step grants it as the offer being bought, between the two
    // special-offer steps. Without a runtime or a crystal store logic nothing is granted
    // (logged with the order id).
    static void HandleSucceededPurchase(
        const std::string& orderId, const std::string& productId,
        const std::function<bool(KQMerchandiseLogic&)>& merchandiseStep,
        const std::function<void(KQCrystalStoreLogic&, KQCrystalStoreLogic::OfferType)>& storeStep);
};
