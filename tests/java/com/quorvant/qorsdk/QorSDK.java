package com.quorvant.qorsdk;

public final class QorSDK {
    private QorSDK() {}

    public static native void OnRewardedVideoFinished();
    public static native void OnRewardedVideoBegin();
    public static native void OnRewardedVideoEnd();
}
