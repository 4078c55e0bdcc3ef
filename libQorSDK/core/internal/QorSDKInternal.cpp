/*
 * Carries ad results and questions from the platform side to the game's listeners, which it looks
 * up through the facade on each call, so a listener set later is found without registering again.
 * A missing listener gives a default answer, not an error.
 */
#include "QorSDKInternal.h"

#include "QorSDKUtil.h"
#include "QorSDKUtilListener.h"
#include "libQorSDK/core/ads/QorAdListener.h"

// The reference bound here outlives QorSDKUtil::ResetForTests, which renews the facade in place.
QorSDKInternal* QorSDKInternal::getInstance() {
    static QorSDKInternal* const instance = new QorSDKInternal(*QorSDKUtil::getInstance());
    return instance;
}

QorSDKInternal::QorSDKInternal(QorSDKUtil& facade) : m_kFacade(facade) {}

void QorSDKInternal::Notify_OnAdFinished(const char* channel, int placement,
                                         QOR_AD_SHOW_RESULTS result) {
    if (QorAdListener* listener = m_kFacade.GetAdListener()) {
        listener->OnAdFinished(channel, placement, result);
    }
}

bool QorSDKInternal::CanShowAdImmediately() {
    QorAdListener* listener = m_kFacade.GetAdListener();
    return listener ? listener->CanShowAdImmediately() : true;
}

QorPaymentChannelInfo* QorSDKInternal::GetPaymentChannelInfoByChannel(QorPaymentChannelTypes type) {
    QorSDKUtilListener* listener = m_kFacade.GetListener();
    return listener ? listener->GetPaymentChannelInfo(type) : nullptr;
}

QorAdController* QorSDKInternal::GetAdController() {
    return m_kFacade.GetAdController();
}

QorSDKUtilListener* QorSDKInternal::GetListener() {
    return m_kFacade.GetListener();
}
