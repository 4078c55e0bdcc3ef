/*
 * Requests, checks and shows Fyber videos through static methods of the SDK's bridge class, with
 * the request sent on construction.
 */
#include "QorRewardedVideoFyberImplementor.h"

#include "QorPlatformUtilAndroid.h"
#include "QorRewardedVideoJniCall.h"

// Java is called at once, so the bridge must be reachable by now. A missing method is logged and
// the object is still made.
QorRewardedVideoFyberImplementor::QorRewardedVideoFyberImplementor() {
    CallRewardedVideoVoid(QorPlatformUtilAndroid::m_className, "RequestFyberRewardedVideo",
                          "QorRewardedVideoFyberImplementor");
}

bool QorRewardedVideoFyberImplementor::isRewardedVideoReady() {
    return CallRewardedVideoReady(QorPlatformUtilAndroid::m_className, "IsFyberRewardedVideoReady",
                                  "isRewardedVideoReady");
}

void QorRewardedVideoFyberImplementor::showRewardedVideo() {
    CallRewardedVideoVoid(QorPlatformUtilAndroid::m_className, "ShowFyberRewardedVideo",
                          "showRewardedVideo");
}
