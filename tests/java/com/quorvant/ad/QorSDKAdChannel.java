package com.quorvant.ad;

public final class QorSDKAdChannel {
    private QorSDKAdChannel() {}

    public static native void onAdFinished(String channel, int location, int result);
}
