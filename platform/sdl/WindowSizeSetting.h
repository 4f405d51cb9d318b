// The desktop window's size as the player last left it, kept in the settings store so that the
// next run opens the same window (and so the same art family).
#pragma once

#include <optional>

#include "engine/Geometry.h"

namespace engine {
class SettingsStore;
}

namespace platform {

// The longest window side the game opens: beyond the biggest family's, with room to spare.
inline constexpr int kLongestWindowSide = 8192;

inline constexpr const char* kWindowWidthKey = "windowWidth";
inline constexpr const char* kWindowHeightKey = "windowHeight";

// The stored size, or nothing when none was stored or a side lies outside 1..kLongestWindowSide.
std::optional<engine::Size> rememberedWindowSize(engine::SettingsStore& store);
// Stores the size (whole pixels; flushed with the store's next flush). Sizes outside the range
// are not stored.
void rememberWindowSize(engine::SettingsStore& store, int width, int height);

}  // namespace platform
