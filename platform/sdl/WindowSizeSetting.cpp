// The window size in the settings store.
#include "platform/sdl/WindowSizeSetting.h"

#include "engine/core/SettingsStore.h"

namespace platform {

namespace {

// Both ends count: 1 and 8192 fit, 0 and 8193 do not.
bool fits(int side) { return side >= 1 && side <= kLongestWindowSide; }

}  // namespace

std::optional<engine::Size> rememberedWindowSize(engine::SettingsStore& store) {
    const int width = store.getIntegerForKey(kWindowWidthKey);
    const int height = store.getIntegerForKey(kWindowHeightKey);
    // One bad side discards the pair: 1280 by 0 gives nothing.
    if (!fits(width) || !fits(height)) return std::nullopt;
    return engine::Size(static_cast<float>(width), static_cast<float>(height));
}

void rememberWindowSize(engine::SettingsStore& store, int width, int height) {
    // Both sides are checked before either is written, so a refused size leaves the stored pair as
    // it was.
    if (!fits(width) || !fits(height)) return;
    store.setIntegerForKey(kWindowWidthKey, width);
    store.setIntegerForKey(kWindowHeightKey, height);
}

}  // namespace platform
