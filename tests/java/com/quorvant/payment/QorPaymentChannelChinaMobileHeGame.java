package com.quorvant.payment;

import android.app.Activity;
import kq.test.Journal;

/** The carrier-billing payment channel. */
public final class QorPaymentChannelChinaMobileHeGame {
    private QorPaymentChannelChinaMobileHeGame() {}

    public static boolean isMusicEnabled() {
        Object answer = Journal.call("isMusicEnabled");
        return answer != null && (Boolean) answer;
    }

    public static void exitHeGameSdk(Activity activity) {
        Journal.call("exitHeGameSdk", activity);
    }
}
