package com.quorvant.payment.v1;

/** The payment channel's questions about pay codes and products. */
public final class QorPaymentChannelBaseV1 {
    private QorPaymentChannelBaseV1() {}

    public static native String NativeGetPayCodeFromSku(int channel, String sku);
    public static native String NativeGetSkuFromPayCode(int channel, String payCode);
    public static native Object[] NativeGetProductsInfo(int channel);
}
