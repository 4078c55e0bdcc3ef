package com.tarnik.pebbleon;

/** The app's application class: what it asks the native side at start-up. */
public final class ApplicationGW {
    private ApplicationGW() {}

    public static native boolean IsPnEnabled();
    public static native String GetParseApplicationId();
    public static native String GetParseClientKey();
}
