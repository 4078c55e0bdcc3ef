// The SDK's shared constants as the Java side reads them.

#include <jni.h>

#include "QorJniHelper.h"
#include "libQorSDK/core/internal/QorSDKTypes.h"

namespace {

// Makes a new Java string at each call and returns it to the JVM as the getter's result.
jstring Text(JNIEnv* env, const char* text) {
    return QorJniHelper::newString(env, text);
}

}  // namespace

// Pastes owner and name into one exported JNI function that returns a fixed value. With
// qorsdk_QorConstants, getInvalidAdFlag, jint and -1 it defines the native getInvalidAdFlag of
// class QorConstants in package qorsdk, returning -1. The jclass parameter means the Java methods
// are static.
#define QOR_CONSTANT(owner, name, type, value)                                              \
    extern "C" JNIEXPORT type JNICALL Java_com_quorvant_##owner##_##name(JNIEnv*, jclass) { \
        return value;                                                                       \
    }
// Separate from the macro above because a text needs env to build its Java string, while a number
// is returned as it is.
#define QOR_TEXT_CONSTANT(owner, name, value)                                                      \
    extern "C" JNIEXPORT jstring JNICALL Java_com_quorvant_##owner##_##name(JNIEnv* env, jclass) { \
        return Text(env, value);                                                                   \
    }

// In the owner names below a plain underscore separates package and class, and _1 is JNI's escape
// for an underscore inside a name: types_QOR_1AD_1SHOW_1RESULTS is class QOR_AD_SHOW_RESULTS in
// package types. The show results are taken from the native enum and follow it when it changes.
// The other numbers are literals, so a native use of the same value has to be kept in step by
// hand.
QOR_CONSTANT(qorsdk_QorConstants, getAdchannelWeightAdmob, jint, 100)
QOR_CONSTANT(qorsdk_QorConstants, getAdchannelWeightChartboost, jint, 0)
QOR_CONSTANT(qorsdk_QorConstants, getAdchannelWeightDefault, jint, 0)
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getKeyDelayToNextCache, "delayToNextCache")
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getKeyTryCacheTimes, "tryCacheTimes")
QOR_CONSTANT(qorsdk_QorConstants, getDefaultValueDelayToNextCache, jint, 5)
QOR_CONSTANT(qorsdk_QorConstants, getDefaultValueTryCacheTimes, jint, 2)
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getChartboostCrossPromoteLocation,
                  "Paying-User-Cross-Promotion")
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getChartboostAdmobMediationLocation, "admob-mediation")
QOR_CONSTANT(qorsdk_QorConstants, getInvalidAdFlag, jint, -1)
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getAdChannelNameInvalid, "channel_invalid")
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getAdChannelNameAdmob, "channel_admob")
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getAdChannelNameChartboost, "channel_chartboost")
QOR_TEXT_CONSTANT(qorsdk_QorConstants, getInvalidAdmobUnitId, "invalidAdmobUnitId")
QOR_CONSTANT(types_QOR_1AD_1SHOW_1RESULTS, getValueOfAdShowSucceed, jint, QOR_AD_SHOW_RESULT_SHOWN)
QOR_CONSTANT(types_QOR_1AD_1SHOW_1RESULTS, getValueOfAdNotReady, jint, QOR_AD_SHOW_RESULT_NOT_READY)
QOR_CONSTANT(types_QOR_1AD_1SHOW_1RESULTS, getValueOfAdShowFailed, jint,
             QOR_AD_SHOW_RESULT_NOT_SHOWN)
QOR_CONSTANT(types_ADMOB_1CACHE_1STRATEGY, getValueOfAdmobCacheStrategySync, jint, 0)
QOR_CONSTANT(types_ADMOB_1CACHE_1STRATEGY, getValueOfAdmobCacheStrategyAsync, jint, 1)
QOR_CONSTANT(types_ADMOB_1CACHE_1STRATEGY, getValueOfAdmobCacheStrategySyncUntilAllDone, jint, 2)
QOR_CONSTANT(types_ADMOB_1CACHE_1STRATEGY, getValueOfAdmobCacheStrategyAsyncOnceAsWhole, jint, 3)
QOR_CONSTANT(types_ADMOB_1CACHE_1STRATEGY, getValueOfAdmobCacheStrategyAsyncWithConfig, jint, 4)
