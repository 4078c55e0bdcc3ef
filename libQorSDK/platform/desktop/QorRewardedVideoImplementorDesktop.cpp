// The desktop has no rewarded-video provider: no video is ever ready there.

#include "libQorSDK/core/ads/QorRewardedVideoImplementor.h"

std::unique_ptr<QorRewardedVideoImplementor> QorRewardedVideoImplementor::Create(
    const std::string&) {
    return nullptr;
}
