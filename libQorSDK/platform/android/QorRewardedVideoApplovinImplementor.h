#pragma once
// Rewarded videos through the AppLovin integration of the SDK's Java bridge.

#include "libQorSDK/core/ads/QorRewardedVideoImplementor.h"

class QorRewardedVideoApplovinImplementor : public QorRewardedVideoImplementor {
public:
    bool isRewardedVideoReady() override;
    void showRewardedVideo() override;
};
