package kq.app;

/** Null dereferences often enough to be compiled: compiled code finds them by a fault. */
public final class NullFaults {
    private NullFaults() {}

    private static int length(String text) { return text.length(); }

    /** How many of the texts were null, counted by the NullPointerException each one raises. */
    public static int caught(int times) {
        int caught = 0;
        for (int i = 0; i < times; ++i) {
            try {
                length(i % 1000 == 0 ? "text" : null);
            } catch (NullPointerException e) {
                ++caught;
            }
        }
        return caught;
    }
}
