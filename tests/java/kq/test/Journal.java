package kq.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Date;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** What the Java stand-ins were asked, and what they answer; set and read by the native tests. */
public final class Journal {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Long> callThreads = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Map<String, Boolean> raising = new HashMap<>();
    private static Thread lastThread;

    private Journal() {}

    public static synchronized void answer(String method, Object value) {
        answers.put(method, value);
    }

    /** The method throws from now on. */
    public static synchronized void raise(String method) {
        raising.put(method, true);
    }

    public static synchronized void reset() {
        calls.clear();
        callThreads.clear();
        answers.clear();
        raising.clear();
        lastThread = null;
    }

    /** Records the call with its arguments and answers what was set for the method (or null). */
    public static synchronized Object call(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method);
        for (Object argument : arguments) {
            line.append(' ').append(describe(argument));
        }
        calls.add(line.toString());
        callThreads.add(Thread.currentThread().getId());
        lastThread = Thread.currentThread();
        if (raising.containsKey(method)) {
            throw new IllegalStateException(method + " raised by the test");
        }
        return answers.get(method);
    }

    public static boolean callBoolean(String method, Object... arguments) {
        Object answer = call(method, arguments);
        return answer instanceof Boolean && (Boolean) answer;
    }

    /** The calls not yet taken, each ended by a line feed, in UTF-8. */
    public static synchronized byte[] takeUtf8() {
        StringBuilder taken = new StringBuilder();
        for (String call : calls) {
            taken.append(call).append('\n');
        }
        calls.clear();
        callThreads.clear();
        return taken.toString().getBytes(StandardCharsets.UTF_8);
    }

    /** The ids of the threads that made the calls not yet taken, in order. */
    public static synchronized long[] callThreadIds() {
        return callThreads.stream().mapToLong(Long::longValue).toArray();
    }

    public static synchronized long lastThreadId() {
        return lastThread == null ? -1 : lastThread.getId();
    }

    public static synchronized boolean lastThreadAlive() {
        return lastThread != null && lastThread.isAlive();
    }

    /** The value as the journal writes arguments. */
    public static String show(Object value) {
        return describe(value);
    }

    static String describe(Object value) {
        if (value == null) {
            return "null";
        }
        if (value instanceof Object[] && !(value instanceof String[])) {
            StringBuilder items = new StringBuilder("[");
            for (Object item : (Object[]) value) {
                items.append(items.length() > 1 ? "," : "").append(describe(item));
            }
            return items.append("]").toString();
        }
        if (value instanceof String) {
            return "'" + value + "'";
        }
        if (value instanceof String[]) {
            return "[" + String.join(",", (String[]) value) + "]";
        }
        if (value instanceof Date) {
            return "Date:" + ((Date) value).getTime();
        }
        if (value instanceof Map) {
            return "Map" + new TreeMap<>((Map<?, ?>) value);
        }
        if (value.getClass().getName().startsWith("com.")) {
            return value.toString();
        }
        return value.getClass().getSimpleName() + ":" + value;
    }
}
