// A real window on an X server: opened, drawn through whichever renderer SDL gives it, read back
// before it is shown, and closed again. Run by with-x-server.sh, which provides the display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/core/SettingsStore.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/platform/window/PictureApplication.h"

namespace {

using namespace platformtest;

TEST(WindowTest, RealWindowIsOpenedDrawnAndScreenshotted) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with-x-server.sh";
    const auto folder = scratchFolder("window");
    const std::string blue = writePicture(folder, "blue.png", 50, 40, [](int, int) { return kBlue; });
    const std::string shot = (folder / "window.png").string();

    engine::Director::shared().end();
    // The runner flushes the settings on its way out: into this test's folder, not the player's.
    engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    PictureApplication app(blue, "Spectra");
    platform::DesktopRunner runner(platform::DesktopOptions{{320, 240}, false, 3, shot, "Spectra window test", {}, 1.0, false});
    ASSERT_EQ(runner.run(app), 0);
    EXPECT_EQ(runner.framesRun(), 3u);

    const platform::Screenshot picture = platform::Screenshot::loadPng(shot);
    ASSERT_EQ(picture.width(), 320);
    ASSERT_EQ(picture.height(), 240);
    // The sprite's box from (40, 30) up, in rows from the top.
    EXPECT_EQ(picture.at(45, 240 - 1 - 35), kBlue);
    EXPECT_EQ(picture.at(85, 240 - 1 - 65), kBlue);
    EXPECT_EQ(picture.at(95, 240 - 1 - 35), kBlack);
    EXPECT_EQ(picture.at(45, 240 - 1 - 75), kBlack);
    // The label's white ink around its centre.
    int ink = 0;
    for (int y = 240 - 1 - 215; y <= 240 - 1 - 185; ++y) {
        for (int x = 110; x <= 210; ++x) ink += picture.at(x, y).r > 128 ? 1 : 0;
    }
    EXPECT_GT(ink, 100);
    engine::SettingsStore::shared().setPath((folder / "closed.sqlite").string());
    std::filesystem::remove_all(folder);
}

}  // namespace
