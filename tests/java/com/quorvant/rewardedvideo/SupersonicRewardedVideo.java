package com.quorvant.rewardedvideo;

import kq.test.Journal;

public final class SupersonicRewardedVideo {
    private SupersonicRewardedVideo() {}

    public static boolean Native_IsRewardedVideoReady() {
        return Journal.callBoolean("Native_IsRewardedVideoReady");
    }

    public static void Native_showRewardedVideo() { Journal.call("Native_showRewardedVideo"); }

    public static native void OnRewardedVideoFinished();
    public static native void OnRewardedVideoBegin();
    public static native void OnRewardedVideoEnd();
}
