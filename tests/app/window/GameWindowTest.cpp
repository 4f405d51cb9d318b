// The real game in a real window: clicked with real pointer events, watched by reading the
// window's pixels back, also after the window was resized; the demo's whole match and its sound
// there. Run by with-x-server.sh, which provides the display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SettingsStore.h"
#include "tests/app/ShortMatch.h"
#include "tests/app/window/GameWindow.h"

namespace {

using namespace windowtest;

TEST_F(GameWindowTest, ClickThroughTheCreditsAndBackThenEscapeQuits) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    ASSERT_EQ(attributes.width, kWidth);
    ASSERT_EQ(attributes.height, kHeight);
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();

    // The credits button: (0.95 w, 0.4 h) from the bottom.
    click(static_cast<int>(0.95 * kWidth), static_cast<int>(0.6 * kHeight));
    ASSERT_TRUE(waitFor([&] { return creditsShow(); }, 30s)) << "the credits never showed: " << describe() << "\n" << output();

    // The credits' back button, at the bottom left.
    click(kBackX, kBackY);
    ASSERT_TRUE(waitFor([&] { return menuShows(); }, 30s)) << "the menu never came back\n" << output();

    // Escape on the first screen quits, cleanly.
    pressEscape();
    const std::optional<int> status = exitStatus(60s);
    ASSERT_TRUE(status.has_value()) << "Escape did not quit\n" << output();
    EXPECT_EQ(*status, 0) << output();
}

TEST_F(GameWindowTest, AResizedWindowShowsTheMenuScaledTakesClicksThereAndOpensAtThatSizeNextTime) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();

    // 1024 x 768 in 960 x 540 (within the X screen, where the window's pixels can be read): scale
    // 540 / 768, the picture 720 wide from x = 120.
    XResizeWindow(display, window, 960, 540);
    XFlush(display);
    constexpr float kScale = 540.0f / 768.0f;
    ASSERT_TRUE(waitFor([&] { return menuShows(kScale, 120, 0); }, 10s)) << "no scaled menu\n" << output();
    const auto bar = pixel(60, 270);
    ASSERT_TRUE(bar.has_value());
    EXPECT_TRUE(bar->r < 20 && bar->g < 20 && bar->b < 20)
        << "the left bar: " << bar->r << "," << bar->g << "," << bar->b;

    // The credits button where the letterbox shows it: (0.95 w, 0.6 h from the top) of the game.
    click(120 + static_cast<int>(kScale * 0.95f * kWidth), static_cast<int>(kScale * 0.6f * kHeight));
    ASSERT_TRUE(waitFor([&] { return creditsShow(kScale, 120, 0); }, 5s)) << "the credits did not show";
    click(120 + static_cast<int>(kScale * kBackX), static_cast<int>(kScale * kBackY));  // their back button
    ASSERT_TRUE(waitFor([&] { return menuShows(kScale, 120, 0); }, 5s)) << output();

    // Closed after the resize, the game opens at that size when no --size is given.
    pressEscape();
    const std::optional<int> status = exitStatus(20s);
    ASSERT_TRUE(status.has_value()) << "Escape did not quit\n" << output();
    ASSERT_EQ(*status, 0) << output();

    start(false);
    window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    XWindowAttributes attributes{};
    ASSERT_TRUE(waitFor([&] {
        XGetWindowAttributes(display, window, &attributes);
        return attributes.width == 960 && attributes.height == 540;
    }, 10s)) << attributes.width << "x" << attributes.height << "\n" << output();
}

// A stop signal to a game in a window ends it as closing the window does: the size the player
// resized it to (kept in memory until the store's last flush) is on disk, and the status is 0.
TEST_F(GameWindowTest, AStopSignalClosesTheGameWithTheResizedWindowSaved) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();
    XResizeWindow(display, window, 960, 540);
    XFlush(display);
    ASSERT_TRUE(waitFor([&] { return menuShows(540.0f / 768.0f, 120, 0); }, 10s)) << "no scaled menu\n" << output();

    kill(child, SIGTERM);
    const std::optional<int> status = exitStatus(30s);
    ASSERT_TRUE(status.has_value()) << "the game went on after the signal\n" << output();
    EXPECT_EQ(*status, 0) << output();
    EXPECT_EQ(output().find("Sanitizer"), std::string::npos) << output();
    engine::SettingsStore stored(dataPath + "/spectra/settings.sqlite");
    EXPECT_EQ(stored.getIntegerForKey("windowWidth"), 960);
    EXPECT_EQ(stored.getIntegerForKey("windowHeight"), 540);
}

// The demo plays a whole two-player match in the real window, from the menu's quick play to the
// final board and back to the menu, where it quits. Fast-forwarded: at real speed a match takes
// minutes.
class GameWindowDemoTest : public GameWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(apptest::storeShortMatchOptions(dataPath));
        extraArgs = {"--demo", "--seed", "4", "--matches", "1", "--speed", "32"};
        GameWindowTest::SetUp();
    }
};

TEST_F(GameWindowDemoTest, PlaysAWholeMatchInTheWindowAndQuitsOnTheMenu) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    const auto started = std::chrono::steady_clock::now();
    // Reported, not judged: memory is measured, never asserted on. Read while the game runs.
    std::string peak;
    std::optional<int> status;
    while (!status && std::chrono::steady_clock::now() - started < 600s) {
        std::ifstream memory("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(memory, line);)
            if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
        status = exitStatus(250ms);
    }
    ASSERT_TRUE(status.has_value()) << "the demo's match did not end within ten minutes\n" << output();
    EXPECT_EQ(*status, 0) << output();
    EXPECT_NE(output().find("demo: match 1 played at frame "), std::string::npos) << output();
    std::printf("the match took %.0f s; peak resident memory of the game with its JVM:%s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), peak.c_str());
}

}  // namespace

namespace {

// The demo at the speed a player hears it, its sound written by SDL's disk driver as a sound card
// would play it (16-bit stereo): the theme under the effects, and effects over each other, must
// never sum past full scale, where the mixer clips them.
class GameWindowSoundTest : public GameWindowTest {
protected:
    void SetUp() override {
        audioDriver = "disk";
        extraEnvironment = {"SDL_DISKAUDIOFILE=" + mixPath};
        extraArgs = {"--demo", "--seed", "3"};
        GameWindowTest::SetUp();
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        std::remove(mixPath.c_str());
    }
    std::string mixPath = "/tmp/spectra-window-mix-" + std::to_string(getpid()) + ".raw";
};

TEST_F(GameWindowSoundTest, TheFirstMinuteOfTheDemoNeverReachesFullScale) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    std::this_thread::sleep_for(60s);
    kill(child, SIGTERM);
    const std::optional<int> status = exitStatus(30s);
    ASSERT_TRUE(status.has_value()) << output();
    ASSERT_EQ(*status, 0) << output();

    std::ifstream in(mixPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kBytesPerSecond = 44100 * 2 * 2;
    ASSERT_GT(bytes.size(), 50 * kBytesPerSecond) << "less than 50 s of sound";
    std::size_t clipped = 0;
    int loudest = 0;
    for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + at, 2);
        loudest = std::max(loudest, std::abs(int{sample}));
        if (sample == 32767 || sample == -32768) ++clipped;
    }
    EXPECT_EQ(clipped, 0u) << "the loudest sample: " << loudest;
    EXPECT_GT(loudest, 3000) << "the demo was silent";
}

}  // namespace
