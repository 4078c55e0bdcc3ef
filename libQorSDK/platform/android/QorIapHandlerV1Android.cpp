/*
 * Sends product requests and purchases to static Java methods and passes product answers to the
 * game's listener. RequestProducts raises an atomic flag that SetProducts lowers, perhaps on
 * another thread. Purchases do not touch the flag, so one may start while products are awaited.
 */
#include "QorIapHandlerV1Android.h"

#include "QorJniStaticCall.h"
#include "QorPlatformUtilAndroid.h"
#include "libQorSDK/core/internal/QorLog.h"

std::unique_ptr<qorsdk::QorIapHandlerV1> qorsdk::QorIapHandlerV1::CreateIapHandler() {
    return std::make_unique<QorIapHandlerV1Android>();
}

namespace qorsdk {

bool QorIapHandlerV1Android::Init(QorDBHandler* database) {
    if (!database) {
        QorLog(2, "Failed to initialize iap internal instance");
        return false;
    }
    // Only the pointer is kept and it is never deleted here, so the database belongs to the
    // caller.
    m_pDatabase = database;
    return true;
}

bool QorIapHandlerV1Android::CanRequestProducts() const {
    if (m_bRequestInFlight) {
        QorLog("%s, A product request has already been sent!", "CanRequestProducts");
        return false;
    }
    return true;
}

void QorIapHandlerV1Android::RequestProducts(const std::vector<std::string>& skus) {
    // A refused request is only logged; the listener gets no answer for it.
    if (!CanRequestProducts()) {
        return;
    }
    // Set before the call: the store may answer before the call returns.
    m_bRequestInFlight = true;
    QorJniStaticCall call(QorPlatformUtilAndroid::m_className.c_str(), "GetProductsInfoV1",
                          "([Ljava/lang/String;)V");
    if (!call.callVoid(call.texts(skus))) {
        // No answer will come to lower the flag, and left up it would block every later request.
        m_bRequestInFlight = false;
        QorLog(2, "%s, the request reached no store; a later one may go", "RequestProducts");
    }
}

void QorIapHandlerV1Android::BuyProduct(const std::string& sku) {
    QorLog("%s, BuyProduct %s", "BuyProduct", sku.c_str());
    QorLog("Buy Product with id %s", sku.c_str());
    QorJniStaticCall call(QorPlatformUtilAndroid::m_className.c_str(), "PurchaseV1",
                          "(Ljava/lang/String;)V");
    if (!call.callVoid(call.text(sku))) {
        if (QorIAPListenerV1* listener = GetListener()) {
            listener->onIAPError(sku);
        }
    }
}

void QorIapHandlerV1Android::SetProducts(const ProductListV1& products) {
    // Lowered before the listener is told, so that a new request made from within
    // onReceivedProducts is not refused.
    m_bRequestInFlight = false;
    if (QorIAPListenerV1* listener = GetListener()) {
        listener->onReceivedProducts(products);
    }
}

}  // namespace qorsdk
