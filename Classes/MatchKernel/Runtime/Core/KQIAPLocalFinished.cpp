/*
 * Gives HandleSucceededPurchase two steps: LocalBuyFinished runs only if LocalBuyMerchandisSucceed
 * answers false or there is no merchandise logic. Both lambdas capture this, which holds because
 * they are called before Handle returns.
 */
#include "KQIAPLocalFinished.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"

KQIAPLocalFinished::KQIAPLocalFinished(std::string orderId, std::string productId)
    : m_strOrderId(std::move(orderId)), m_strProductId(std::move(productId)) {}

void KQIAPLocalFinished::Handle() {
    HandleSucceededPurchase(
        m_strOrderId, m_strProductId,
        [this](KQMerchandiseLogic& merchandise) {
            return merchandise.LocalBuyMerchandisSucceed(m_strOrderId, m_strProductId);
        },
        [this](KQCrystalStoreLogic& store, KQCrystalStoreLogic::OfferType offerType) {
            store.LocalBuyFinished(m_strOrderId, m_strProductId, offerType);
        });
}
