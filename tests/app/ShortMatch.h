// The stored options of a short match, for the tests that watch the spectra command play a whole
// one: two players, draw only, first to three rounds, easy opponents.
#pragma once

#include <filesystem>

#include "engine/core/SettingsStore.h"

namespace apptest {

// Into the settings store the game finds under this XDG data folder. False when it cannot be saved.
inline bool storeShortMatchOptions(const std::filesystem::path& dataHome) {
    std::filesystem::create_directories(dataHome / "spectra");
    engine::SettingsStore store((dataHome / "spectra" / "settings.sqlite").string());
    store.setIntegerForKey("GameModeSettings", 2);
    store.setIntegerForKey("DrawModeSettings", 2);
    store.setIntegerForKey("GamewinConditionSettings", 2);
    store.setIntegerForKey("GameTypeDetailSettingsRounds", 3);
    store.setIntegerForKey("TwisterModeSettings", 1);
    store.setIntegerForKey("GameComplexitySettings", 1);
    return store.flush();
}

}  // namespace apptest
