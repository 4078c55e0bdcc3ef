// The activity's questions about the build's rewarded-video and ad settings, answered at once
// from values fixed at start-up, and its set-up of the crash-dump writer.

#include <jni.h>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Platform/KQCrashDumpWriter.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

// The Java VM finds this function by a name built from package, class and method, and extern "C"
// keeps C++ from mangling it. Renaming either side alone breaks the link, here and in the
// functions below.
extern "C" JNIEXPORT jboolean JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_IsRewardedVideoSupported(JNIEnv*, jclass) {
    return KQVersionConfig::Config().m_bRewardedVideoEnabled ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jboolean JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_IsRewardedVideoMediationFyberUsed(JNIEnv*, jclass) {
    // The comparison is exact and case-sensitive: "Fyber" would answer false.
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

extern "C" JNIEXPORT void JNICALL
Java_com_tarnik_pebbleon_Glimmerwood_setUpBreakpad(JNIEnv* env, jclass, jstring directory) {
    constexpr const char* kWhere = "Java_com_tarnik_pebbleon_Glimmerwood_setUpBreakpad";
    // A null Java string is turned away before the conversion below has to read it.
    if (directory == nullptr) {
        QorLog(2, "%s: no dump directory; no dump writer", kWhere);
        return;
    }
    // Install refuses an empty path with a log line, so an empty directory starts no writer.
    // DumpCallback ignores its context, hence the null. The result is not passed on to Java.
    KQCrashDumpWriter::Install(QorJniHelper::jstring2string(env, directory, "", kWhere),
                               DumpCallback, nullptr);
}
