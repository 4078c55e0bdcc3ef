#pragma once
// Rewarded videos through the app's own Supersonic class.

#include <string>

#include "libQorSDK/core/ads/QorRewardedVideoImplementor.h"

class QorRewardedVideoSupersonicImplementor : public QorRewardedVideoImplementor {
public:
    static const std::string m_className;

    bool isRewardedVideoReady() override;
    void showRewardedVideo() override;
};
