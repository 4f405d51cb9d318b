// The spectra command line: what each option sets, and the mistakes it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace {

using Args = std::vector<std::string>;

TEST(LaunchOptionsTest, OptionsSetWhatTheySay) {
    std::string error;
    const auto none = app::parseLaunchOptions({}, &error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->desktop.window, engine::Size(1024, 768));
    EXPECT_FALSE(none->desktop.offscreen);
    EXPECT_FALSE(none->gallery);
    EXPECT_EQ(none->desktop.frames, 0);

    const auto all = app::parseLaunchOptions({"--size", "480x320", "--offscreen", "--frames", "12", "--screenshot",
                                              "out.png", "--gallery", "--page", "3", "--assets", "a", "--assets", "b",
                                              "--tap", "20,30@5", "--tap", "0,0@1", "--verbose"},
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
    EXPECT_EQ(all->desktop.taps[0].frame, 5u);
    EXPECT_EQ(all->desktop.taps[0].at, engine::Vec2(20, 30));
    EXPECT_EQ(all->desktop.taps[1].frame, 1u);
    EXPECT_TRUE(all->verbose);
    EXPECT_FALSE(none->verbose);
    EXPECT_TRUE(app::parseLaunchOptions({"--help"}, &error)->help);
}

TEST(LaunchOptionsTest, MistakesAreRefusedWithAReason) {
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
        {{"--tap", "20,30"}, "X,Y@FRAME"},
        {{"--tap", "20@30,4"}, "X,Y@FRAME"},
        {{"--tap", "20,30@0"}, "X,Y@FRAME"},
        {{"--tap", "-1,30@2"}, "X,Y@FRAME"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::parseLaunchOptions(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
