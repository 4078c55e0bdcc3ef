/*
 * Answers within the call itself, on the caller's thread, so the listener is entered before
 * RequestProducts or BuyProduct returns. Without a listener nothing is reported. Init ignores its
 * database, so null will do.
 */
#include "NullQorIapHandlerV1.h"

#include "QorIAPListenerV1.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace qorsdk {

bool NullQorIapHandlerV1::Init(QorDBHandler*) {
    return true;
}

void NullQorIapHandlerV1::RequestProducts(const std::vector<std::string>&) {
    if (QorIAPListenerV1* listener = GetListener()) {
        listener->onReceivedProducts({});
    }
}

void NullQorIapHandlerV1::BuyProduct(const std::string& sku) {
    QorLog(2,
           "This is NullQorIapHandlerV1::BuyProduct. You should define _QOR_IAP_ENABLED_ in the "
           "product environment");
    if (QorIAPListenerV1* listener = GetListener()) {
        listener->onIAPFailed(sku);
    }
}

}  // namespace qorsdk
