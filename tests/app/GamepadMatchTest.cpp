// The whole match with a virtual game controller, offscreen: unplugged in the middle of the match
// and plugged in again, and the game goes on with it; and B as the back key.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "services/QVCGameManager.h"
#include "tests/app/GamepadMatch.h"

namespace {

using namespace gamepadtest;

class GamepadMatchTest : public GamepadMatch {
protected:
    GamepadMatchTest() : GamepadMatch(true) {}
};

TEST_F(GamepadMatchTest, AWholeMatchIsPlayedWithTheControllerAloneAndItMayBeUnpluggedOnTheWay) {
    engine::LogCapture log;
    playTheMatch(true);
    EXPECT_EQ(log.countOf("desktop: a game controller was unplugged"), 1u);
}

// B is the back key: on the table it opens the in-game menu, as Escape does.
TEST_F(GamepadMatchTest, BIsTheBackKey) {
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(game));
    focus.install();
    plugIn();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    for (int i = 0; i < 60 && !layerOf<Table>(scene()); ++i) runner.frame();
    Table* table = layerOf<Table>(scene());
    ASSERT_NE(table, nullptr);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(table->isPaused);
}

}  // namespace
