// The rewarded-video providers' reports. They arrive on Java threads and reach the game's
// listener on the render thread, through the SDK's message queue, in the order they came.

#include <jni.h>

#include "libQorSDK/core/ads/QorRewardedVideoListener.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

void ToListener(void (QorRewardedVideoListener::*report)()) {
    QorSDKUtil::getInstance()->SafeAsyncCall([report] {
        if (QorRewardedVideoListener* listener =
                QorSDKUtil::getInstance()->GetRewardedVideoListener()) {
            (listener->*report)();
        }
    });
}

}  // namespace

#define QOR_REWARDED_VIDEO_ENTRY(owner, name, report)                                       \
    extern "C" JNIEXPORT void JNICALL Java_com_quorvant_##owner##_##name(JNIEnv*, jclass) { \
        ToListener(&QorRewardedVideoListener::report);                                      \
    }

QOR_REWARDED_VIDEO_ENTRY(qorsdk_QorSDK, OnRewardedVideoFinished, onRewardedVideoFinished)
QOR_REWARDED_VIDEO_ENTRY(qorsdk_QorSDK, OnRewardedVideoBegin, onRewardedVideoBegin)
QOR_REWARDED_VIDEO_ENTRY(qorsdk_QorSDK, OnRewardedVideoEnd, onRewardedVideoEnd)
QOR_REWARDED_VIDEO_ENTRY(rewardedvideo_SupersonicRewardedVideo, OnRewardedVideoFinished,
                         onRewardedVideoFinished)
QOR_REWARDED_VIDEO_ENTRY(rewardedvideo_SupersonicRewardedVideo, OnRewardedVideoBegin,
                         onRewardedVideoBegin)
QOR_REWARDED_VIDEO_ENTRY(rewardedvideo_SupersonicRewardedVideo, OnRewardedVideoEnd,
                         onRewardedVideoEnd)
