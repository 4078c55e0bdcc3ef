// The Java ad manager's registrations and the ad networks' reports. They arrive on Java
// threads; each copies its arguments and goes on to the render thread through the SDK's
// message queue, where the ad controller and the game's listeners live.

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "QorJniHelper.h"
#include "libQorSDK/core/ads/QorAdController.h"
#include "libQorSDK/core/ads/QorInterstitialAdListener.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKInternal.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// Makes the native copy of a Java text. It has to run inside the JNI call, since the jstring is a
// local reference that ends when the native method returns; where names the entry point for the
// helper.
std::string Text(JNIEnv* env, jstring text, const char* where) {
    return QorJniHelper::jstring2string(env, text, "", where);
}

// Copies a Java int array into native memory; a null array and an empty one both give an empty
// vector.
std::vector<int> Ints(JNIEnv* env, jintArray array) {
    if (!array) {
        return {};
    }
    std::vector<jint> values(static_cast<std::size_t>(env->GetArrayLength(array)));
    // The region call copies the elements out, so there is no pinned array to release on any path.
    env->GetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    // When the copy raised a Java exception, the values are dropped as a whole, and no exception
    // is left pending for the JNI calls that follow.
    if (QorJniHelper::clearException(env, "QorInterstitialAdListener")) {
        return {};
    }
    return {values.begin(), values.end()};
}

// Runs the report with the interstitial listener on the render thread, when there is one.
template <class Report>
void ToInterstitialListener(Report report) {
    // The listener is looked up when the queued call runs, not when the report arrives, so a
    // listener changed in between is respected. The report is moved into the closure and carries
    // its own copies of the arguments.
    QorSDKUtil::getInstance()->SafeAsyncCall([report = std::move(report)] {
        if (QorInterstitialAdListener* listener =
                QorSDKUtil::getInstance()->GetInterstitialAdListener()) {
            report(*listener);
        }
    });
}

}  // namespace

// The exported name follows JNI's rule of package, class and method joined by underscores, so a
// rename on the Java side needs the same rename here. The same holds for the other entry points.
extern "C" JNIEXPORT void JNICALL Java_com_quorvant_ad_QorAdManager_OnRegisterAdChannel(
    JNIEnv* env, jclass, jstring name, jint weight, jboolean crossPromote) {
    std::string channel = Text(env, name, "OnRegisterAdChannel");
    const bool cross = crossPromote == JNI_TRUE;
    // The text is moved into the closure, which keeps it alive until the render thread has made
    // the call; env and name must not be captured.
    QorSDKUtil::getInstance()->SafeAsyncCall([channel = std::move(channel), weight, cross] {
        QorSDKInternal::getInstance()->GetAdController()->RegisterAdChannel(channel.c_str(), weight,
                                                                            cross);
    });
}

extern "C" JNIEXPORT jboolean JNICALL
Java_com_quorvant_ad_QorAdManager_CanShowAdImmediately(JNIEnv*, jclass) {
    // Unlike its neighbours this one queues nothing: Java waits for the result, so the question is
    // answered at once on the calling thread.
    return QorSDKInternal::getInstance()->CanShowAdImmediately() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_com_quorvant_ad_QorSDKAdChannel_onAdFinished(
    JNIEnv* env, jclass, jstring name, jint location, jint result) {
    std::string channel = Text(env, name, "onAdFinished");
    // Logged before the closure is built, because the move into it leaves channel without its
    // text. The value printed as flag is the location.
    QorLog(0, "Ad finished from channel: %s with result: %d and flag: %d", channel.c_str(),
           static_cast<int>(result), static_cast<int>(location));
    // The result arrives as a plain number of QOR_AD_SHOW_RESULTS; the getters in
    // QorConstantsJni.cpp give Java the numbers from that same enum.
    QorSDKUtil::getInstance()->SafeAsyncCall([channel = std::move(channel), location, result] {
        QorSDKInternal::getInstance()->Notify_OnAdFinished(
            channel.c_str(), location, static_cast<QOR_AD_SHOW_RESULTS>(result));
    });
}

extern "C" JNIEXPORT void JNICALL
Java_com_tarnik_ad_QorInterstitialAdListener_nativeShowAdSucceeded(JNIEnv* env, jclass,
                                                                   jstring name, jint placement,
                                                                   jstring unitId,
                                                                   jintArray states) {
    // The captures are evaluated while the closure is being built, still on the Java thread where
    // env is valid. Only the finished copies of both texts and the array travel to the render
    // thread.
    ToInterstitialListener([channel = Text(env, name, "nativeShowAdSucceeded"), placement,
                            unit = Text(env, unitId, "nativeShowAdSucceeded"),
                            values = Ints(env, states)](QorInterstitialAdListener& listener) {
        listener.OnInterstitialAdShowSucceeded(channel, placement, unit, values);
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_ad_QorInterstitialAdListener_nativeShowAdFailed(
    JNIEnv* env, jclass, jstring name, jint placement) {
    // This listener method takes a C string; it points into the closure's own text and so holds
    // for the length of the call.
    ToInterstitialListener([channel = Text(env, name, "nativeShowAdFailed"),
                            placement](QorInterstitialAdListener& listener) {
        listener.OnInterstitialAdShowFailed(channel.c_str(), placement);
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_ad_QorInterstitialAdListener_nativeTryLoadAd(
    JNIEnv* env, jclass, jstring name, jstring unitId) {
    // Both texts are copied here, before anything is queued, even if no listener turns out to be
    // set.
    ToInterstitialListener(
        [channel = Text(env, name, "nativeTryLoadAd"),
         unit = Text(env, unitId, "nativeTryLoadAd")](QorInterstitialAdListener& listener) {
            listener.OnInterstitialAdTryLoad(channel, unit);
        });
}

extern "C" JNIEXPORT void JNICALL
Java_com_tarnik_ad_QorInterstitialAdListener_nativeLoadAdSucceeded(JNIEnv* env, jclass,
                                                                   jstring name, jstring unitId,
                                                                   jint count) {
    // The count is passed on as Java gave it, with no check or change.
    ToInterstitialListener([channel = Text(env, name, "nativeLoadAdSucceeded"),
                            unit = Text(env, unitId, "nativeLoadAdSucceeded"),
                            count](QorInterstitialAdListener& listener) {
        listener.OnInterstitialAdLoadSucceeded(channel, unit, count);
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnik_ad_QorInterstitialAdListener_nativeLoadAdFailed(
    JNIEnv* env, jclass, jstring name, jstring unitId, jstring reason) {
    // The reason is copied like the two names, so the listener gets the network's text unaltered
    // after the Java string is gone.
    ToInterstitialListener(
        [channel = Text(env, name, "nativeLoadAdFailed"),
         unit = Text(env, unitId, "nativeLoadAdFailed"),
         why = Text(env, reason, "nativeLoadAdFailed")](QorInterstitialAdListener& listener) {
            listener.OnInterstitialAdLoadFailed(channel, unit, why);
        });
}
