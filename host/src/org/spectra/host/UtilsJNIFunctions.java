// The host's utility calls made by the game through JNI: a memory report and text measurement.
package org.spectra.host;

import java.awt.Font;
import java.awt.font.FontRenderContext;
import java.awt.font.LineMetrics;
import java.awt.font.TextAttribute;
import java.awt.font.TextLayout;
import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Static entry points called from native code. None of them lets an exception escape: a pending
 * Java exception would surface at some unrelated later JNI call of the game.
 */
public final class UtilsJNIFunctions {
    /** Where the game's "Arial" lives on Debian (fonts-liberation2); same advances as Arial. */
    static final String DEFAULT_FONT_FILE =
            "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    static final String FONT_FAMILY = "Liberation Sans";
    /** Lets a test or an unusual install point at another TTF file. */
    static final String FONT_FILE_PROPERTY = "spectra.font";

    static {
        // The game draws with SDL; AWT is only used for font metrics and must never open a display.
        if (System.getProperty("java.awt.headless") == null) {
            System.setProperty("java.awt.headless", "true");
        }
    }

    /*
     * Fractional metrics and no transform: advances come out unhinted, in the units of the font
     * size and linear in it, which is what the native layout multiplies and compares.
     */
    private static final FontRenderContext RENDER_CONTEXT = new FontRenderContext(null, true, true);

    /** Labels use a handful of sizes; a runaway caller cannot grow this past the bound. */
    private static final int MAX_CACHED_SIZES = 64;
    private static final Map<Float, SizedFont> FONTS_BY_SIZE = new ConcurrentHashMap<>();

    private static volatile boolean fontFailureReported;

    /** The launcher keeps the report for --verbose runs; the phone's log always has it. */
    private static volatile boolean memoryReportShown = true;

    static void showMemoryReport(boolean shown) {
        memoryReportShown = shown;
    }

    private UtilsJNIFunctions() {}

    /** One line each: JVM heap used, committed and maximum, then the process's resident memory. */
    public static void printMemInfo() {
        if (!memoryReportShown) {
            return;
        }
        try {
            Runtime runtime = Runtime.getRuntime();
            long total = runtime.totalMemory();
            long used = total - runtime.freeMemory();
            long max = runtime.maxMemory();
            StringBuilder out = new StringBuilder();
            out.append("memory: heap used ").append(kibibytes(used)).append(" kB\n");
            out.append("memory: heap total ").append(kibibytes(total)).append(" kB\n");
            out.append("memory: heap max ")
                    .append(max == Long.MAX_VALUE ? "unlimited" : kibibytes(max) + " kB").append('\n');
            long resident = residentKibibytes(Path.of("/proc/self/status"));
            out.append("memory: resident ")
                    .append(resident < 0 ? "unknown" : resident + " kB").append('\n');
            System.out.print(out);
            System.out.flush();
        } catch (Throwable failure) {
            reportQuietly("memory report failed: " + failure);
        }
    }

    /** Advance width of the text in the game's system font; 0 for null, -1 on failure. */
    public static float getTextRequiredWidth(String text, float fontSize) {
        if (text == null) {
            return 0f;
        }
        try {
            SizedFont font = fontFor(fontSize);
            if (font == null) {
                return -1f;
            }
            float widest = 0f;
            // A label breaks at newlines, so the widest line is what it needs.
            for (String line : text.split("\r?\n", -1)) {
                widest = Math.max(widest, font.advance(line));
            }
            return widest;
        } catch (Throwable failure) {
            reportFontFailure(failure.toString());
            return -1f;
        }
    }

    /**
     * Height of one line at this size: ascent plus descent. The line gap is left out because the
     * native wrapping already spaces lines at 1.5 times this height.
     */
    public static float getTextRequiredHeight(String text, float fontSize) {
        if (text == null) {
            return 0f;
        }
        try {
            SizedFont font = fontFor(fontSize);
            return font == null ? -1f : font.lineHeight;
        } catch (Throwable failure) {
            reportFontFailure(failure.toString());
            return -1f;
        }
    }

    /** Null for a size no font can have (negative, NaN, infinite) or when no font is there. */
    private static SizedFont fontFor(float fontSize) {
        if (!(fontSize >= 0f) || Float.isInfinite(fontSize)) {
            return null;
        }
        SizedFont cached = FONTS_BY_SIZE.get(fontSize);
        if (cached != null) {
            return cached;
        }
        Font base = BaseFont.FONT;
        if (base == null) {
            return null;
        }
        if (FONTS_BY_SIZE.size() >= MAX_CACHED_SIZES) {
            FONTS_BY_SIZE.clear();
        }
        return FONTS_BY_SIZE.computeIfAbsent(fontSize, size -> new SizedFont(base, size));
    }

    /** Loaded on first measurement, so that class loading through JNI stays cheap. */
    private static final class BaseFont {
        static final Font FONT = load();

        private static Font load() {
            String file = System.getProperty(FONT_FILE_PROPERTY, DEFAULT_FONT_FILE);
            try {
                return Font.createFont(Font.TRUETYPE_FONT, new File(file));
            } catch (Exception fromFile) {
                // Not at the usual place: the JDK may still find the family through its own scan.
                Font byName = new Font(FONT_FAMILY, Font.PLAIN, 1);
                if (FONT_FAMILY.equals(byName.getFamily(java.util.Locale.ROOT))) {
                    return byName;
                }
                reportFontFailure("no " + FONT_FAMILY + " (" + file + ": " + fromFile.getMessage()
                        + "); install fonts-liberation2");
                return null;
            }
        }
    }

    /** The base font at one size, with the features the native renderer applies. */
    private static final class SizedFont {
        final Font font;
        final float lineHeight;

        SizedFont(Font base, float size) {
            Map<TextAttribute, Object> attributes = new HashMap<>();
            attributes.put(TextAttribute.SIZE, size);
            attributes.put(TextAttribute.KERNING, TextAttribute.KERNING_ON);
            attributes.put(TextAttribute.LIGATURES, TextAttribute.LIGATURES_ON);
            font = base.deriveFont(attributes);
            LineMetrics metrics = font.getLineMetrics("Hg", RENDER_CONTEXT);
            lineHeight = metrics.getAscent() + metrics.getDescent();
        }

        float advance(String line) {
            if (line.isEmpty() || font.getSize2D() == 0f) {
                return 0f; // TextLayout refuses empty text
            }
            return new TextLayout(line, font, RENDER_CONTEXT).getAdvance();
        }
    }

    static long residentKibibytes(Path status) {
        try (BufferedReader reader = Files.newBufferedReader(status, StandardCharsets.UTF_8)) {
            for (String line = reader.readLine(); line != null; line = reader.readLine()) {
                if (line.startsWith("VmRSS:")) {
                    String[] fields = line.substring("VmRSS:".length()).trim().split("\\s+");
                    return Long.parseLong(fields[0]);
                }
            }
        } catch (IOException | RuntimeException unreadable) {
            // Not Linux, or no procfs: the report says "unknown".
        }
        return -1;
    }

    private static long kibibytes(long bytes) {
        return bytes / 1024;
    }

    private static void reportFontFailure(String why) {
        if (!fontFailureReported) {
            fontFailureReported = true;
            reportQuietly("text measurement unavailable: " + why);
        }
    }

    private static void reportQuietly(String message) {
        try {
            System.err.println("spectra host: " + message);
        } catch (Throwable ignored) {
            // Nothing left to tell it to.
        }
    }
}
