package kq.app;

import com.quorvant.social.facebook.QorSocialSDKFacebook;
import com.quorvant.social.google.GooglePlusSocial;

/** Social SDK answers the way the SDKs make them: from a thread of their own. */
public final class SocialAnswers {
    private SocialAnswers() {}

    private static void runAndJoin(Runnable body) throws InterruptedException {
        Thread thread = new Thread(body, "social-callbacks");
        thread.start();
        thread.join();
    }

    public static String pointerText() {
        return Long.toString(QorSocialSDKFacebook.pointer());
    }

    /** A login, the profile and a sent request, with the address the bridge gave. */
    public static void facebook() throws InterruptedException {
        long pointer = QorSocialSDKFacebook.pointer();
        runAndJoin(() -> {
            QorSocialSDKFacebook.sessionCallback(pointer, 1, "opened");
            QorSocialSDKFacebook.userInfoCallback(pointer, true, "{\"id\":\"7\",\"name\":\"Ann\"}");
            QorSocialSDKFacebook.sendRequestCallback(pointer, 1, "a,b");
        });
    }

    public static void googlePlus() throws InterruptedException {
        runAndJoin(() -> {
            GooglePlusSocial.AuthFinished(1);
            GooglePlusSocial.GetUserProfile(1, "{\"user_id\":\"g1\",\"user_installed\":true}");
            GooglePlusSocial.ShareFinished(0);
        });
    }
}
