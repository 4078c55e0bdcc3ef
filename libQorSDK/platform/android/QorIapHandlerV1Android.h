#pragma once
// The v1 purchase handler on the phone: product requests and purchases go to the SDK's Java
// bridge; the Java store answers through the payment entry points, which hand the results
// here and to the game's purchase listener on the store's thread (the listener only queues).
//
// One product request at a time: a request is in flight from the call that reached the Java
// side until any product answer (an empty one too). A request that reached no Java method
// leaves nothing in flight, so the next one may go.

#include <atomic>

#include "libQorSDK/core/purchase/QorIAPListenerV1.h"
#include "libQorSDK/core/purchase/QorIapHandlerV1.h"

namespace qorsdk {

class QorIapHandlerV1Android : public QorIapHandlerV1 {
public:
    // False (logged) without a database.
    bool Init(QorDBHandler* database) override;
    void RequestProducts(const std::vector<std::string>& skus) override;
    // When the purchase reaches no Java method the listener hears an error for the sku, so
    // that the game's transaction ends.
    void BuyProduct(const std::string& sku) override;

    // The store's answer to the request in flight (any thread).
    void SetProducts(const ProductListV1& products);
    bool CanRequestProducts() const;

private:
    std::atomic<bool> m_bRequestInFlight{false};
    QorDBHandler* m_pDatabase = nullptr;
};

}  // namespace qorsdk
