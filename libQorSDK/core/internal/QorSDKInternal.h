#pragma once
// The Java side's way back into the game: its ad and payment callbacks ask the facade's
// listeners through this. No state of its own; getInstance() works over the facade's
// instance, tests may build one over their own facade.

#include "QorSDKTypes.h"

class QorAdController;
class QorSDKUtil;
class QorSDKUtilListener;

class QorSDKInternal {
public:
    static QorSDKInternal* getInstance();

    explicit QorSDKInternal(QorSDKUtil& facade);

    // The facade's ad listener hears it; nothing without a listener.
    void Notify_OnAdFinished(const char* channel, int placement, QOR_AD_SHOW_RESULTS result);
    // The ad listener's answer; true without a listener.
    bool CanShowAdImmediately();
    // The SDK listener's answer; null without a listener.
    QorPaymentChannelInfo* GetPaymentChannelInfoByChannel(QorPaymentChannelTypes type);
    QorAdController* GetAdController();
    QorSDKUtilListener* GetListener();

private:
    QorSDKUtil& m_kFacade;
};
