// Offscreen pictures of what lies over a match, drawn with the real fonts and the host's texts,
// for a person to look at in every family: the in-game menu, the read-only options and a tips
// page over the stand-in table. Only when SPECTRA_REVIEW_DIR names a folder; skipped otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/GameScenes.h"
#include "services/GameApplication.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "tests/screens/StandInTable.h"
#include "tests/support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;
using screentest::StandInTable;

class OverlayPictures : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        const char* review = std::getenv("SPECTRA_REVIEW_DIR");
        if (!review || !*review) GTEST_SKIP() << "SPECTRA_REVIEW_DIR is not set";
        out = review;
        fs::create_directories(out);
        game = std::make_unique<testsupport::InProcessGame>("review");
    }
    void TearDown() override {
        if (out.empty()) return;
        runner.shutdown();
        game.reset();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) runner.frame();
    }
    void shoot(const std::string& what) {
        const engine::Size size = GetParam();
        const std::string name = what + "-" + std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height)) + "-" + SPECTRA_TEST_LANGUAGE + ".png";
        runner.captureNextFrame();
        runner.frame();
        EXPECT_TRUE(runner.lastCapture().savePng((out / name).string())) << name;
    }

    fs::path out;
    std::unique_ptr<testsupport::InProcessGame> game;
    platform::DesktopRunner runner{platform::DesktopOptions{GetParam(), true, 0, "", "review", {}, 1.0, false}};
};

TEST_P(OverlayPictures, MenuOptionsAndTipsOverTheTable) {
    ASSERT_TRUE(runner.open());
    GameApplication app;
    ASSERT_TRUE(runner.launch(app));
    QVCGameManager::getInstance()->runSceneWithScene(StandInTable::scene());
    frames(40);
    auto* table = dynamic_cast<StandInTable*>(engine::Director::shared().getRunningScene()->getChildren()[0].get());
    ASSERT_NE(table, nullptr);

    engine::Node* menu = table->openMenu();
    frames(2);
    shoot("ingame-menu");
    menu->removeFromParentAndCleanup(true);

    table->showGameObjective();
    frames(2);
    shoot("objective-overlay");
    table->getChildren().back()->removeFromParentAndCleanup(true);

    table->openTips();
    frames(2);
    shoot("tips-overlay");
}

INSTANTIATE_TEST_SUITE_P(Families, OverlayPictures,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

}  // namespace
