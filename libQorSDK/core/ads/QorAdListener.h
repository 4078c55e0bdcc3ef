#pragma once
// What the game hears about interstitial ads. The facade reports QOR_AD_SHOW_RESULT_NOT_SHOWN
// with a null channel when no ad could be shown.

#include "libQorSDK/core/internal/QorSDKTypes.h"

class QorAdListener {
public:
    virtual ~QorAdListener() = default;
    virtual void OnAdFinished(const char* channel, int placement, QOR_AD_SHOW_RESULTS result) = 0;
    virtual bool CanShowAdImmediately() = 0;
};
