package com.quorvant.social.kakao;

import kq.test.Journal;

public final class KakaoSocial {
    private KakaoSocial() {}

    public static void Native_KakaoLogin() { Journal.call("Native_KakaoLogin"); }
    public static void Native_KakaoLogout() { Journal.call("Native_KakaoLogout"); }
    public static void Native_KakaoUnregister() { Journal.call("Native_KakaoUnregister"); }
    public static void Native_KakaoLocalUser() { Journal.call("Native_KakaoLocalUser"); }
    public static void Native_KakaoGetFriends() { Journal.call("Native_KakaoGetFriends"); }

    public static int Native_KakaoIsLogin() {
        Object answer = Journal.call("Native_KakaoIsLogin");
        return answer instanceof Boolean && (Boolean) answer ? 7 : 0;
    }

    public static void Native_KakaoSendLinkMessage(String template, String sender, String image,
                                                   String message, String level, String score,
                                                   String execute) {
        Journal.call("Native_KakaoSendLinkMessage", template, sender, image, message, level,
                     score, execute);
    }

    public static void Native_KakaoSendInviteLinkMessage(String template, String message,
                                                         String execute) {
        Journal.call("Native_KakaoSendInviteLinkMessage", template, message, execute);
    }

    public static void Native_KakaoPostStory(String first, String second) {
        Journal.call("Native_KakaoPostStory", first, second);
    }

    public static native void KakaoLoginFinished(boolean ok, String json);
    public static native void KakaoLogoutFinished(boolean ok, String json);
    public static native void KakaoUnregisterFinished(boolean ok, String json);
    public static native void KakaoGetLocalUserFinished(boolean ok, String json);
    public static native void KakaoGetFriendsFinished(boolean ok, String json);
    public static native void KakaoSendLinkMessageFinished(boolean ok, String json);
    public static native void KakaoSendMessageFinished(boolean ok, String json);
    public static native void KakaoSendInviteLinkMessageFinished(boolean ok, String json);
    public static native void KakaoPostStoryFinished(boolean ok, String json);
}
