// The activity's questions about the build's rewarded-video and ad settings, answered at once
// from values fixed at start-up.

#include <jni.h>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

extern "C" JNIEXPORT jboolean JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_IsRewardedVideoSupported(JNIEnv*, jclass) {
    return KQVersionConfig::Config().m_bRewardedVideoEnabled ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jboolean JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_IsRewardedVideoMediationFyberUsed(JNIEnv*, jclass) {
    return KQVersionConfig::Config().m_strRewardedVideoProvider == "fyber" ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jstring JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_GetRewardedVideoType(JNIEnv* env, jclass) {
    return QorJniHelper::newStringInCharset(
        env, KQVersionConfig::Config().m_strRewardedVideoProvider, "GBK");
}

extern "C" JNIEXPORT jstring JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_GetAdMobUnitId(JNIEnv* env, jclass) {
    return QorJniHelper::newStringInCharset(env, KQPlatformUtil::GetAdMobUnitId(), "GBK");
}
