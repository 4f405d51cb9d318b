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
#include "tests/screens/review/ReviewPictures.h"

namespace {

namespace fs = std::filesystem;
using screentest::StandInTable;

class OverlayPictures : public reviewtest::ReviewPictures {
protected:
    OverlayPictures() : ReviewPictures("review") {}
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
    // Each overlay is taken off before the next one opens, so that a picture shows one overlay
    // over the table and not a pile of them.
    menu->removeFromParentAndCleanup(true);

    table->showGameObjective();
    frames(2);
    shoot("objective-overlay");
    // showGameObjective is not asked for its node here. The overlay is found as the table's last
    // child, which holds only while nothing is added after it.
    table->getChildren().back()->removeFromParentAndCleanup(true);

    table->openTips();
    frames(2);
    shoot("tips-overlay");
}

// Each size runs as a test of its own, with a new runner and a new ReviewGame, so one family's art
// is forgotten before the next loads.
INSTANTIATE_TEST_SUITE_P(Families, OverlayPictures,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

}  // namespace
