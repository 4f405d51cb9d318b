// Checks of the Java host, one group per run: java org.spectra.host.HostTests GROUP [ARG].
package org.spectra.host;

import java.io.BufferedReader;
import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Properties;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public final class HostTests {
    /** Every key the game asks the host for, by the screen that shows it. */
    static final List<String> GAME_KEYS = List.of(
            // settings: the name a new player starts with
            "DefaultPlayerName",
            // option labels
            "kGameComplexityEasy", "kGameComplexityMedium", "kGameComplexityHard",
            // the expert, named where a match's strength is (its records, the host's match start)
            "kGameComplexityExpert",
            "kGameDrawModeDrawAndPlay", "kGameDrawModeDrawOnly",
            "kGameTwisterDisabled", "kGameTwisterEnabled",
            "kGameWinConditionScore", "kGameWinConditionRounds",
            "kGameRounds3", "kGameRounds5", "kGameRounds10",
            "kGameScore250", "kGameScore500", "kGameScore1000",
            "kGameMode4Players", "kGameMode2Players",
            // option explanations
            "kGameTipComplexityEasy", "kGameTipComplexityMedium", "kGameTipComplexityHard",
            "kGameTipDrawModeDrawAndPlay", "kGameTipDrawModeDrawOnly",
            "kGameTipTwisterDisabled", "kGameTipTwisterEnabled",
            "kGameTipWinConditionScore", "kGameTipWinConditionRounds",
            "kGameTipRounds3", "kGameTipRounds5", "kGameTipRounds10",
            "kGameTipScore250", "kGameTipScore500", "kGameTipScore1000",
            "kGameTipMode4Players", "kGameTipMode2Players",
            // option names on the toggles
            "kGameOptionComplexity", "kGameOptionWinCondition", "kGameOptionWinType",
            "kGameOptionDrawMode", "kGameOptionTwisterMode", "kGameOptionNoOfPlayers",
            // table messages
            "Draw2", "Draw4", "Skip", "Reverse", "Pass", "PlayHint",
            // the first turn's hint when a tap plays
            "PlayHintTap", "PlayHintDoubleTap",
            // colour changed
            "SuiteChangedGreen", "SuiteChangedRed", "SuiteChangedYellow", "SuiteChangedBlue",
            // score board
            "GameScoreTitleWonRound", "GameScoreTitleWonScore", "GameScoreTitleLostRound",
            "GameScoreTitleLostScore", "GameScoreTitleGameWon", "GameScoreTitleGameLost",
            "GameScoreTitleWinScore", "GameScoreTitleWinRound", "TapToStart", "TapToContinue",
            "RoundWinnerPoints", "RoundWinnerRounds",
            // menus and options heading
            "MenuSinglePlayerQuickPlay", "MenuSinglePlayerCustomize", "MenuSinglePlayerContinue", "MatchDataRefused",
            "MenuResume", "MenuRestart", "MenuSPAbandon", "SinglePlayerGameOptionsHeading",
            // the comfort screen: its button on the options screen, its heading, each setting's
            // name, its values' labels and their explanations
            "OptionsComfort", "ComfortHeading",
            "ComfortGameSpeedName", "ComfortPlayGestureName", "ComfortAskBeforeLeavingName",
            "ComfortLargerTextName", "ComfortMoveLogName", "ComfortStrongMarkingName",
            "ComfortSpeed100", "ComfortSpeed150", "ComfortSpeed200", "ComfortSpeed300",
            "ComfortPlayByDrag", "ComfortPlayByTap", "ComfortPlayByDoubleTap", "ComfortOff", "ComfortOn",
            "ComfortTipSpeed100", "ComfortTipSpeed150", "ComfortTipSpeed200", "ComfortTipSpeed300",
            "ComfortTipPlayByDrag", "ComfortTipPlayByTap", "ComfortTipPlayByDoubleTap",
            "ComfortTipAskOff", "ComfortTipAskOn", "ComfortTipLargerTextOff", "ComfortTipLargerTextOn",
            "ComfortTipMoveLogOff", "ComfortTipMoveLogOn",
            "ComfortTipStrongMarkingOff", "ComfortTipStrongMarkingOn",
            // tips
            "GameHelpDraw2", "TipDraw2Body", "GameHelpDraw4", "TipDraw4Body",
            "GameHelpReverse", "TipReverseBody", "GameHelpSkip", "TipSkipBody",
            "GameHelpTwister", "TipTwisterBody", "GameHelpWild", "TipWildBody",
            "TipPickingUpCardHeading", "TipPickingUpCardBody",
            "TipPlayingACardHeading", "TipPlayingACardBody",
            "TipScoringHeading", "TipScoringBody",
            "TipDrawAndPlayHeading", "TipDrawAndPlayBody",
            "TipDrawAndSkipHeading", "TipDrawAndSkipBody",
            "TipScoreGameHeading", "TipScoreGameBody",
            "TipRoundGameHeading", "TipRoundGameBody",
            // credits
            "CreditsHeading", "CreditsThanks", "CreditsRightsNotice",
            // move log and hint button
            "MoveColourGreen", "MoveColourRed", "MoveColourYellow", "MoveColourBlue",
            "MoveCardOfColour", "MoveValueDraw2", "MoveCardWild", "MoveCardDraw4", "MoveCardTwister",
            "MovePlayed", "MovePlayedYou", "MoveMakesDraw", "MoveMakesDrawYou", "MoveDrew", "MoveDrewYou",
            "MovePassed", "MovePassedYou", "MoveChose", "MoveChoseYou", "MoveSkipped", "MoveSkippedYou",
            "MoveRoundOver", "MoveRoundOverYou", "MoveRoundWon", "MoveRoundWonYou", "HintButton",
            // asking before leaving, and the in-game menu's captions
            "QuestionAbandon", "QuestionAbandonYes", "QuestionRestart", "QuestionRestartYes", "QuestionNo",
            "MenuCaptionOptions", "MenuCaptionScores", "MenuCaptionSoundOn", "MenuCaptionSoundOff",
            // the player's record
            "StatsHeading", "StatsNoMatches", "StatsPlayed", "StatsWon", "StatsCurrentStreak", "StatsBestStreak",
            "StatsPointsPerRound", "StatsTrend", "StatsKindWon", "StatsLastMatches", "StatsDate", "StatsResult",
            "StatsOpponents", "StatsScore", "StatsResultWon", "StatsResultLost", "StatsResultAbandoned",
            "StatsNextPage", "StatsReset", "StatsResetQuestion", "StatsResetYes", "StatsResetNo",
            // the house rules screen and the house rules' tips
            "OptionsHouseRules", "HouseRulesHeading",
            "HouseRuleStackingName", "HouseRuleJumpInName", "HouseRuleSevenZeroName", "HouseRuleDrawToPlayName",
            "HouseRuleChallengeName", "ExpertComputersName",
            "kHouseRuleStackingOff", "kHouseRuleStackingOn", "kHouseRuleJumpInOff", "kHouseRuleJumpInOn",
            "kHouseRuleSevenZeroOff", "kHouseRuleSevenZeroOn", "kHouseRuleDrawToPlayOff", "kHouseRuleDrawToPlayOn",
            "kHouseRuleChallengeOff", "kHouseRuleChallengeOn", "kExpertComputersOff", "kExpertComputersOn",
            "kHouseRuleTipStackingOff", "kHouseRuleTipStackingOn", "kHouseRuleTipJumpInOff", "kHouseRuleTipJumpInOn",
            "kHouseRuleTipSevenZeroOff", "kHouseRuleTipSevenZeroOn", "kHouseRuleTipDrawToPlayOff",
            "kHouseRuleTipDrawToPlayOn", "kHouseRuleTipChallengeOff", "kHouseRuleTipChallengeOn",
            "kExpertComputersTipOff", "kExpertComputersTipOn",
            "TipStackingHeading", "TipStackingBody", "TipJumpInHeading", "TipJumpInBody", "TipSevenZeroHeading",
            "TipSevenZeroBody", "TipDrawToPlayHeading", "TipDrawToPlayBody", "TipChallengeHeading",
            "TipChallengeBody",
            // house rules on the table
            "HouseStacked", "HouseTakeDraw", "HouseChallenge", "HouseChallengeAsk", "HouseCaught",
            "HouseChallengeFailed", "HouseJumpIn", "HouseSwap", "HouseHandsPassed", "HouseChooseSwap");

    /** Headings filled with the match target by the native side's printf into 136 bytes. */
    static final List<String> TARGET_HEADINGS = List.of(
            "GameScoreTitleWonRound", "GameScoreTitleWonScore", "GameScoreTitleLostRound",
            "GameScoreTitleLostScore", "GameScoreTitleWinScore", "GameScoreTitleWinRound");
    static final int HEADING_BYTES = 135;
    static final int[] TARGETS = {3, 5, 10, 250, 500, 1000};

    private static final Pattern PRINTF_CONVERSION = Pattern.compile(
            "%(%|[-+ #0]*(\\d+|\\*)?(\\.(\\d+|\\*))?(hh|h|ll|l|j|z|t|L)?[diouxXeEfFgGaAcspn])");

    private static int checks;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        String group = args.length > 0 ? args[0] : "";
        switch (group) {
            case "texts" -> texts();
            case "language" -> language(args.length > 1 ? args[1] : "");
            case "measure" -> measure();
            case "memory" -> memory();
            case "analytics" -> analytics();
            case "burst" -> burst();
            default -> fail("unknown group '" + group + "'");
        }
        for (String failure : failures) {
            System.out.println("FAILED: " + failure);
        }
        System.out.println("host " + group + ": " + (checks - failures.size()) + " passed, "
                + failures.size() + " failed");
        System.exit(failures.isEmpty() && checks > 0 ? 0 : 1);
    }

    // --- texts -------------------------------------------------------------------------------

    static void texts() {
        Set<String> wanted = new TreeSet<>(GAME_KEYS);
        check(wanted.size() == GAME_KEYS.size(), "the key list names no key twice");
        for (String language : List.of(LocalTexts.ENGLISH, LocalTexts.GERMAN)) {
            Properties bundle = LocalTexts.loadBundle(language);
            Set<String> keys = new TreeSet<>(bundle.stringPropertyNames());
            Set<String> missing = new TreeSet<>(wanted);
            missing.removeAll(keys);
            Set<String> extra = new TreeSet<>(keys);
            extra.removeAll(wanted);
            check(missing.isEmpty(), language + " bundle lacks " + missing);
            check(extra.isEmpty(), language + " bundle has keys the game never asks for: " + extra);
            for (String key : keys) {
                String text = bundle.getProperty(key);
                check(!text.isBlank(), language + " " + key + " is empty");
                check(text.equals(text.strip()), language + " " + key + " has edge blanks");
                check(text.indexOf('\uFFFD') < 0 && !text.contains("Ã"),
                        language + " " + key + " was not read as UTF-8: " + text);
                check(!text.contains("\n"), language + " " + key + " holds a line break");
                if (TARGET_HEADINGS.contains(key)) {
                    checkTargetHeading(language, key, text);
                } else {
                    // Never a format: a stray % would be taken as one if a caller printf'd it.
                    check(text.indexOf('%') < 0, language + " " + key + " holds a %: " + text);
                }
            }
        }
        check(LocalTexts.loadBundle(LocalTexts.GERMAN).getProperty("SuiteChangedGreen").endsWith("Grün"),
                "German umlauts survive the bundle reader");
        check(LocalTexts.loadBundle(LocalTexts.ENGLISH).getProperty("CreditsRightsNotice").contains("©"),
                "the rights notice carries the copyright sign");
        // The credits name our licence and every part the game and its page are built on.
        for (String language : List.of(LocalTexts.ENGLISH, LocalTexts.GERMAN)) {
            Properties bundle = LocalTexts.loadBundle(language);
            String credits = bundle.getProperty("CreditsThanks") + " " + bundle.getProperty("CreditsRightsNotice");
            for (String part : List.of("MIT", "SDL2", "SDL_image", "SDL_ttf", "SDL_mixer", "SQLite", "pugixml",
                    "Liberation Sans", "OpenJDK", "Emscripten")) {
                check(credits.contains(part), language + " credits name " + part + ": " + credits);
            }
        }

        LocalTexts german = LocalTexts.forLanguage(LocalTexts.GERMAN);
        checkEquals("Grün", german.text("SuiteChangedGreen").replace("Die Farbe ist jetzt ", ""),
                "German texts answer German");
        checkEquals("NoSuchKey", german.text("NoSuchKey"), "a missing key answers itself");
        checkEquals("", german.text(null), "a null key answers the empty text");
        checkEquals("", SpectraActivity.getLocalString(null), "the activity answers null with \"\"");
        checkEquals("kGameNoSuchOption", SpectraActivity.getLocalString("kGameNoSuchOption"),
                "the activity answers a missing key with the key");
    }

    private static void checkTargetHeading(String language, String key, String text) {
        List<String> conversions = new ArrayList<>();
        Matcher m = PRINTF_CONVERSION.matcher(text);
        int at = 0;
        int percents = 0;
        while ((at = text.indexOf('%', at)) >= 0) {
            percents++;
            if (!m.find(at) || m.start() != at) {
                fail(language + " " + key + " has a % that is no conversion: " + text);
                return;
            }
            if (!m.group(1).equals("%")) {
                conversions.add(m.group(1));
            }
            at = m.end();
        }
        check(percents > 0 && conversions.equals(List.of("d")),
                language + " " + key + " needs exactly one %d, has " + conversions + ": " + text);
        for (int target : TARGETS) {
            String filled = String.format(Locale.ROOT, text, target);
            check(filled.getBytes(StandardCharsets.UTF_8).length <= HEADING_BYTES,
                    language + " " + key + " is over " + HEADING_BYTES + " bytes with " + target);
            check(filled.contains(Integer.toString(target)), language + " " + key + " shows the target");
        }
    }

    static void language(String expected) {
        Properties bundle = LocalTexts.loadBundle(expected);
        check(!bundle.isEmpty(), "a bundle exists for '" + expected + "'");
        for (String key : List.of("MenuResume", "kGameComplexityHard", "SuiteChangedGreen")) {
            checkEquals(bundle.getProperty(key), SpectraActivity.getLocalString(key),
                    key + " in the language of this process");
        }
        Object[][] cases = {
            {null, Locale.GERMANY, "de"}, {"", Locale.GERMAN, "de"}, {null, Locale.US, "en"},
            {null, Locale.FRANCE, "en"}, {"de", Locale.US, "de"}, {"de-AT", Locale.US, "de"},
            {"DE_ch", Locale.US, "de"}, {"en", Locale.GERMANY, "en"}, {"fr", Locale.GERMANY, "en"},
        };
        for (Object[] c : cases) {
            checkEquals(c[2], LocalTexts.chooseLanguage((String) c[0], (Locale) c[1]),
                    "language for override " + c[0] + " and locale " + c[1]);
        }
    }

    // --- measurement -------------------------------------------------------------------------

    static void measure() {
        // Liberation Sans keeps Arial's advances: "H" is 1479 of 2048 units, a line 1854 + 434.
        checkNear(100f * 1479 / 2048, UtilsJNIFunctions.getTextRequiredWidth("H", 100f), 0.05f,
                "H is measured in the real Arial-metric font");
        checkNear(100f * (1854 + 434) / 2048, UtilsJNIFunctions.getTextRequiredHeight("H", 100f), 0.05f,
                "one line is ascent plus descent");

        String[] growing = {"a", "ab", "abc", "Quick", "Quick Play", "Quick Play, please"};
        float previous = 0f;
        for (String text : growing) {
            float width = UtilsJNIFunctions.getTextRequiredWidth(text, 18f);
            check(width > previous, "'" + text + "' is wider than the shorter text (" + width + ")");
            previous = width;
        }
        float[] sizes = {6f, 12f, 18.5f, 20.25f, 36f, 72f};
        float previousWidth = 0f;
        float previousHeight = 0f;
        for (float size : sizes) {
            float width = UtilsJNIFunctions.getTextRequiredWidth("Tap to continue", size);
            float height = UtilsJNIFunctions.getTextRequiredHeight("Tap to continue", size);
            check(width > previousWidth && height > previousHeight, "text grows with size " + size);
            checkNear(width / size, UtilsJNIFunctions.getTextRequiredWidth("Tap to continue", 1f),
                    1e-3f, "width is linear in the size at " + size);
            previousWidth = width;
            previousHeight = height;
        }
        checkEquals(UtilsJNIFunctions.getTextRequiredHeight("x", 24f),
                UtilsJNIFunctions.getTextRequiredHeight("Zieh vier, Jörg!", 24f),
                "line height does not depend on the text");
        check(UtilsJNIFunctions.getTextRequiredWidth("AV", 50f)
                < UtilsJNIFunctions.getTextRequiredWidth("A", 50f)
                        + UtilsJNIFunctions.getTextRequiredWidth("V", 50f),
                "kerning applies, as in the native renderer");
        checkEquals(UtilsJNIFunctions.getTextRequiredWidth("Rot und Grün", 20f),
                UtilsJNIFunctions.getTextRequiredWidth("Rot\nRot und Grün\nBlau", 20f),
                "text with line breaks needs its widest line");

        checkEquals(0f, UtilsJNIFunctions.getTextRequiredWidth(null, 18f), "null text has no width");
        checkEquals(0f, UtilsJNIFunctions.getTextRequiredHeight(null, 18f), "null text has no height");
        checkEquals(0f, UtilsJNIFunctions.getTextRequiredWidth("", 18f), "empty text has no width");
        check(UtilsJNIFunctions.getTextRequiredHeight("", 18f) > 0f, "empty text still takes a line");
        checkEquals(0f, UtilsJNIFunctions.getTextRequiredWidth("Pass", 0f), "size 0 measures 0");
        for (float bad : new float[] {-1f, Float.NaN, Float.POSITIVE_INFINITY}) {
            checkEquals(-1f, UtilsJNIFunctions.getTextRequiredWidth("Pass", bad), "width at size " + bad);
            checkEquals(-1f, UtilsJNIFunctions.getTextRequiredHeight("Pass", bad), "height at size " + bad);
        }
        // More sizes than the cache keeps: answers stay right after it is emptied.
        float reference = UtilsJNIFunctions.getTextRequiredWidth("Skip", 10f);
        for (int i = 1; i <= 200; i++) {
            UtilsJNIFunctions.getTextRequiredWidth("Skip", 10f + i / 8f);
        }
        checkEquals(reference, UtilsJNIFunctions.getTextRequiredWidth("Skip", 10f),
                "measurements survive the size cache being emptied");
    }

    // --- memory report -----------------------------------------------------------------------

    static void memory() throws Exception {
        ByteArrayOutputStream captured = new ByteArrayOutputStream();
        PrintStream original = System.out;
        System.setOut(new PrintStream(captured, true, StandardCharsets.UTF_8));
        try {
            UtilsJNIFunctions.printMemInfo();
        } finally {
            System.setOut(original);
        }
        String[] lines = captured.toString(StandardCharsets.UTF_8).split("\n");
        String[] shapes = {"memory: heap used \\d+ kB", "memory: heap total \\d+ kB",
            "memory: heap max (\\d+ kB|unlimited)", "memory: resident [1-9]\\d* kB"};
        check(lines.length == shapes.length, "one line per figure: " + String.join(" | ", lines));
        for (int i = 0; i < Math.min(lines.length, shapes.length); i++) {
            check(lines[i].matches(shapes[i]), "line " + i + " reads '" + lines[i] + "'");
        }

        Path dir = Files.createTempDirectory("spectra-status");
        Path status = dir.resolve("status");
        Object[][] cases = {
            {"Name:\tjava\nVmPeak:\t  9000 kB\nVmRSS:\t   51234 kB\nVmData:\t1 kB\n", 51234L},
            {"Name:\tjava\nVmSize:\t1000 kB\n", -1L},
            {"VmRSS:\tlots kB\n", -1L},
        };
        for (Object[] c : cases) {
            Files.writeString(status, (String) c[0]);
            checkEquals(c[1], UtilsJNIFunctions.residentKibibytes(status), "resident from " + c[0]);
        }
        checkEquals(-1L, UtilsJNIFunctions.residentKibibytes(dir.resolve("absent")),
                "no status file reads as unknown");
    }

    // --- analytics ---------------------------------------------------------------------------

    static void analytics() throws Exception {
        Path dir = Files.createTempDirectory("spectra-analytics");
        Path first = dir.resolve("state/spectra/first.jsonl");
        System.setProperty(AnalyticsLog.PATH_PROPERTY, first.toString());

        List<String> options = List.of("500 Punkte", "say \"points\"", "back\\slash",
                "line\nbreak\ttab", "bell\u0007 and \u00e9 and \ud83c\udccf", "lone \ud800 half");
        Instant before = Instant.now();
        SpectraActivity.logGameStart(options.get(0), options.get(1), options.get(2), options.get(3),
                options.get(4), options.get(5));
        SpectraActivity.logGameWonEvent();
        SpectraActivity.logGameLostEvent();
        SpectraActivity.logGameQuitEvent();
        SpectraActivity.logGameOnHelpEvent();
        check(SpectraActivity.flushAnalytics(30_000), "the events reach the file");
        Instant after = Instant.now();

        List<String> lines = Files.readAllLines(first, StandardCharsets.UTF_8);
        check(lines.size() == 5, "one line per event, got " + lines.size());
        String[] events = {"gameStart", "gameWon", "gameLost", "gameQuit", "gameHelp"};
        for (int i = 0; i < Math.min(lines.size(), events.length); i++) {
            Map<?, ?> line = parseObject(lines.get(i));
            if (line == null) {
                continue;
            }
            checkEquals(List.of("event", "options", "time"), new ArrayList<>(line.keySet()),
                    "members of line " + i);
            checkEquals(events[i], line.get("event"), "event of line " + i);
            checkEquals(i == 0 ? options : Map.of(), line.get("options"), "options of line " + i);
            Instant time = Instant.parse((String) line.get("time"));
            check(((String) line.get("time")).endsWith("Z"), "time is UTC");
            check(!time.isBefore(before.minusMillis(1)) && !time.isAfter(after),
                    "time " + time + " lies between " + before + " and " + after);
        }

        // Each event goes to the file named when it happened.
        Path second = dir.resolve("second.jsonl");
        System.setProperty(AnalyticsLog.PATH_PROPERTY, second.toString());
        SpectraActivity.logGameWonEvent();
        check(SpectraActivity.flushAnalytics(30_000), "the event after the switch is written");
        checkEquals(5, Files.readAllLines(first).size(), "the first file keeps its lines");
        checkEquals(1, Files.readAllLines(second).size(), "the second file has the new line");

        // A file that cannot be made costs the events, is reported once, and throws nothing.
        Path blocker = dir.resolve("not-a-directory");
        Files.writeString(blocker, "");
        System.setProperty(AnalyticsLog.PATH_PROPERTY, blocker.resolve("events.jsonl").toString());
        ByteArrayOutputStream errors = new ByteArrayOutputStream();
        PrintStream originalErr = System.err;
        System.setErr(new PrintStream(errors, true, StandardCharsets.UTF_8));
        try {
            for (int i = 0; i < 3; i++) {
                SpectraActivity.logGameLostEvent();
            }
            check(SpectraActivity.flushAnalytics(30_000), "failed writes still count as done");
        } finally {
            System.setErr(originalErr);
        }
        String report = errors.toString(StandardCharsets.UTF_8);
        checkEquals(1, report.split("cannot write analytics", -1).length - 1,
                "the I/O error is reported once: " + report);
        System.setProperty(AnalyticsLog.PATH_PROPERTY, second.toString());
        SpectraActivity.logGameQuitEvent();
        check(SpectraActivity.flushAnalytics(30_000), "writing recovers on a good path");
        checkEquals(2, Files.readAllLines(second).size(), "the good file gets the next event");

        Object[][] paths = {
            {"/tmp/x.jsonl", "/xdg", "/home/p", "/tmp/x.jsonl"},
            {null, "/xdg", "/home/p", "/xdg/spectra/analytics.jsonl"},
            {"", "/xdg", "/home/p", "/xdg/spectra/analytics.jsonl"},
            {null, "relative/state", "/home/p", "/home/p/.local/state/spectra/analytics.jsonl"},
            {null, "", "/home/p", "/home/p/.local/state/spectra/analytics.jsonl"},
            {null, null, "/home/p", "/home/p/.local/state/spectra/analytics.jsonl"},
        };
        for (Object[] c : paths) {
            checkEquals(Path.of((String) c[3]),
                    AnalyticsLog.targetPath((String) c[0], (String) c[1], (String) c[2]),
                    "analytics file for property " + c[0] + ", XDG " + c[1]);
        }
        checkEquals(0L, SpectraActivity.droppedAnalyticsEvents(), "nothing dropped at this pace");
    }

    /**
     * The writer is stalled on a pipe nobody reads, as on a hung disk: 10000 events must still
     * return at once, the overflow is dropped and counted, and the rest arrive once it drains.
     */
    static void burst() throws Exception {
        Path dir = Files.createTempDirectory("spectra-burst");
        Path fifo = dir.resolve("stalled.jsonl");
        Process mkfifo = new ProcessBuilder("mkfifo", fifo.toString()).inheritIO().start();
        check(mkfifo.waitFor() == 0, "mkfifo made the pipe");
        System.setProperty(AnalyticsLog.PATH_PROPERTY, fifo.toString());

        final int burst = 10_000;
        for (int i = 0; i < burst; i++) {
            SpectraActivity.logGameWonEvent();
        }
        long dropped = SpectraActivity.droppedAnalyticsEvents();
        long accepted = burst - dropped;
        check(accepted >= AnalyticsLog.CAPACITY && accepted <= 2L * AnalyticsLog.CAPACITY,
                "the queue bounds what is kept: " + accepted + " accepted, " + dropped + " dropped");
        check(!SpectraActivity.flushAnalytics(0), "the stalled writer has not written yet");

        int read = 0;
        try (BufferedReader reader = new BufferedReader(new InputStreamReader(
                new FileInputStream(fifo.toFile()), StandardCharsets.UTF_8))) {
            for (; read < accepted; read++) {
                String line = reader.readLine();
                if (line == null) {
                    break;
                }
                Map<?, ?> parsed = parseObject(line);
                if (parsed != null && !"gameWon".equals(parsed.get("event"))) {
                    fail("unexpected line " + line);
                }
            }
        }
        checkEquals(accepted, (long) read, "every accepted event comes out of the pipe");
        check(SpectraActivity.flushAnalytics(30_000), "the queue drains once the pipe is read");

        Path after = dir.resolve("after.jsonl");
        System.setProperty(AnalyticsLog.PATH_PROPERTY, after.toString());
        SpectraActivity.logGameOnHelpEvent();
        check(SpectraActivity.flushAnalytics(30_000), "events are taken again after the stall");
        checkEquals(1, Files.readAllLines(after).size(), "the event after the stall is written");
        checkEquals(dropped, SpectraActivity.droppedAnalyticsEvents(), "nothing more was dropped");
    }

    // --- helpers -----------------------------------------------------------------------------

    private static Map<?, ?> parseObject(String line) {
        try {
            Object value = JsonReader.parse(line);
            check(value instanceof Map, "line is a JSON object: " + line);
            return value instanceof Map<?, ?> map ? map : null;
        } catch (IllegalArgumentException invalid) {
            fail("invalid JSON: " + invalid.getMessage());
            return null;
        }
    }

    private static void check(boolean ok, String what) {
        checks++;
        if (!ok) {
            failures.add(what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(java.util.Objects.equals(expected, actual),
                what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static void checkNear(float expected, float actual, float tolerance, String what) {
        check(Math.abs(expected - actual) <= tolerance,
                what + ": expected " + expected + " ± " + tolerance + " but was " + actual);
    }

    private static void fail(String what) {
        check(false, what);
    }
}
