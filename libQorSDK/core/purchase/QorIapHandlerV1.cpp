/*
 * Looks the purchase listener up afresh at each call, through the SDK's utility listener; either
 * may be missing.
 */
#include "QorIapHandlerV1.h"

#include "libQorSDK/core/internal/QorSDKInternal.h"
#include "libQorSDK/core/internal/QorSDKUtilListener.h"

namespace qorsdk {

QorIAPListenerV1* QorIapHandlerV1::GetListener() {
    QorSDKUtilListener* listener = QorSDKInternal::getInstance()->GetListener();
    return listener ? listener->GetIAPListener() : nullptr;
}

}  // namespace qorsdk
