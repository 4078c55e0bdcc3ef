/*
 * Checks and shows videos through static methods of a separate Java class, not the SDK's bridge.
 * The names in the calls must match that class exactly, including the differing capitals.
 */
#include "QorRewardedVideoSupersonicImplementor.h"

#include "QorRewardedVideoJniCall.h"

const std::string QorRewardedVideoSupersonicImplementor::m_className =
    "com/quorvant/rewardedvideo/SupersonicRewardedVideo";

bool QorRewardedVideoSupersonicImplementor::isRewardedVideoReady() {
    return CallRewardedVideoReady(m_className, "Native_IsRewardedVideoReady",
                                  "isRewardedVideoReady");
}

void QorRewardedVideoSupersonicImplementor::showRewardedVideo() {
    CallRewardedVideoVoid(m_className, "Native_showRewardedVideo", "showRewardedVideo");
}
