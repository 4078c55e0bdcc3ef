package kq.test;

/** Loads the game library for the app's class loader, as the app does. */
public final class NativeLibrary {
    private NativeLibrary() {}

    public static void load(String path) {
        System.load(path);
    }
}
