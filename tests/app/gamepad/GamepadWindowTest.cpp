// The whole match with a virtual game controller in a real window on the X server that
// with-x-server.sh provides: the desktop runner's window, its events and its frames as a player
// with a controller has them, from the menu's quick play back to the menu.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "tests/app/GamepadMatch.h"

namespace {

using namespace gamepadtest;

class GamepadWindowTest : public GamepadMatch {
protected:
    GamepadWindowTest() : GamepadMatch(false) {}
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with-x-server.sh";
        GamepadMatch::SetUp();
    }
};

TEST_F(GamepadWindowTest, AWholeMatchIsPlayedWithTheControllerInTheWindow) {
    playTheMatch(false);
    ASSERT_NE(SDL_GetCurrentVideoDriver(), nullptr);
    EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "x11") << "not in a window on the X server";
}

}  // namespace
