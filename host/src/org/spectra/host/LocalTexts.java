// The game's texts by key, in English or German, from the UTF-8 bundles packaged with the host.
package org.spectra.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.util.Collections;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;
import java.util.Properties;
import java.util.Set;

final class LocalTexts {
    static final String ENGLISH = "en";
    static final String GERMAN = "de";
    /** Forces a language whatever the default locale says (-Dspectra.lang=de). */
    static final String LANGUAGE_PROPERTY = "spectra.lang";

    /** Text by key; a German bundle is laid over the English one, so English fills any gap. */
    private final Map<String, String> texts;
    private final String language;

    private LocalTexts(String language, Map<String, String> texts) {
        this.language = language;
        this.texts = texts;
    }

    /** The texts for the running process, chosen once on first use. */
    static LocalTexts current() {
        return Current.TEXTS;
    }

    private static final class Current {
        static final LocalTexts TEXTS =
                forLanguage(chooseLanguage(System.getProperty(LANGUAGE_PROPERTY), Locale.getDefault()));
    }

    /** German for "de" (also "de-AT", "de_CH"), English for anything else. */
    static String chooseLanguage(String override, Locale defaultLocale) {
        String wanted = override != null && !override.isBlank()
                ? override.trim() : defaultLocale.getLanguage();
        String language = wanted.split("[-_]", 2)[0].toLowerCase(Locale.ROOT);
        return GERMAN.equals(language) ? GERMAN : ENGLISH;
    }

    static LocalTexts forLanguage(String language) {
        Map<String, String> merged = new HashMap<>();
        putAll(merged, loadBundle(ENGLISH));
        if (GERMAN.equals(language)) {
            putAll(merged, loadBundle(GERMAN));
        }
        return new LocalTexts(GERMAN.equals(language) ? GERMAN : ENGLISH,
                Collections.unmodifiableMap(merged));
    }

    String language() {
        return language;
    }

    /** "" for no key; the key itself for a key no bundle knows, so a gap shows on screen. */
    String text(String key) {
        if (key == null) {
            return "";
        }
        return texts.getOrDefault(key, key);
    }

    Set<String> keys() {
        return texts.keySet();
    }

    /**
     * One bundle as packaged. A missing or undecodable bundle is reported and reads as empty:
     * the game then shows keys, which is visible without stopping it.
     */
    static Properties loadBundle(String language) {
        Properties bundle = new Properties();
        String name = "texts_" + language + ".properties";
        try (InputStream in = LocalTexts.class.getResourceAsStream(name)) {
            if (in == null) {
                System.err.println("spectra host: text bundle " + name + " is missing");
                return bundle;
            }
            // A strict decoder: a bundle saved in another encoding fails here instead of on screen.
            try (Reader reader = new InputStreamReader(in, StandardCharsets.UTF_8.newDecoder())) {
                bundle.load(reader);
            }
        } catch (IOException | IllegalArgumentException unreadable) {
            System.err.println("spectra host: text bundle " + name + " unreadable: " + unreadable);
            bundle.clear();
        }
        return bundle;
    }

    private static void putAll(Map<String, String> into, Properties bundle) {
        for (String key : bundle.stringPropertyNames()) {
            into.put(key, bundle.getProperty(key));
        }
    }
}
