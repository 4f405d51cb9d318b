// A class whose initialisation fails, so that looking up one of its methods raises an error.
package org.spectra.jnitest;

public final class BrokenInit {
    static final int VALUE = Integer.parseInt("not a number");

    private BrokenInit() {}

    public static void run() {}
}
