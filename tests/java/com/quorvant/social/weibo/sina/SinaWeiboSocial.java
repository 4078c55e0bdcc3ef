package com.quorvant.social.weibo.sina;

import kq.test.Journal;

public final class SinaWeiboSocial {
    private SinaWeiboSocial() {}

    public static boolean Native_IsSinaWeiboLogined() {
        return Journal.callBoolean("Native_IsSinaWeiboLogined");
    }

    public static boolean Native_SinaWeiboLogin() { return Journal.callBoolean("Native_SinaWeiboLogin"); }

    public static boolean Native_SinaWeiboCancelLogin() {
        return Journal.callBoolean("Native_SinaWeiboCancelLogin");
    }

    public static boolean Native_SinaWeiboLogout() { return Journal.callBoolean("Native_SinaWeiboLogout"); }

    public static boolean Native_SinaWeiboGetUserInfo() {
        return Journal.callBoolean("Native_SinaWeiboGetUserInfo");
    }

    public static boolean Native_SinaWeiboGetFriendsProfile() {
        return Journal.callBoolean("Native_SinaWeiboGetFriendsProfile");
    }

    public static boolean Native_SinaWeiboSendInviteMessage(String a, String b, String c) {
        return Journal.callBoolean("Native_SinaWeiboSendInviteMessage", a, b, c);
    }

    public static boolean Native_SinaWeiboPostStory(String a, String b) {
        return Journal.callBoolean("Native_SinaWeiboPostStory", a, b);
    }

    public static native void LoginFinished(boolean ok, String text);
    public static native void LogoutFinished(boolean ok, String text);
    public static native void SendInviteLinkMessageFinished(boolean ok, String text);
    public static native void PostStoryFinished(boolean ok, String text);
    public static native void GetUserProfile(boolean ok, String json);
    public static native void GetFriendsFinished(boolean ok, String json);
    public static native void UnregisterFinished(boolean ok, String text);
    public static native void SendMessageFinished(boolean ok, String text);
}
