// Static methods for the JNI facility's tests: the shapes the host bridge calls (a text for a key,
// a measurement, an event) and the ways a call can go wrong.
package org.spectra.jnitest;

public final class Probe {
    private static int events = 0;

    private Probe() {}

    public static String getLocalString(String key) {
        return "text of " + key;
    }

    public static String echo(String text) {
        return text;
    }

    public static String nothing() {
        return null;
    }

    // UTF-16 units as Java sees them, so a test can tell how a native text arrived.
    public static String describeUnits(String text) {
        StringBuilder units = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            if (i > 0) units.append(' ');
            units.append(String.format("%04X", (int) text.charAt(i)));
        }
        return units.toString();
    }

    public static float getTextRequiredWidth(String text, float fontSize) {
        return text.length() * fontSize * 0.5f;
    }

    public static void logEvent() {
        events++;
    }

    public static int events() {
        return events;
    }

    public static void fail() {
        throw new IllegalStateException("host refused");
    }

    // Null dereferences that the VM turns into exceptions through its own SIGSEGV handler, once
    // the loop is compiled; enough rounds for the compiler to take it.
    public static int countNullPointerExceptions(int rounds) {
        int caught = 0;
        String[] texts = {"a", null};
        for (int i = 0; i < rounds; i++) {
            try {
                caught -= texts[i & 1].length() - 1;
            } catch (NullPointerException e) {
                caught++;
            }
        }
        return caught;
    }

    public static Thread currentThread() {
        return Thread.currentThread();
    }

    public static boolean isAlive(Thread thread) {
        return thread.isAlive();
    }
}
