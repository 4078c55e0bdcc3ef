package com.quorvant.social.facebook;

import kq.test.Journal;

public final class QorSocialSDKFacebook {
    private static long pointer;

    private QorSocialSDKFacebook() {}

    /** The address the native bridge gave, as the Java side hands it back. */
    public static long pointer() {
        return pointer;
    }

    public static void Native_SetPtr(long value) {
        pointer = value;
        Journal.call("Native_SetPtr");
    }

    public static boolean Native_IsSessionActive() {
        return Journal.callBoolean("Native_IsSessionActive");
    }

    public static String Native_AccessToken() {
        return (String) Journal.call("Native_AccessToken");
    }

    public static String Native_CurrentPermissions() {
        return (String) Journal.call("Native_CurrentPermissions");
    }

    public static void Native_Logout() { Journal.call("Native_Logout"); }

    public static void Native_FetchFriendsInfo(int limit) {
        Journal.call("Native_FetchFriendsInfo", limit);
    }

    public static void Native_FetchInvitableFriends(int limit) {
        Journal.call("Native_FetchInvitableFriends", limit);
    }

    public static void Native_FetchUserInfo() { Journal.call("Native_FetchUserInfo"); }

    public static void Native_FetchRequests() { Journal.call("Native_FetchRequests"); }

    public static void Native_Login(String[] permissions) {
        Journal.call("Native_Login", (Object) permissions);
    }

    public static void Native_DeleteRequest(String[] ids) {
        Journal.call("Native_DeleteRequest", (Object) ids);
    }

    public static void Native_PostStory(String name, String caption, String description,
                                        String link, String deepLink) {
        Journal.call("Native_PostStory", name, caption, description, link, deepLink);
    }

    public static void Naitve_PostCustomStory(String action, String type, String url) {
        Journal.call("Naitve_PostCustomStory", action, type, url);
    }

    public static void Native_SendRequest(String title, String message, String action,
                                          String objectId, String data, String[] recipients) {
        Journal.call("Native_SendRequest", title, message, action, objectId, data, recipients);
    }

    public static native void sessionCallback(long pointer, int type, String text);
    public static native void postStroyCallback(long pointer, int type, String text);
    public static native void postCustomStroyCallback(long pointer, int flag, String text);
    public static native void deleteRequestCallback(long pointer, boolean ok, String first, String second);
    public static native void publishPermissionCallback(long pointer, boolean granted);
    public static native void sendRequestCallback(long pointer, int type, String text);
    public static native void userInfoCallback(long pointer, boolean ok, String json);
    public static native void friendsInfoCallback(long pointer, boolean ok, String json);
    public static native void invitableFriendsCallback(long pointer, boolean ok, String json);
    public static native void requestCallback(long pointer, boolean ok, String json);

    public static native void nativeCallbackLogin(long pointer, int code, String text);
    public static native void nativeCallbackLogout(long pointer, int code, String text);
    public static native void nativeCallbackCustomStory(long pointer, int code, String text);
    public static native void nativeCallbackShare(long pointer, int code, String text);
    public static native void nativeCallbackSessionStateChange(long pointer, int code, String text, int state);
    public static native void nativeCallbackDeleteRequests(long pointer, int code, String text, String ids);
    public static native void nativeCallbackSendRequest(long pointer, int code, String text, String ids);
    public static native void nativeCallbackUserDetail(long pointer, int code, String text, String json);
    public static native void nativeCallbackFriends(long pointer, int code, String text, String json);
    public static native void nativeCallbackInvitableFriends(long pointer, int code, String text, String json);
    public static native void nativeCallbackFetchRequests(long pointer, int code, String text, String json);
}
