package com.quorvant.payment;

public final class QorPaymentSkuData {
    private final String sku;
    private final String payCode;
    private final String price;
    private final String name;

    public QorPaymentSkuData(String sku, String payCode, String price, String name) {
        this.sku = sku;
        this.payCode = payCode;
        this.price = price;
        this.name = name;
    }

    @Override
    public String toString() {
        return sku + "/" + payCode + "/" + price + "/" + name;
    }
}
