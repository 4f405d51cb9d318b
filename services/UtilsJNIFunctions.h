// The native side of the Java host: localised texts, text measurements, match analytics and a
// memory report, each one static method call on a host class. Nothing is cached between calls,
// and without a host every call takes its fallback.
#pragma once

#include <string>

#include "rules/GameVocabulary.h"

// The host's utility class and its activity class.
inline constexpr const char* kHostUtilityClass = "org/spectra/host/UtilsJNIFunctions";
inline constexpr const char* kHostActivityClass = "org/spectra/host/SpectraActivity";

// A measurement the host could not make: the method is missing or threw.
inline constexpr float kNoTextMeasurement = -1.0f;

// Stateless: any instance is as good as another, so callers make one where they need it. The
// operations are static and may be called through an instance as well.
class UtilsJNIFunctions {
public:
    static void printMemInfo();

    // The host's text for the key; the key itself when the host cannot be asked. A null key is
    // sent as a Java null (the host answers "") and falls back to "".
    static std::string getLocalString(const char* key);

    // Width of the text, and height of one line of it, at the (already scaled) font size, in the
    // units of the font size; kNoTextMeasurement when the host cannot be asked.
    static float getTextRequiredWidth(const char* text, float fontSize);
    static float getTextRequiredHeight(const char* text, float fontSize);

    // The options of a match just dealt, sent as six localised labels: win target, win
    // condition, twister mode, complexity, number of players, draw mode. A value without a label
    // key is sent as "".
    static void eventGameStarted(GameSinglePlayerMode playerMode, GameTwisterMode twisterMode,
                                 GameTypeDetails winTarget, GameWinConditionType winCondition,
                                 GameComplexity complexity, GameDrawMode drawMode);

    static void eventGameWon();
    static void eventGameLost();
    static void eventGameQuit();
    static void eventGameHelp();
};
