package com.tarnik.pebbleon;

import kq.test.Journal;

/** The carrier-billing variant's activity. */
public final class GlimmerwoodChinese {
    private GlimmerwoodChinese() {}

    public static boolean isChinaMobileHeGameIntegrated() {
        Object answer = Journal.call("isChinaMobileHeGameIntegrated");
        return answer != null && (Boolean) answer;
    }
}
