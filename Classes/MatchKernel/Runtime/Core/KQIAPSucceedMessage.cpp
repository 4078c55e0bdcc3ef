/*
 * Hands the order, product and receipt text to BuyMerchandisSucceed, and to BuyCrystalSucceed when
 * merchandise does not take the order. The steps borrow the members through this, so they must not
 * be kept beyond the HandleSucceededPurchase call.
 */
#include "KQIAPSucceedMessage.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"

KQIAPSucceedMessage::KQIAPSucceedMessage(std::string orderId, std::string productId,
                                         std::string text)
    : m_strOrderId(std::move(orderId)),
      m_strProductId(std::move(productId)),
      m_strText(std::move(text)) {}

void KQIAPSucceedMessage::Handle() {
    HandleSucceededPurchase(
        m_strOrderId, m_strProductId,
        [this](KQMerchandiseLogic& merchandise) {
            return merchandise.BuyMerchandisSucceed(m_strOrderId, m_strProductId, m_strText);
        },
        [this](KQCrystalStoreLogic& store, KQCrystalStoreLogic::OfferType offerType) {
            store.BuyCrystalSucceed(m_strOrderId, m_strProductId, m_strText, offerType);
        });
}
