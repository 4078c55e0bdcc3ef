package com.tarnik.pebbleon;

import java.util.HashMap;
import kq.test.Journal;

/** The app's activity as the native side calls it; every call is journaled. */
public final class Glimmerwood {
    private Glimmerwood() {}

    public static String androidId() { return (String) Journal.call("androidId"); }

    public static String getIAPPlatform() { return (String) Journal.call("getIAPPlatform"); }

    public static void contactUS(String address, String subject, String body) {
        Journal.call("contactUS", address, subject, body);
    }

    public static void handleAccountSync(String title, String message) {
        Journal.call("handleAccountSync", title, message);
    }

    public static void scheduleLocalNotification(HashMap<String, String> notifications) {
        Journal.call("scheduleLocalNotification", notifications);
    }

    public static native boolean IsRewardedVideoSupported();
    public static native boolean IsRewardedVideoMediationFyberUsed();
    public static native String GetRewardedVideoType();
    public static native String GetAdMobUnitId();
}
