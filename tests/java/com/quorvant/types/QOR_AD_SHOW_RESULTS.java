package com.quorvant.types;

public final class QOR_AD_SHOW_RESULTS {
    public static native int getValueOfAdShowSucceed();
    public static native int getValueOfAdNotReady();
    public static native int getValueOfAdShowFailed();
}
