// The activity that starts the game; the game asks it for localised texts and reports match events.
package org.spectra.host;

import java.util.Arrays;
import java.util.List;

/**
 * The static methods here are called from native code through JNI with fixed names and
 * signatures. Each one catches everything: an exception left pending for the native caller would
 * break its next JNI call far from the cause.
 */
public final class SpectraActivity {
    private SpectraActivity() {}

    /** How long a clean exit waits for the analytics log to reach the disk. */
    private static final long EXIT_FLUSH_MILLIS = 2000;

    /**
     * The desktop launcher, as the phone's activity starts the game: loads the game library
     * (whose load hook hands this VM to the native side), then runs its native start with the
     * remaining arguments until the window closes, and exits with its status.
     *
     * @param args the absolute path of the game library, then the game's own arguments
     */
    public static void main(String[] args) {
        if (args.length < 1) {
            System.err.println("usage: SpectraActivity /absolute/path/libspectra.so [game arguments]");
            System.exit(2);
            return;
        }
        try {
            System.load(args[0]);
        } catch (UnsatisfiedLinkError | SecurityException failure) {
            System.err.println("spectra: cannot load " + args[0] + ": " + failure.getMessage());
            System.exit(1);
            return;
        }
        String[] gameArgs = Arrays.copyOfRange(args, 1, args.length);
        // A desktop terminal stays quiet unless asked: the report is one of the debug lines.
        UtilsJNIFunctions.showMemoryReport(Arrays.asList(gameArgs).contains("--verbose"));
        int status = nativeMain(gameArgs);
        flushAnalytics(EXIT_FLUSH_MILLIS);
        System.exit(status);
    }

    /** The game's native start: opens the window and runs the engine; the exit status. */
    private static native int nativeMain(String[] args);

    /** The text for the key in the user's language; the key itself when no text is known. */
    public static String getLocalString(String key) {
        if (key == null) {
            return "";
        }
        try {
            return LocalTexts.current().text(key);
        } catch (Throwable failure) {
            return key;
        }
    }

    /** The six option labels of a started match, in the order the game sends them. */
    public static void logGameStart(String winTarget, String winCondition, String twisterMode,
            String complexity, String players, String drawMode) {
        record("gameStart", List.of(nonNull(winTarget), nonNull(winCondition), nonNull(twisterMode),
                nonNull(complexity), nonNull(players), nonNull(drawMode)));
    }

    public static void logGameWonEvent() {
        record("gameWon", null);
    }

    public static void logGameLostEvent() {
        record("gameLost", null);
    }

    public static void logGameQuitEvent() {
        record("gameQuit", null);
    }

    public static void logGameOnHelpEvent() {
        record("gameHelp", null);
    }

    /**
     * Waits up to the timeout until every event logged so far is on disk (or lost to a reported
     * I/O error); true when that happened in time. For tests and for a clean shutdown.
     */
    public static boolean flushAnalytics(long timeoutMillis) {
        try {
            return AnalyticsLog.shared().flush(timeoutMillis);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            return false;
        }
    }

    /** Events dropped because the queue was full. */
    public static long droppedAnalyticsEvents() {
        return AnalyticsLog.shared().droppedCount();
    }

    private static void record(String event, List<String> options) {
        try {
            AnalyticsLog.shared().log(event, options);
        } catch (Throwable failure) {
            // Analytics must never cost the game anything, not even a crash.
        }
    }

    /** List.of refuses nulls; a label the native side could not build arrives as "". */
    private static String nonNull(String text) {
        return text == null ? "" : text;
    }
}
