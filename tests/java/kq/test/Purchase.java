package kq.test;

/** A store purchase as the Java store reports it. */
public final class Purchase {
    private final String sku;
    private final String orderId;

    public Purchase(String sku, String orderId) {
        this.sku = sku;
        this.orderId = orderId;
    }

    public String getSku() { return sku; }
    public String getOrderId() { return orderId; }
}
