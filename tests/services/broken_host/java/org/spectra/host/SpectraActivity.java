// A host activity that fails: its text lookup and its match event throw, and its other methods
// are missing. Stands in for the real one on the class path of the broken-host test.
package org.spectra.host;

public final class SpectraActivity {
    private SpectraActivity() {}

    public static String getLocalString(String key) {
        throw new IllegalStateException("no texts for " + key);
    }

    public static void logGameStart(String winTarget, String winCondition, String twisterMode,
            String complexity, String players, String drawMode) {
        throw new IllegalStateException("analytics down");
    }
}
