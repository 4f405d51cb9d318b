// The spectra command line: what each option sets, and the mistakes it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/WindowSizeSetting.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using Args = std::vector<std::string>;

// Feeds argument lists to parseLaunchOptions and checks both of its outcomes: a filled result
// whose fields are read, or an empty result with a message in the error string. The size test
// takes a parsed result one step further, handing it with a settings store to desktopOptionsFor,
// where the stored window size and the fixed step come in. The last test walks namedScreenList and
// holds the parser and the help text to the same names. The tests share no state, and the files of
// the size test stay in a scratch folder that it removes at its end.
TEST(LaunchOptionsTest, OptionsSetWhatTheySay) {
    std::string error;
    // The empty command line gives the defaults. This result is kept and read again further down,
    // so that each option is seen to change something the defaults leave alone.
    const auto none = app::parseLaunchOptions({}, &error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->desktop.window, engine::Size(1024, 768));
    EXPECT_FALSE(none->desktop.offscreen);
    EXPECT_FALSE(none->gallery);
    EXPECT_EQ(none->desktop.frames, 0);

    // Flags and options with values are mixed on purpose. --assets and --tap come twice because
    // they add up, where the others hold a single value, and --screenshot is accepted here because
    // --frames goes with it.
    const auto all = app::parseLaunchOptions({"--size", "480x320", "--offscreen", "--frames", "12", "--screenshot",
                                              "out.png", "--gallery", "--page", "3", "--assets", "a", "--assets", "b",
                                              "--tap", "20,30@5", "--tap", "0,0@1", "--verbose", "--speed", "8"},
                                             &error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->desktop.window, engine::Size(480, 320));
    EXPECT_TRUE(all->desktop.offscreen);
    EXPECT_EQ(all->desktop.frames, 12);
    EXPECT_EQ(all->desktop.screenshot, "out.png");
    EXPECT_TRUE(all->gallery);
    EXPECT_EQ(all->page, 3);
    EXPECT_EQ(all->assetFolders, (Args{"a", "b"}));
    ASSERT_EQ(all->desktop.taps.size(), 2u);
    // "20,30@5" is split into the point 20,30 and the frame 5. Taps keep the order of the command
    // line and are not sorted by frame: the one for frame 5 stays ahead of the one for frame 1.
    EXPECT_EQ(all->desktop.taps[0].frame, 5u);
    EXPECT_EQ(all->desktop.taps[0].at, engine::Vec2(20, 30));
    EXPECT_EQ(all->desktop.taps[1].frame, 1u);
    EXPECT_TRUE(all->verbose);
    EXPECT_EQ(all->desktop.speed, 8.0);
    EXPECT_EQ(none->desktop.speed, 1.0);
    EXPECT_FALSE(none->verbose);
    EXPECT_TRUE(app::parseLaunchOptions({"--help"}, &error)->help);
    EXPECT_TRUE(app::parseLaunchOptions({"--version"}, &error)->version);
    EXPECT_FALSE(none->version);
    EXPECT_FALSE(none->demo.on);

    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds. The refusals below try
    // the next number up.
    const auto demo = app::parseLaunchOptions({"--demo", "--seed", "18446744073709551615", "--matches", "3",
                                               "--screenshots", "shots"},
                                              &error);
    ASSERT_TRUE(demo) << error;
    EXPECT_TRUE(demo->demo.on);
    EXPECT_EQ(demo->demo.seed, 18446744073709551615u);
    EXPECT_EQ(demo->demo.matches, 3);
    EXPECT_EQ(demo->demo.screenshots, "shots");
    // Zero can only mean that --matches was not given, since "--matches 0" is itself refused.
    EXPECT_EQ(app::parseLaunchOptions({"--demo"}, &error)->demo.matches, 0);  // plays on
    // A named screen is pictured once it has settled: no frame count needed.
    const auto screen = app::parseLaunchOptions({"--screen", "colour-choice", "--screenshot", "c.png"}, &error);
    ASSERT_TRUE(screen) << error;
    EXPECT_EQ(screen->screen, NamedScreen::ColourChoice);

    EXPECT_FALSE(none->stats);
    EXPECT_EQ(app::parseLaunchOptions({"--stats"}, &error)->stats, app::StatsFormat::Text);
    EXPECT_EQ(app::parseLaunchOptions({"--stats", "--json"}, &error)->stats, app::StatsFormat::Json);
    // The format may come before --stats, so whether the two belong together can only be judged
    // once all the arguments are known.
    EXPECT_EQ(app::parseLaunchOptions({"--csv", "--stats"}, &error)->stats, app::StatsFormat::Csv);
}

TEST(LaunchOptionsTest, AWindowOpensAtTheSizeItWasLeftAtUnlessSizeSaysOtherwise) {
    const auto folder = platformtest::scratchFolder("launch-size");
    // Each row gives the arguments, the size an earlier run left behind (nullopt leaves the store
    // without one) and the window expected from the two.
    const struct {
        Args args;
        std::optional<engine::Size> stored;
        engine::Size window;
    } cases[] = {
        {{}, std::nullopt, {1024, 768}},                               // the first run
        {{}, engine::Size(1300, 900), {1300, 900}},                    // as the player left it
        {{"--size", "480x320"}, engine::Size(1300, 900), {480, 320}},  // an explicit size wins
        {{"--offscreen"}, engine::Size(1300, 900), {1024, 768}},       // no window, nothing to remember
        {{"--offscreen", "--size", "800x480"}, engine::Size(1300, 900), {800, 480}},
    };
    // The number gives each case a settings file of its own, settings1.sqlite to settings5.sqlite,
    // so a size stored for one row cannot reach the next. It also names the row in a failure.
    int run = 0;
    for (const auto& c : cases) {
        engine::SettingsStore store((folder / ("settings" + std::to_string(++run) + ".sqlite")).string());
        if (c.stored) {
            platform::rememberWindowSize(store, static_cast<int>(c.stored->width), static_cast<int>(c.stored->height));
        }
        std::string error;
        const auto options = app::parseLaunchOptions(c.args, &error);
        ASSERT_TRUE(options) << error;
        // The parsed options alone say 1024x768 when no --size was given. The stored size may
        // replace that default but not an explicit size, and it is left out when offscreen.
        EXPECT_EQ(app::desktopOptionsFor(*options, store).window, c.window) << "run " << run;
    }
    // The demo's frames keep to the game's clock, also in a window.
    engine::SettingsStore store((folder / "demo.sqlite").string());
    // The error pointer may be null when the caller wants no message.
    EXPECT_TRUE(app::desktopOptionsFor(*app::parseLaunchOptions({"--demo"}, nullptr), store).fixedStep);
    EXPECT_FALSE(app::desktopOptionsFor(*app::parseLaunchOptions({}, nullptr), store).fixedStep);
    std::filesystem::remove_all(folder);
}

TEST(LaunchOptionsTest, MistakesAreRefusedWithAReason) {
    // The reason is searched for inside the message, so the wording around it can change freely.
    // Several rows sit just past a limit: speed 65, where 64 is still accepted, and the seed
    // 18446744073709551616, one more than 64 bits can hold.
    const struct {
        Args args;
        const char* reason;  // a part of the message
    } cases[] = {
        {{"--size"}, "--size"},
        {{"--size", "480"}, "WxH"},
        {{"--size", "480x"}, "WxH"},
        {{"--size", "0x320"}, "WxH"},
        {{"--size", "480x320x2"}, "WxH"},
        {{"--size", "99999x320"}, "WxH"},
        {{"--size", "-480x320"}, "WxH"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--page", "0"}, "--page"},
        {{"--screenshot", "a.png"}, "needs --frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--assets"}, "--assets"},
        {{"--fullscreen"}, "unknown argument: --fullscreen"},
        {{"--tap"}, "--tap"},
        {{"--speed", "0"}, "--speed"},
        {{"--speed", "65"}, "--speed"},
        {{"--speed", "fast"}, "--speed"},
        {{"--tap", "20,30"}, "X,Y@FRAME"},
        {{"--tap", "20@30,4"}, "X,Y@FRAME"},
        {{"--tap", "20,30@0"}, "X,Y@FRAME"},
        {{"--tap", "-1,30@2"}, "X,Y@FRAME"},
        {{"--matches", "2"}, "belong to --demo"},
        {{"--seed", "2"}, "belong to --demo"},
        {{"--demo", "--seed", "-2"}, "--seed"},
        {{"--demo", "--seed", "18446744073709551616"}, "--seed"},
        {{"--demo", "--matches", "0"}, "--matches"},
        {{"--demo", "--screenshots"}, "--screenshots"},
        {{"--demo", "--gallery"}, "not the gallery"},
        {{"--demo", "--frames", "9", "--screenshot", "a.png"}, "--screenshots DIR"},
        {{"--screen", "nowhere"},
         "--screen wants one of: menu, credits, options, comfort, house-rules, tips, table, stats, pause-menu"},
        {{"--screen"}, "--screen wants one of"},
        {{"--screen", "menu", "--demo"}, "--screen opens one screen"},
        {{"--json"}, "belong to --stats"},
        {{"--stats", "--json", "--csv"}, "one or the other"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by the row before cannot pass for
        // this one's.
        std::string error;
        // front() needs at least one argument, so a row with an empty list must not be added to
        // this table.
        EXPECT_FALSE(app::parseLaunchOptions(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LaunchOptions, TheHelpNamesEveryScreenThatScreenOpens) {
    const std::string usage = app::launchUsage();
    // Only the help from "NAME: " onwards is searched, so a screen's name used earlier in the text
    // does not count. Should the marker vanish, substr throws and the test fails.
    const std::string names = usage.substr(usage.find("NAME: "));
    std::size_t start = 0;
    // Cuts the list at each ", ". In "menu, credits" the comma is at 4, which gives "menu" and a
    // start of 6. The next search finds no comma, so the name runs to the end of the list and the
    // loop stops before start is used again.
    for (std::size_t comma = 0; comma != std::string::npos; start = comma + 2) {
        comma = namedScreenList().find(", ", start);
        const std::string name = namedScreenList().substr(start, comma - start);
        EXPECT_TRUE(app::parseLaunchOptions({"--screen", name}, nullptr)) << name;
        EXPECT_NE(names.find(name), std::string::npos) << name << " is missing from the help";
    }
}

}  // namespace
