// A host utility class that fails: measuring the width and the memory report throw, and the
// height has the wrong signature, so it cannot be found.
package org.spectra.host;

public final class UtilsJNIFunctions {
    private UtilsJNIFunctions() {}

    public static void printMemInfo() {
        throw new OutOfMemoryError("pretend");
    }

    public static float getTextRequiredWidth(String text, float fontSize) {
        throw new ArithmeticException("no font");
    }

    public static float getTextRequiredHeight(String text) {
        return 1f;
    }
}
