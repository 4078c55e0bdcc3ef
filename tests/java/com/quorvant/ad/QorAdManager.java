package com.quorvant.ad;

public final class QorAdManager {
    private QorAdManager() {}

    public static native void OnRegisterAdChannel(String name, int weight, boolean crossPromote);
    public static native boolean CanShowAdImmediately();
}
