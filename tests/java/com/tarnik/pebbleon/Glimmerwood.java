package com.tarnik.pebbleon;

import android.app.Activity;
import java.util.HashMap;
import kq.test.Journal;

/** The app's activity as the native side calls it; every call is journaled. */
public final class Glimmerwood extends Activity {
    /** The running activity; the tests create it or leave it null. */
    public static Glimmerwood theActivity;

    private Glimmerwood() {}

    @Override
    public String toString() { return "the activity"; }

    public static String androidId() { return (String) Journal.call("androidId"); }

    public static String getIAPPlatform() { return (String) Journal.call("getIAPPlatform"); }

    public static String getPackageVersion() { return (String) Journal.call("getPackageVersion"); }

    public static int getAndroidVersion() {
        Object answer = Journal.call("getAndroidVersion");
        return answer == null ? 0 : (Integer) answer;
    }

    public static long getSysUpTime() {
        Object answer = Journal.call("getSysUpTime");
        return answer == null ? 0 : (Long) answer;
    }

    public static void rateApp() { Journal.call("rateApp"); }

    public static void goUpdate(String url) { Journal.call("goUpdate", url); }

    public static void handleTransferUpdate(String url, String gameId) {
        Journal.call("handleTransferUpdate", url, gameId);
    }

    public static void RedirectToPageOnFacebook(String appPage, String webPage) {
        Journal.call("RedirectToPageOnFacebook", appPage, webPage);
    }

    public static void OpenMarzipanUrl(String url) { Journal.call("OpenMarzipanUrl", url); }

    public static void ShowOfferWall() { Journal.call("ShowOfferWall"); }

    public static void CheckOfferWallReward() { Journal.call("CheckOfferWallReward"); }

    public static void contactUS(String address, String subject, String body) {
        Journal.call("contactUS", address, subject, body);
    }

    public static void handleAccountSync(String title, String message) {
        Journal.call("handleAccountSync", title, message);
    }

    public static void scheduleLocalNotification(HashMap<String, String> notifications) {
        Journal.call("scheduleLocalNotification", notifications);
    }

    public static native void setUpBreakpad(String directory);
    public static native boolean IsRewardedVideoSupported();
    public static native boolean IsRewardedVideoMediationFyberUsed();
    public static native String GetRewardedVideoType();
    public static native String GetAdMobUnitId();
    public static native void SetAudioMute(boolean mute);
    public static native void InitializeDeepLink(String type, String data);
    public static native void AddPushNotificationInstances(String type, String data);
    public static native void DidSyncUserAccount();
    public static native boolean IsExistingUser();
    public static native void DidVersionInfoGet(int version, boolean forced, String text);
    public static native String GetServerURL();
}
