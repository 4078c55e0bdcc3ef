// The activity's services on the phone: static calls into the app's activity class.

#include <string>

#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/platform/android/QorJniHashMap.h"
#include "libQorSDK/platform/android/QorJniHelper.h"
#include "libQorSDK/platform/android/QorJniStaticCall.h"

namespace {

// JNI class names take slashes, not dots. The type of "theActivity" in ExitThroughHeGameSdk spells
// this name out again, so the two must change together.
constexpr const char* kActivity = "com/tarnik/pebbleon/Glimmerwood";
// The carrier-billing variant's activity and payment channel.
constexpr const char* kChineseActivity = "com/tarnik/pebbleon/GlimmerwoodChinese";
constexpr const char* kHeGameChannel = "com/quorvant/payment/QorPaymentChannelChinaMobileHeGame";

// Hands the exit to the carrier's SDK with the running activity; false (logged) when the SDK
// or the activity cannot be had or the call raised.
bool ExitThroughHeGameSdk() {
    // Works in steps that each need the one before: the SDK's method, the activity class, its
    // static field, then the object in it. Any miss returns false, which makes exitHeGameSdk ask
    // the exit confirmation instead.
    QorJniStaticCall call(kHeGameChannel, "exitHeGameSdk", "(Landroid/app/Activity;)V",
                          QorJniStaticCall::MissLog::Caller);
    if (!call.found()) {
        QorLog(
            "KQPlatformUtil::exitHeGameSdk: Cannot get static method for "
            "QorPaymentChannelChinaMobileHeGame.exitHeGameSdk");
        return false;
    }
    JNIEnv* env = call.env();
    auto activityClass = static_cast<jclass>(call.keep(env->FindClass(kActivity)));
    // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed until
    // it is cleared. dropException therefore stands first in the condition, so it runs whether or
    // not the class is null.
    if (QorJniHelper::dropException(env) || !activityClass) {
        QorLog("KQPlatformUtil::exitHeGameSdk: Cannot get the class Glimmerwood");
        return false;
    }
    // The signature must match the field's declared type exactly; otherwise the lookup raises and
    // yields a null id.
    jfieldID field =
        env->GetStaticFieldID(activityClass, "theActivity", "Lcom/tarnik/pebbleon/Glimmerwood;");
    if (QorJniHelper::dropException(env) || !field) {
        QorLog("KQPlatformUtil::exitHeGameSdk: Cannot get the field Glimmerwood.theActivity");
        return false;
    }
    jobject activity = call.keep(env->GetStaticObjectField(activityClass, field));
    // A null here means that the field exists but holds no activity, which raises no exception, so
    // the null test is enough.
    if (!activity) {
        QorLog("KQPlatformUtil::exitHeGameSdk: Cannot get the object Glimmerwood.theActivity");
        return false;
    }
    return call.callVoid(activity);
}

}  // namespace

std::string KQPlatformUtil::GetOpenUDID() {
    const std::string androidId =
        QorJniStaticCall(kActivity, "androidId", "()Ljava/lang/String;").callText("");
    // An empty id must stay empty. The MD5 of empty text is a valid 32-character string, the same
    // on every device, and GetDBPassword would take it as a key instead of using the
    // installation's own.
    return androidId.empty() ? "" : QorCrypto::CalcMD5(androidId);
}

std::string KQPlatformUtil::GetIapPlatform() {
    return QorJniStaticCall(kActivity, "getIAPPlatform", "()Ljava/lang/String;")
        .callText("android");
}

std::string KQPlatformUtil::GetPackageVersion() {
    QorJniStaticCall call(kActivity, "getPackageVersion", "()Ljava/lang/String;",
                          QorJniStaticCall::MissLog::Caller);
    if (!call.found()) {
        QorLog(0, "Failed to find getPackageVersion method");
    }
    return call.callText("");
}

bool KQPlatformUtil::SupportSocialLogin() {
    // The fallback 0 counts as no support. Level 8 answers false and level 9 true.
    return QorJniStaticCall(kActivity, "getAndroidVersion", "()I").callInt(0) > 8;
}

int32_t KQPlatformUtil::GetSystemBootTime() {
    // Java answers a 64-bit long ("J"). In seconds, the cut to 32 bits loses nothing until about
    // 68 years of up-time.
    return static_cast<int32_t>(QorJniStaticCall(kActivity, "getSysUpTime", "()J").callLong(0));
}

// Asks two classes in turn: the variant's activity whether the component is integrated, then the
// payment channel for the switch itself. Each early return comes before musicEnabled is written,
// so the caller's value survives it.
bool KQPlatformUtil::isMusicEnabledFromHeGame(bool& musicEnabled) {
    QorLog("Enter KQPlatformUtil::isMusicEnabledFromHeGame");
    QorJniStaticCall integrated(kChineseActivity, "isChinaMobileHeGameIntegrated", "()Z",
                                QorJniStaticCall::MissLog::Caller);
    if (!integrated.found()) {
        QorLog(
            "KQPlatformUtil::isMusicEnabled: Cannot get static method for "
            "GlimmerwoodChinese.isChinaMobileHeGameIntegrated");
        return false;
    }
    // With false as the fallback, a question that gets no answer counts as not integrated.
    if (!integrated.callBoolean(false)) {
        QorLog(
            "KQPlatformUtil::isMusicEnabled: China Mobile He Game component is not "
            "integrated in our game.");
        return false;
    }
    QorJniStaticCall music(kHeGameChannel, "isMusicEnabled", "()Z",
                           QorJniStaticCall::MissLog::Caller);
    if (!music.found()) {
        QorLog(
            "KQPlatformUtil::isMusicEnabled: Cannot get static method for "
            "QorPaymentChannelChinaMobileHeGame.isMusicEnabled");
        return false;
    }
    musicEnabled = music.callBoolean(false);
    QorLog("Exit KQPlatformUtil::isMusicEnabledFromHeGame");
    return true;
}

void KQPlatformUtil::exitHeGameSdk() {
    QorLog("Enter KQPlatformUtil::exitHeGameSdk");
    // Reached with false whenever any step towards the SDK failed, so the player's request to
    // leave still gets an answer.
    if (!ExitThroughHeGameSdk()) {
        ConfirmExit();
        return;
    }
    QorLog("Exit KQPlatformUtil::exitHeGameSdk");
}

void KQPlatformUtil::RateApp() {
    QorJniStaticCall(kActivity, "rateApp", "()V").callVoid();
}

void KQPlatformUtil::GoUpdate(const std::string& url) {
    // The call is a named object here, unlike the temporary in RateApp, because its own text()
    // also makes the argument.
    QorJniStaticCall call(kActivity, "goUpdate", "(Ljava/lang/String;)V");
    call.callVoid(call.text(url));
}

void KQPlatformUtil::HandleTransferUpdate(const std::string& url, const std::string& gameId) {
    QorJniStaticCall call(kActivity, "handleTransferUpdate",
                          "(Ljava/lang/String;Ljava/lang/String;)V");
    // Both parameters are strings, so neither the compiler nor the signature would notice a swap;
    // the order must be URL, then game id, as the Java method takes them.
    call.callVoid(call.text(url), call.text(gameId));
}

void KQPlatformUtil::RedirectToPageOnFacebook(const std::string& appPage,
                                              const std::string& webPage) {
    QorJniStaticCall call(kActivity, "RedirectToPageOnFacebook",
                          "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(appPage), call.text(webPage));
}

void KQPlatformUtil::OpenMarzipanUrl(const std::string& url) {
    QorJniStaticCall call(kActivity, "OpenMarzipanUrl", "(Ljava/lang/String;)V");
    call.callVoid(call.text(url));
}

bool KQPlatformUtil::ShowOfferWall() {
    QorLog("KQPlatformUtil::ShowOfferWall");
    QorJniStaticCall(kActivity, "ShowOfferWall", "()V").callVoid();
    // True says only that the request was made; the Java method returns nothing that could tell
    // whether a wall opened.
    return true;
}

void KQPlatformUtil::CheckOfferWallReward() {
    QorJniStaticCall call(kActivity, "CheckOfferWallReward", "()V",
                          QorJniStaticCall::MissLog::Caller);
    if (!call.found()) {
        QorLog(0, "Can not find JNI method: CheckOfferWallReward");
    }
    call.callVoid();
}

void KQPlatformUtil::ContactUS(const std::string& address, const std::string& subject,
                               const std::string& body) {
    QorJniStaticCall call(kActivity, "contactUS",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // Three strings in a fixed order, address, subject, body, matching the three in the signature
    // above.
    call.callVoid(call.text(address), call.text(subject), call.text(body));
}

void KQPlatformUtil::HandleAccountSync(const std::string& title, const std::string& text) {
    QorJniStaticCall call(kActivity, "handleAccountSync",
                          "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(title), call.text(text));
}

// Copies the set into a Java HashMap and passes it over in a single call. An empty set takes the
// same path as a full one, since the empty map is what cancels the scheduled notifications;
// returning early on it would leave them in place.
void KQPlatformUtil::ScheduleLocalNotification(
    const std::map<int32_t, std::string>& notifications) {
    QorJniStaticCall call(kActivity, "scheduleLocalNotification", "(Ljava/util/HashMap;)V",
                          QorJniStaticCall::MissLog::Caller);
    if (!call.found()) {
        QorLog(0, "Failed to find scheduleLocalNotification method");
        return;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, text] : notifications) {
        // The delay travels as decimal text, so 3600 seconds becomes the key "3600" and the Java
        // side has to parse it. The source map's keys are unique, so no entry overwrites another,
        // but two texts cannot share the same second.
        pairs.emplace_back(std::to_string(key), text);
    }
    jobject map = call.keep(NewJavaHashMap(call.env(), pairs));
    // Without a map the call is skipped, so a failed conversion is not mistaken for an empty set.
    if (!map) {
        QorLog(0, "Failed to find HashMap put method");
        return;
    }
    call.callVoid(map);
}
