package com.tarnik.ad;

public final class QorInterstitialAdListener {
    private QorInterstitialAdListener() {}

    public static native void nativeShowAdSucceeded(String channel, int placement, String unit, int[] states);
    public static native void nativeShowAdFailed(String channel, int placement);
    public static native void nativeTryLoadAd(String channel, String unit);
    public static native void nativeLoadAdSucceeded(String channel, String unit, int count);
    public static native void nativeLoadAdFailed(String channel, String unit, String reason);
}
