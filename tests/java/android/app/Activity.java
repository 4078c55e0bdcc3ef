package android.app;

/** The platform's activity, as far as the native side passes one on. */
public class Activity {
    protected Activity() {}
}
