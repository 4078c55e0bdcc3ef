package com.quorvant.social.google;

import kq.test.Journal;

public final class GooglePlusSocial {
    private GooglePlusSocial() {}

    public static boolean Native_IsGooglePlusLogined() {
        return Journal.callBoolean("Native_IsGooglePlusLogined");
    }

    public static boolean Native_GooglePlusLogin() {
        return Journal.callBoolean("Native_GooglePlusLogin");
    }

    public static boolean Native_GooglePlusCancelLogin() {
        return Journal.callBoolean("Native_GooglePlusCancelLogin");
    }

    public static boolean Native_GooglePlusLogout() {
        return Journal.callBoolean("Native_GooglePlusLogout");
    }

    public static boolean Native_GooglePlusUnregister() {
        return Journal.callBoolean("Native_GooglePlusUnregister");
    }

    public static boolean Native_GooglePlusGetUserInfo() {
        return Journal.callBoolean("Native_GooglePlusGetUserInfo");
    }

    public static boolean Native_GooglePlusGetFriendsProfile() {
        return Journal.callBoolean("Native_GooglePlusGetFriendsProfile");
    }

    public static boolean Native_GooglePlusShare(String message, String url, String[] ids) {
        return Journal.callBoolean("Native_GooglePlusShare", message, url, ids);
    }

    public static native void AuthFinished(int ok);
    public static native void UnregisterFinished(int ok);
    public static native void ShareFinished(int ok);
    public static native void GetUserProfile(int ok, String json);
    public static native void GetFriends(int ok, String json);
}
