// The launch, the background and foreground pair, and the scene switcher, on the real screens.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/SpriteFrameCache.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/GameApplication.h"
#include "services/QVCGameManager.h"
#include "services/QVCSoundMgr.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::AudioCall;
using testsupport::ScreenFixture;

// While a switch is under way the running scene is the transition itself, so its type tells. No
// running scene at all gives null and counts as no transition.
bool inTransition() { return dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene()); }

class GameApplicationTest : public ::testing::Test {
protected:
    // The fixture only prepares the game. Each test calls launch itself, so the first one can look
    // at what the launch leaves behind before any frame has run.
    ScreenFixture fixture{{960, 640}};
    engine::Director& director = engine::Director::shared();
};

TEST_F(GameApplicationTest, LaunchSetsTheDirectorUpAndShowsTheMenuWithoutTransition) {
    fixture.launch();
    // The comparison is exact on purpose: this is the double nearest to 1/60, and the same
    // fraction worked out in float would differ and fail.
    EXPECT_EQ(director.animationInterval(), 0.016666666666666666);
    EXPECT_FALSE(director.isDisplayHighResolution());
    EXPECT_FALSE(director.isDepthTestEnabled());
    // Finding a frame by its name shows that the launch has already loaded the sheet that holds
    // it.
    EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName("main_btn.png"), nullptr);
    // In place at once, before any frame: no transition for the first scene.
    EXPECT_FALSE(inTransition());
    const QVUILSinglePlayerMenuLayer* menu = fixture.screen<QVUILSinglePlayerMenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isRunning());
}

TEST_F(GameApplicationTest, EveryLaterSwitchTransitionsEvenToTheSameScreen) {
    fixture.launch();
    // This pointer serves only for the comparison at the end and is not followed after the switch.
    // A different address there means that the screen was built anew although the number was the
    // same.
    const auto* first = fixture.screen<QVUILSinglePlayerMenuLayer>();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
    // The request alone is not enough: one step is taken before the transition is expected as the
    // running scene, and half a second more is enough for it to end.
    fixture.game.step();
    ASSERT_TRUE(inTransition());
    fixture.game.stepSeconds(0.5f);
    EXPECT_FALSE(inTransition());
    const auto* second = fixture.screen<QVUILSinglePlayerMenuLayer>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(GameApplicationTest, NumbersThatNameNoScreenChangeNothing) {
    fixture.launch();
    const auto* menu = fixture.screen<QVUILSinglePlayerMenuLayer>();
    // The log is emptied for each number, so the error line found is the one from this call. The
    // step after it gives a switch that was wrongly accepted the chance to show, and the unchanged
    // pointer proves that the menu was not rebuilt.
    for (int number : {0, 1, 5, 7, 9, -1}) {
        fixture.log.clear();
        QVCGameManager::getInstance()->runSceneWithID(static_cast<SceneTypes>(number));
        EXPECT_TRUE(fixture.log.contains("ERROR: runSceneWithID: " + std::to_string(number) + " is not a scene number"));
        fixture.game.step();
        EXPECT_FALSE(inTransition()) << number;
        EXPECT_EQ(fixture.screen<QVUILSinglePlayerMenuLayer>(), menu);
    }
}

// What the stand-in table factory saw of the log when it was called.
const engine::LogCapture* gLog = nullptr;
// The factory below captures nothing, so it reports through this flag and reads the log through
// gLog. The pointer leads into one test's fixture and is good only while that test runs.
bool gLineBeforeBuild = false;

TEST_F(GameApplicationTest, OnlyTheGameTableRequestIsLoggedAndBeforeItIsBuilt) {
    fixture.launch();
    QVCGameManager* manager = QVCGameManager::getInstance();
    // Another scene is requested first to show that it leaves no such line. The text searched for
    // is also the beginning of kSceneSinglePlayerMenu, so a line for the menu shown by the launch
    // would be caught as well.
    manager->runSceneWithID(kSceneCredits);
    EXPECT_FALSE(fixture.log.contains("runSceneWithID:kSceneSinglePlayer"));
    // A stand-in for the table, which has its own screen later.
    gLog = &fixture.log;
    manager->registerSceneFactory(kSceneSinglePlayer, [] {
        // The log is read while the factory runs, so true means that the line was written before
        // the scene existed. Reading it after the call could not tell the order.
        gLineBeforeBuild = gLog->contains("runSceneWithID:kSceneSinglePlayer");
        return engine::Scene::create();
    });
    // Emptying the log right before the request makes the count of one below belong to this single
    // call.
    fixture.log.clear();
    manager->runSceneWithID(kSceneSinglePlayer);
    manager->registerSceneFactory(kSceneSinglePlayer, nullptr);
    EXPECT_EQ(fixture.log.countOf("runSceneWithID:kSceneSinglePlayer"), 1u);
    EXPECT_TRUE(gLineBeforeBuild);
}

TEST_F(GameApplicationTest, BackgroundStopsActionsAndMusicAndForegroundRestartsThem) {
    fixture.launch();
    fixture.game.step();
    // Music has to be loaded first, or there would be nothing for the background to pause and the
    // foreground to resume.
    QVCSoundMgr::getInstance()->loadBackgroundSoundForMusic(kMusicBasicTheme);
    const QVUILSinglePlayerMenuLayer* menu = fixture.screen<QVUILSinglePlayerMenuLayer>();
    ASSERT_NE(menu, nullptr);
    engine::Node* wheel = menu->getChildByTag(QVUILSinglePlayerMenuLayer::kWheelTag);
    ASSERT_NE(wheel, nullptr);

    auto* app = dynamic_cast<GameApplication*>(engine::Application::shared());
    ASSERT_NE(app, nullptr);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(director.isPaused());
    EXPECT_EQ(fixture.audio.musicState(), testsupport::MusicState::Paused);
    // The angle is read after the pause, and a full second is stepped before it is compared
    // exactly, so even the smallest turn in the background fails.
    const float turned = wheel->getRotation();
    fixture.game.stepSeconds(1.0f);
    EXPECT_EQ(wheel->getRotation(), turned);

    app->applicationWillEnterForeground();
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(fixture.audio.musicState(), testsupport::MusicState::Playing);
    fixture.game.stepSeconds(1.0f);
    // The wheel turns 36 degrees a second, which is 0.6 degrees a frame at 60 frames, so the
    // tolerance allows about one frame more or less. Had the paused second been caught up, the
    // difference would be near 72.
    EXPECT_NEAR(wheel->getRotation() - turned, 36.0f, 0.7f);
    // The same pointer as before shows that coming back resumes the screen and does not build a
    // new one.
    EXPECT_EQ(fixture.screen<QVUILSinglePlayerMenuLayer>(), menu);
}

}  // namespace
