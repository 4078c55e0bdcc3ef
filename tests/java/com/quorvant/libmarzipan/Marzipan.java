package com.quorvant.libmarzipan;

import kq.test.Journal;

public final class Marzipan {
    private Marzipan() {}

    public static void OnMzpLog(String[] entries) { Journal.call("OnMzpLog", (Object) entries); }
    public static void OnInitGCM(String userId) { Journal.call("OnInitGCM", userId); }
    public static void OnMzpShowABanner(String userId) { Journal.call("OnMzpShowABanner", userId); }
    public static void OnMzpEvent() { Journal.call("OnMzpEvent"); }
    public static void OnMzpWebpage(String url) { Journal.call("OnMzpWebpage", url); }
    public static void InitToast() { Journal.call("InitToast"); }
    public static void OnToastPromotion() { Journal.call("OnToastPromotion"); }

    public static native void GetPromotionButtonImagePathFinished(String imagePath);
}
