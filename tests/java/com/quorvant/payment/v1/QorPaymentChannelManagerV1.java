package com.quorvant.payment.v1;

import java.util.HashMap;

/** The store manager's answers to the native purchase handler. */
public final class QorPaymentChannelManagerV1 {
    private QorPaymentChannelManagerV1() {}

    public static native void NativeOnReceivedProducts(HashMap<String, Object> products);
    public static native void NativeDidCompleteTransactionLocally(Object purchase);
    public static native void NativeDidFailedTransaction(Object purchase);
    public static native void NativeCancelledTransaction(Object purchase);
}
