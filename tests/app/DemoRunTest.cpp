// The demo's frame loop in-process: while the window is in the background no frame runs, and the
// demo's clock must wait with the game's (a minimised attract mode would otherwise tap through
// screens it cannot show, and take the still game for stuck).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/DemoRun.h"
#include "engine/core/Log.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/GameScenes.h"
#include "services/GameApplication.h"
#include "tests/support/InProcessGame.h"

namespace {

using namespace std::chrono_literals;

class DemoRunTest : public ::testing::Test {
protected:
    testsupport::InProcessGame inProcess{"demo-run"};
};

TEST_F(DemoRunTest, TheDemoWaitsWhileTheWindowIsInTheBackground) {
    // Fast-forwarded, the demo would tap quick play after two steps of its own clock.
    platform::DesktopRunner runner(platform::DesktopOptions{{480, 320}, true, 0, "", "demo", {}, 64.0, true});
    ASSERT_TRUE(runner.open());
    GameApplication game;
    engine::LogCapture log;
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    ASSERT_EQ(SDL_PushEvent(&background), 1);
    std::thread closer([] {
        std::this_thread::sleep_for(1500ms);  // some fifteen turns of the loop in the background
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const int status = app::runDemo(runner, game, app::DemoOptions{true, 1, 1, ""});
    closer.join();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(runner.isInBackground());
    EXPECT_EQ(log.countOf("runSceneWithID:kSceneSinglePlayer"), 0u) << "the demo tapped quick play while no frame ran";
}

}  // namespace
