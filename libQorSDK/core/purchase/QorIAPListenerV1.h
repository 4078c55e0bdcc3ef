#pragma once
// What the game hears of its store purchases through the v1 purchase handler. The calls may
// come on the platform store's threads: an implementation only queues work for the main
// thread.

#include <string>

#include "libQorSDK/core/purchase/QorProductV1.h"

namespace qorsdk {

class QorIAPListenerV1 {
public:
    virtual ~QorIAPListenerV1() = default;

    virtual void onReceivedProducts(const ProductListV1& products) = 0;
    virtual void onIAPError(const std::string& sku) = 0;
    virtual void onIAPCancelled(const std::string& sku) = 0;
    virtual void onIAPSuccess(const std::string& orderId, const std::string& sku,
                              const std::string& text) = 0;
    // The purchase is complete on the device: the product is granted now.
    virtual void onIAPLocalFinished(const std::string& orderId, const std::string& sku) = 0;
    virtual void onIAPFailed(const std::string& text) = 0;
    // A store transaction starts or ends (the game shows a waiting overlay meanwhile).
    virtual void onIAPTransactionRaiseOn() = 0;
    virtual void onIAPTransactionRaiseOff() = 0;
};

}  // namespace qorsdk
