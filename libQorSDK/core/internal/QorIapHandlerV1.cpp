/*
 * Fetches the purchase listener through the SDK's util listener, answering null when there is no
 * util listener.
 */
#include "QorIapHandlerV1.h"

#include "QorSDKInternal.h"
#include "QorSDKUtilListener.h"

namespace qorsdk {

QorIAPListenerV1* QorIapHandlerV1::GetListener() {
    QorSDKUtilListener* listener = QorSDKInternal::getInstance()->GetListener();
    return listener ? listener->GetIAPListener() : nullptr;
}

}  // namespace qorsdk
