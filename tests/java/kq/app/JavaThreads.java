package kq.app;

import com.quorvant.ad.QorAdManager;
import com.quorvant.ad.QorSDKAdChannel;
import com.quorvant.qorsdk.QorSDK;
import com.quorvant.rewardedvideo.SupersonicRewardedVideo;
import com.tarnik.ad.QorInterstitialAdListener;
import com.tarnik.pebbleon.Glimmerwood;

/** Reports the way the app's SDKs make them: from threads of their own. */
public final class JavaThreads {
    private JavaThreads() {}

    private static void runAndJoin(Runnable body) throws InterruptedException {
        Thread thread = new Thread(body, "sdk-callbacks");
        thread.start();
        thread.join();
    }

    public static void rewardedVideoReports() throws InterruptedException {
        runAndJoin(() -> {
            QorSDK.OnRewardedVideoBegin();
            SupersonicRewardedVideo.OnRewardedVideoEnd();
            QorSDK.OnRewardedVideoFinished();
            SupersonicRewardedVideo.OnRewardedVideoBegin();
            QorSDK.OnRewardedVideoEnd();
            SupersonicRewardedVideo.OnRewardedVideoFinished();
        });
    }

    public static void adReports() throws InterruptedException {
        runAndJoin(() -> {
            QorAdManager.OnRegisterAdChannel("channel_admob", 1, false);
            QorAdManager.OnRegisterAdChannel("channel_chartboost", 3, true);
            QorAdManager.OnRegisterAdChannel("channel_admob", 5, false);
            QorSDKAdChannel.onAdFinished("channel_chartboost", 7, 2);
            QorInterstitialAdListener.nativeShowAdSucceeded("channel_admob", 4, "unit-1", new int[] {1, 2});
            QorInterstitialAdListener.nativeShowAdSucceeded("channel_admob", 5, "unit-2", null);
            QorInterstitialAdListener.nativeShowAdFailed("channel_admob", 6);
            QorInterstitialAdListener.nativeTryLoadAd("channel_admob", "unit-3");
            QorInterstitialAdListener.nativeLoadAdSucceeded("channel_admob", "unit-3", 2);
            QorInterstitialAdListener.nativeLoadAdFailed("channel_admob", "unit-4", "no fill");
        });
    }

    public static void activityCalls() throws InterruptedException {
        runAndJoin(() -> {
            Glimmerwood.AddPushNotificationInstances("login", "first");
            Glimmerwood.DidSyncUserAccount();
            Glimmerwood.AddPushNotificationInstances("holiday_event", "second");
        });
    }
}
