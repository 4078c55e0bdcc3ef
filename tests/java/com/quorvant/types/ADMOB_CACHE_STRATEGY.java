package com.quorvant.types;

public final class ADMOB_CACHE_STRATEGY {
    public static native int getValueOfAdmobCacheStrategySync();
    public static native int getValueOfAdmobCacheStrategyAsync();
    public static native int getValueOfAdmobCacheStrategySyncUntilAllDone();
    public static native int getValueOfAdmobCacheStrategyAsyncOnceAsWhole();
    public static native int getValueOfAdmobCacheStrategyAsyncWithConfig();
}
