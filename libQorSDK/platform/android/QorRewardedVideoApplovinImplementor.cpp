/*
 * Asks the SDK's bridge class whether an AppLovin video is ready and has it shown, through the
 * shared rewarded-video calls. Showing does not check readiness first; that is left to the caller.
 */
#include "QorRewardedVideoApplovinImplementor.h"

#include "QorPlatformUtilAndroid.h"
#include "QorRewardedVideoJniCall.h"

bool QorRewardedVideoApplovinImplementor::isRewardedVideoReady() {
    return CallRewardedVideoReady(QorPlatformUtilAndroid::m_className,
                                  "IsApplovinRewardedVideoReady", "isRewardedVideoReady");
}

void QorRewardedVideoApplovinImplementor::showRewardedVideo() {
    CallRewardedVideoVoid(QorPlatformUtilAndroid::m_className, "ShowApplovinRewardedVideo",
                          "showRewardedVideo");
}
