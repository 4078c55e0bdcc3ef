#pragma once
// Rewarded videos through the Fyber integration of the SDK's Java bridge; a first video is
// requested when the provider is made.

#include "libQorSDK/core/ads/QorRewardedVideoImplementor.h"

class QorRewardedVideoFyberImplementor : public QorRewardedVideoImplementor {
public:
    QorRewardedVideoFyberImplementor();
    bool isRewardedVideoReady() override;
    void showRewardedVideo() override;
};
