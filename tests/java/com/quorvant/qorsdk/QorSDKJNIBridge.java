package com.quorvant.qorsdk;

import java.util.HashMap;
import kq.test.Journal;

/** The SDK bridge as the native side calls it; every call is journaled. */
public final class QorSDKJNIBridge {
    private QorSDKJNIBridge() {}

    private static String text(String method) {
        return (String) Journal.call(method);
    }

    public static String getDeviceModel() { return text("getDeviceModel"); }
    public static String getOsType() { return text("getOsType"); }
    public static String getOsVersion() { return text("getOsVersion"); }
    public static String getLanguage() { return text("getLanguage"); }
    public static String getDeviceCode() { return text("getDeviceCode"); }
    public static String getPackageName() { return text("getPackageName"); }
    public static String generateGuid() { return text("generateGuid"); }
    public static String getAndroidId() { return text("getAndroidId"); }
    public static String getIp() { return text("getIp"); }
    public static String getRegion() { return text("getRegion"); }
    public static String getGaid() { return text("getGaid"); }

    public static boolean isNetworkConnected() {
        return Journal.callBoolean("isNetworkConnected");
    }

    public static void SetPnValue(String key, Object value, boolean flag) {
        Journal.call("SetPnValue", key, value, flag);
    }

    public static void SetPnUserValueIsPaid(String userId, boolean paid, boolean flag) {
        Journal.call("SetPnUserValueIsPaid", userId, paid, flag);
    }

    public static void SetPnUserValueCurrentLevel(String userId, int level, boolean flag) {
        Journal.call("SetPnUserValueCurrentLevel", userId, level, flag);
    }

    public static void SendPnToUser(String friendId, String type, String data, String alert) {
        Journal.call("SendPnToUser", friendId, type, data, alert);
    }

    public static void TrackEventLogin(String text) { Journal.call("TrackEventLogin", text); }

    public static void TrackEventPurchase(String a, String b, String c, float price, String currency) {
        Journal.call("TrackEventPurchase", a, b, c, price, currency);
    }

    public static void TrackEventLevel(String a, String b) { Journal.call("TrackEventLevel", a, b); }

    public static void TrackEvent(String name, HashMap<String, String> parameters) {
        Journal.call("TrackEvent", name, parameters);
    }

    public static void initAdmob(String[] unitIds, int strategy, String config, String unit,
                                 String unitConfig, String[] more, String last) {
        Journal.call("initAdmob", unitIds, strategy, config, unit, unitConfig, more, last);
    }

    public static void initChartboost(String appId, String signature) {
        Journal.call("initChartboost", appId, signature);
    }

    public static void initAppLovin() { Journal.call("initAppLovin"); }

    public static void ShowCrossPromoteADByChannel(String channel, int location, int flag) {
        Journal.call("ShowCrossPromoteADByChannel", channel, location, flag);
    }

    public static void ShowAdByChannel(String channel, int flag) {
        Journal.call("ShowAdByChannel", channel, flag);
    }

    public static void ShowAdWhenReady(String channel, int flag) {
        Journal.call("ShowAdWhenReady", channel, flag);
    }

    public static QorPackageInfo FetchPackageInfo() {
        return (QorPackageInfo) Journal.call("FetchPackageInfo");
    }

    public static void ShowBannerAdByChannel(String channel, boolean a, boolean b) {
        Journal.call("ShowBannerAdByChannel", channel, a, b);
    }

    public static void HideBannerAdByChannel(String channel) {
        Journal.call("HideBannerAdByChannel", channel);
    }

    public static int[] queryBannerAdStateByChannel(String channel) {
        return (int[]) Journal.call("queryBannerAdStateByChannel", channel);
    }

    public static void LoadAD() { Journal.call("LoadAD"); }

    public static void share(String info) { Journal.call("share", info); }

    public static void GetProductsInfoV1(String[] skus) { Journal.call("GetProductsInfoV1", (Object) skus); }

    public static void PurchaseV1(String sku) { Journal.call("PurchaseV1", sku); }

    public static boolean IsApplovinRewardedVideoReady() {
        return Journal.callBoolean("IsApplovinRewardedVideoReady");
    }

    public static void ShowApplovinRewardedVideo() { Journal.call("ShowApplovinRewardedVideo"); }

    public static void RequestFyberRewardedVideo() { Journal.call("RequestFyberRewardedVideo"); }

    public static boolean IsFyberRewardedVideoReady() {
        return Journal.callBoolean("IsFyberRewardedVideoReady");
    }

    public static void ShowFyberRewardedVideo() { Journal.call("ShowFyberRewardedVideo"); }
}
