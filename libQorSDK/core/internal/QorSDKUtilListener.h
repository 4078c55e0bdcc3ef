#pragma once
// What the SDK asks of the game; the game's runtime implements it and hands it to
// QorSDKUtil::Init.

#include "QorSDKTypes.h"

class GameOptions;
class QorAdListener;

class QorSDKUtilListener {
public:
    virtual ~QorSDKUtilListener() = default;
    // A new options object, owned by the facade afterwards; may be null.
    virtual GameOptions* CreateGameOptions() = 0;
    virtual QorPaymentChannelInfo* GetPaymentChannelInfo(QorPaymentChannelTypes type) = 0;
    virtual qorsdk::QorIAPListenerV1* GetIAPListener() = 0;
    virtual QorAdListener* GetAdListener() = 0;
};
