// A whole match played with a game controller alone, as SDL reports one: a virtual controller
// plugged into the running desktop runner, its d-pad walking the focus, A pressing, X drawing and
// Y passing, from the menu's quick play to the final board and back to the menu. For the match
// offscreen and the one in a real window.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "drive/KeyboardFocus.h"
#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/ScreenLayers.h"
#include "services/GameApplication.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "tests/support/InProcessGame.h"

namespace gamepadtest {

using Table = QVUILSinglePlayerGameLayer;
using Menu = QVUILSinglePlayerMenuLayer;

constexpr int kMostFrames = 60 * 60 * 20;  // twenty minutes of game time at most
constexpr std::uint64_t kSeed = 6;

class GamepadMatch : public ::testing::Test {
protected:
    // In a real window or offscreen; fast-forwarded either way, one fixed step a frame.
    explicit GamepadMatch(bool offscreen)
        : runner{platform::DesktopOptions{{480, 320}, offscreen, 0, "", "gamepad", {}, 8.0, true}} {}

    void SetUp() override {
        QVCSettingManager* options = QVCSettingManager::getInstance();
        options->setSound(false);
        options->setSinglePlayerMode(kGameMode2Players);
        options->setDrawMode(kGameDrawModeDrawAndPlay);
        options->setWinCondition(kGameWinConditionRounds);
        options->setTypeDetails(kGameRounds3);
        // One match, the same short one every run.
        engine::random::seed(kSeed);
    }
    void TearDown() override {
        unplug();
        runner.shutdown();
    }

    void plugIn() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);  // the test's own handle, to move its buttons
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        runner.frame();
    }
    void unplug() {
        if (device < 0) return;
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(device);
        device = -1;
        pad = nullptr;
        runner.frame();
    }
    // Down in one frame, up in the next, as a thumb presses it.
    void press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        runner.frame();
        SDL_JoystickSetVirtualButton(pad, button, 0);
        runner.frame();
    }
    engine::Scene* scene() const { return engine::Director::shared().getRunningScene(); }

    // One press for the human's seat: the board or a colour pressed where the focus is, else a
    // playable card reached with the d-pad and pressed, else pass, else draw. False, with no
    // press, when the human has nothing to do now.
    bool playOnce(Table* table) {
        const TableMoves moves = movesOn(table);
        if (moves.board || moves.chooser) {
            // The d-pad round the screen until the focus is on the board or on a colour.
            const auto wanted = [&] {
                engine::Node* at = focus.focused();
                return at && (at == moves.board || (moves.chooser && at->getParent() == moves.chooser));
            };
            const SDL_GameControllerButton ways[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                     SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
            for (int k = 0; k < 16 && !wanted(); ++k) press(ways[k % 4]);
            press(SDL_CONTROLLER_BUTTON_A);
            return true;
        }
        if (!table->isHumanToMove()) return false;
        if (!moves.playable.empty()) {
            // Along the hand to its first playable card: Right enters the hand at its left end.
            const QVUICardLayer* wanted = moves.playable.front();
            for (int k = 0; k < 40 && focus.focused() != wanted; ++k) {
                const auto* card = dynamic_cast<const QVUICardLayer*>(focus.focused());
                const bool leftOfIt = card && card->getPositionX() > wanted->getPositionX();
                press(leftOfIt ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            }
            press(SDL_CONTROLLER_BUTTON_A);
            ++plays;
        } else if (moves.pass) {
            press(SDL_CONTROLLER_BUTTON_Y);
            ++passes;
        } else if (moves.pile) {
            press(SDL_CONTROLLER_BUTTON_X);
            ++draws;
        } else {
            return false;  // nothing offered yet: the pile or the pass comes in a frame
        }
        return true;
    }

    // From the menu's quick play to the final board and back to the menu with the controller
    // alone; with `replug`, unplugged and plugged in again after five plays.
    void playTheMatch(bool replug) {
        ASSERT_TRUE(runner.open());
        ASSERT_TRUE(runner.launch(game));
        focus.install();
        plugIn();
        press(SDL_CONTROLLER_BUTTON_DPAD_UP);  // the first press shows the ring
        bool atTable = false, replugged = false;
        int frames = 0;
        for (; frames < kMostFrames; ++frames) {
            engine::Scene* now = scene();
            if (dynamic_cast<engine::SceneTransition*>(now)) {
                runner.frame();
                continue;
            }
            if (Menu* menu = layerOf<Menu>(now)) {
                if (atTable) break;  // the match is over and the menu back
                // Up onto quick play, the menu's first button from the top left.
                if (focus.focused() != menu->getChildByTag(Menu::kQuickPlayTag)) {
                    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
                    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
                } else {
                    press(SDL_CONTROLLER_BUTTON_A);
                }
            } else if (Table* table = layerOf<Table>(now)) {
                atTable = true;
                if (replug && plays == 5 && !replugged) {
                    unplug();
                    plugIn();
                    replugged = true;
                }
                if (playOnce(table)) continue;
            }
            runner.frame();
        }
        ASSERT_LT(frames, kMostFrames) << plays << " plays, " << draws << " draws, " << passes << " passes";
        EXPECT_TRUE(atTable);
        EXPECT_NE(layerOf<Menu>(scene()), nullptr);
        EXPECT_GT(plays, 5);
        EXPECT_EQ(replugged, replug);
        std::printf("with the controller: %d plays, %d draws, %d passes in %d frames\n", plays, draws, passes, frames);
    }

    testsupport::InProcessGame inProcess{"gamepad"};
    platform::DesktopRunner runner;
    GameApplication game;
    KeyboardFocus focus;
    int device = -1;
    SDL_Joystick* pad = nullptr;
    int plays = 0, draws = 0, passes = 0;
};

}  // namespace gamepadtest
