// A controller's held direction repeats as a held arrow key does, from the events' own times: the
// d-pad and the stick, after the delay and then at the step, until it is let go; the buttons that
// press never repeat.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/sdl/Gamepads.h"

namespace {

using engine::Key;
using platform::Gamepads;
using platform::PadPress;

// The event's type is the union's first member, so it is set apart from the button's fields. The
// button's state stays 0 (SDL_RELEASED) even for a press, so only the type tells down from up. The
// timestamp is given by hand, which keeps the tests free of the real clock.
SDL_Event button(Uint32 type, SDL_GameControllerButton which, Uint32 at) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(which);
    event.cbutton.timestamp = at;
    return event;
}

SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value, Uint32 at) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    event.caxis.timestamp = at;
    return event;
}

// The repeats asked for once a frame (every 16 ms) from `from` to `to`, by their times.
std::vector<Uint64> repeatsBetween(Gamepads& pads, Uint64 from, Uint64 to, Key expected) {
    std::vector<Uint64> times;
    // Both ends count, and the frames are laid out from `from`, so the times found are frame
    // times, up to 15 ms after a repeat fell due.
    for (Uint64 now = from; now <= to; now += 16) {
        if (const std::optional<PadPress> press = pads.repeatDue(now)) {
            EXPECT_EQ(press->key, expected);
            EXPECT_EQ(press->stroke, engine::KeyStroke::Repeat);
            times.push_back(now);
        }
    }
    return times;
}

TEST(GamepadsTest, AHeldDpadRepeatsAfterTheDelayAtTheStepUntilLetGo) {
    Gamepads pads;
    const std::optional<PadPress> first =
        pads.handle(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1000));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->key, Key::Right);
    EXPECT_EQ(first->stroke, engine::KeyStroke::Press);

    const std::vector<Uint64> times = repeatsBetween(pads, 1000, 1700, Key::Right);
    // An assertion that stops the test, because times[0] is read next. Frames run from 1000 to
    // 1688, room for repeats at 1400, 1512 and 1624.
    ASSERT_GE(times.size(), 3u);
    EXPECT_GE(times[0], 1000 + Gamepads::kRepeatDelayMs);
    EXPECT_LT(times[0], 1000 + Gamepads::kRepeatDelayMs + 16);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], Gamepads::kRepeatEveryMs);
        EXPECT_LT(times[i] - times[i - 1], Gamepads::kRepeatEveryMs + 16);
    }

    EXPECT_FALSE(pads.handle(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1700)).has_value());
    EXPECT_TRUE(repeatsBetween(pads, 1700, 3000, Key::Right).empty()) << "let go, it stops";
    // A late frame gets one repeat, not the ones it missed.
    pads.handle(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, 4000));
    // 2000 ms after the press many steps have passed, yet asking once uses them all up: 50 ms
    // later nothing is due.
    EXPECT_TRUE(pads.repeatDue(6000).has_value());
    EXPECT_FALSE(pads.repeatDue(6050).has_value());
}

TEST(GamepadsTest, TheStickHeldOneWayRepeatsThatWayAndStopsAtRestOrTheOtherWay) {
    Gamepads pads;
    ASSERT_TRUE(pads.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000, 0)).has_value());
    // The first push also keeps its start time: were the delay counted again from 100, the repeat
    // at 400 below would come later.
    EXPECT_FALSE(pads.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 31000, 100)).has_value()) << "still down: no new press";
    EXPECT_EQ(repeatsBetween(pads, 0, 630, Key::Down), (std::vector<Uint64>{400, 512, 624}))
        << "at the first frames due";

    // The stick jumps from down to up with no event at rest between, and that alone must count as
    // a new press.
    const std::optional<PadPress> up = pads.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, -30000, 640));
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->key, Key::Up);
    // The last frame here is 1024, 384 ms after the turn at 640; the single frame asked below,
    // 1040, is 400 ms after it.
    EXPECT_TRUE(repeatsBetween(pads, 656, 1030, Key::Up).empty()) << "the other way waits its own delay";
    EXPECT_FALSE(repeatsBetween(pads, 1040, 1050, Key::Up).empty());

    pads.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 0, 1100));
    EXPECT_TRUE(repeatsBetween(pads, 1100, 2000, Key::Up).empty()) << "at rest, it stops";
}

TEST(GamepadsTest, TheButtonsThatPressNeverRepeat) {
    for (const SDL_GameControllerButton which :
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y}) {
        // A new object for each button, so that nothing held carries over to the next.
        Gamepads pads;
        ASSERT_TRUE(pads.handle(button(SDL_CONTROLLERBUTTONDOWN, which, 0)).has_value());
        EXPECT_FALSE(pads.repeatDue(2000).has_value()) << "button " << which;
    }
}

}  // namespace
