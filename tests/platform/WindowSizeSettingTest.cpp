// The window size kept in the settings store: what comes back, and what is not trusted.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/SettingsStore.h"
#include "platform/sdl/WindowSizeSetting.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platform::kWindowHeightKey;
using platform::kWindowWidthKey;

// Stores window sizes through the platform functions and reads them back from a settings file in a
// scratch folder. One test closes the store and opens a second on the same path; the other checks
// the range limits once on writing and once on reading. The folder is made anew for each test and
// removed after it.
class WindowSizeSettingTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = platformtest::scratchFolder("window-size");
};

TEST_F(WindowSizeSettingTest, ASizeStoredComesBackInTheNextRun) {
    const std::string path = (folder / "settings.sqlite").string();
    {
        engine::SettingsStore store(path);
        EXPECT_FALSE(platform::rememberedWindowSize(store)) << "nothing stored yet";
        platform::rememberWindowSize(store, 1300, 900);
        ASSERT_TRUE(store.flush());
    }
    // The first store is gone by now, so the size can only come from the file.
    engine::SettingsStore next(path);
    EXPECT_EQ(platform::rememberedWindowSize(next), engine::Size(1300, 900));
}

TEST_F(WindowSizeSettingTest, SizesOutsideTheWindowRangeAreNeitherStoredNorBelieved) {
    engine::SettingsStore store((folder / "settings.sqlite").string());
    platform::rememberWindowSize(store, 800, 600);
    platform::rememberWindowSize(store, 0, 600);
    platform::rememberWindowSize(store, 800, platform::kLongestWindowSide + 1);
    // The refused sizes must also leave the earlier good one in place.
    EXPECT_EQ(platform::rememberedWindowSize(store), engine::Size(800, 600));

    // Set directly under the keys, past the check in rememberWindowSize, so that reading has to
    // reject them by itself. Each pair has one bad side.
    const struct {
        int width;
        int height;
    } stored[] = {{0, 600}, {800, -1}, {platform::kLongestWindowSide + 1, 600}};
    for (const auto& s : stored) {
        store.setIntegerForKey(kWindowWidthKey, s.width);
        store.setIntegerForKey(kWindowHeightKey, s.height);
        EXPECT_FALSE(platform::rememberedWindowSize(store)) << s.width << "x" << s.height;
    }
    store.setStringForKey(kWindowWidthKey, "wide");
    store.setIntegerForKey(kWindowHeightKey, 600);
    EXPECT_FALSE(platform::rememberedWindowSize(store)) << "a width that is not a number";
}

}  // namespace
