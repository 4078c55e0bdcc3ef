// The activity's and the application's calls that reach the game runtime. Questions about
// values fixed at start-up are answered at once; everything that touches the audio, the
// deep-link and push managers or the runtime is copied and handed to the render thread.

#include <jni.h>

#include <string>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationManager.h"
#include "engine/EngineLog.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

namespace {

// Copies a Java string into an owned std::string, with "" handed over as the fallback. The callers
// need such a copy because a JNIEnv belongs to its thread and a local reference ends with the
// native call, so neither may be captured by a task that runs later.
std::string Text(JNIEnv* env, jstring text, const char* where) {
    return QorJniHelper::jstring2string(env, text, "", where);
}

// A push-backend setting as a new Java string; the value is a credential and never logged.
jstring DeploySetting(JNIEnv* env, const char* key) {
    return QorJniHelper::newString(env, KQDeployConfig::GetInstance().GetString(key));
}

// Hands back a shared_ptr, so the runtime stays alive for as long as the caller holds it. A
// missing runtime is logged here under the caller's name, which leaves callers only the null test.
std::shared_ptr<KQGameRuntime> Runtime(const char* where) {
    std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (!runtime) {
        QorLog(2, "%s: no game runtime", where);
    }
    return runtime;
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_pebbleon_Glimmerwood_SetAudioMute(JNIEnv*, jclass,
                                                                                    jboolean mute) {
    // The flag is turned into a bool in the capture and travels by value, since the task may run
    // after this call has returned.
    QorSDKUtil::getInstance()->SafeAsyncCall(
        [mute = mute == JNI_TRUE] { KQAudioManager::SetMute(mute); });
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_pebbleon_Glimmerwood_InitializeDeepLink(
    JNIEnv* env, jclass, jstring type, jstring data) {
    // The switch is tested before any string is converted or logged, so with deep links off the
    // call has no effect.
    if (!KQVersionConfig::Config().m_bDeepLinkEnabled) {
        return;
    }
    constexpr const char* kWhere = "Java_com_tarnik_pebbleon_Glimmerwood_InitializeDeepLink";
    QorLog(kWhere);
    // Both strings are converted on the calling thread, while env and the references are still
    // valid. No SafeAsyncCall is wrapped around this one: PostInitialize takes the copies and does
    // the posting.
    KQDeepLinkManager::PostInitialize(Text(env, type, kWhere), Text(env, data, kWhere));
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_pebbleon_Glimmerwood_AddPushNotificationInstances(
    JNIEnv* env, jclass, jstring type, jstring data) {
    if (!KQVersionConfig::Config().m_bPushNotificationEnabled) {
        return;
    }
    constexpr const char* kWhere =
        "Java_com_tarnik_pebbleon_Glimmerwood_AddPushNotificationInstances";
    QorLog(kWhere);
    // Converted before the task is posted, for the lambda can use neither env nor the two
    // references.
    std::string pushType = Text(env, type, kWhere);
    std::string pushData = Text(env, data, kWhere);
    QorLog("PN(type:%s, data:%s) will be added.", pushType.c_str(), pushData.c_str());
    // The strings are captured by value, and the manager is fetched inside the task, so that it is
    // touched on the render thread and not on the Java caller's.
    QorSDKUtil::getInstance()->SafeAsyncCall([pushType, pushData] {
        KQPushNotificationManager::getInstance()->addPushNotificationInstances(pushType, pushData);
    });
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_tarnik_pebbleon_ApplicationGW_IsPnEnabled(JNIEnv*,
                                                                                         jclass) {
    // Reads the version configuration directly, so the answer does not depend on a game runtime
    // being there.
    return KQVersionConfig::Config().m_bPushNotificationEnabled ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jstring JNICALL
Java_com_tarnik_pebbleon_ApplicationGW_GetParseApplicationId(JNIEnv* env, jclass) {
    // The key comes from KQVersionConfig and the value from KQDeployConfig; the caller gets a new
    // Java string.
    return DeploySetting(env, KQVersionConfig::PUSH_APP_ID);
}

extern "C" JNIEXPORT jstring JNICALL
Java_com_tarnik_pebbleon_ApplicationGW_GetParseClientKey(JNIEnv* env, jclass) {
    return DeploySetting(env, KQVersionConfig::PUSH_CLIENT_KEY);
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_pebbleon_Glimmerwood_DidSyncUserAccount(JNIEnv*,
                                                                                          jclass) {
    // The runtime is looked up when the task runs, not when it is posted. The queue therefore does
    // not keep a runtime alive, and if there is none by then the call is logged and dropped.
    QorSDKUtil::getInstance()->SafeAsyncCall([] {
        if (auto runtime = Runtime("Java_com_tarnik_pebbleon_Glimmerwood_DidSyncUserAccount")) {
            runtime->OnUserDataSynchronized(true);
        }
    });
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_tarnik_pebbleon_Glimmerwood_IsExistingUser(JNIEnv*,
                                                                                          jclass) {
    constexpr const char* kWhere = "Java_com_tarnik_pebbleon_Glimmerwood_IsExistingUser";
    // Java waits for this answer, so it is read on the calling thread rather than posted. Without
    // a runtime the answer is false, the same as for a user who is not an existing one; the log
    // line from Runtime tells the two cases apart.
    const std::shared_ptr<KQGameRuntime> runtime = Runtime(kWhere);
    const bool existing = runtime && runtime->IsExistingUser();
    engine::log(engine::kLogInfo, std::string(kWhere) + ": " + (existing ? "true" : "false"));
    return existing ? JNI_TRUE : JNI_FALSE;
}

// The runtime queues the announcement for the render thread itself.
extern "C" JNIEXPORT void JNICALL Java_com_tarnik_pebbleon_Glimmerwood_DidVersionInfoGet(
    JNIEnv* env, jclass, jint version, jboolean forced, jstring text) {
    constexpr const char* kWhere = "Java_com_tarnik_pebbleon_Glimmerwood_DidVersionInfoGet";
    QorLog("Java_com_tarnik_pebbleon_Glimmerwood_didDidVersionInfoGet");
    // The text is copied out of Java first, because the announcement is shown later, when the
    // reference is no longer valid.
    const std::string updateText = Text(env, text, kWhere);
    if (auto runtime = Runtime(kWhere)) {
        runtime->NewVersionAvaiable(version, forced == JNI_TRUE, updateText);
    }
}

extern "C" JNIEXPORT jstring JNICALL Java_com_tarnik_pebbleon_Glimmerwood_GetServerURL(JNIEnv* env,
                                                                                       jclass) {
    const std::shared_ptr<KQGameRuntime> runtime =
        Runtime("Java_com_tarnik_pebbleon_Glimmerwood_GetServerURL");
    // Without a runtime the result is made from an empty text. The charset matters only for bytes
    // outside ASCII: a plain ASCII address is the same in GBK and in UTF-8.
    return QorJniHelper::newStringInCharset(env, runtime ? runtime->GetServerUrl() : "", "GBK");
}
