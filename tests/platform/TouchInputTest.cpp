// Mouse and finger events through the touch input into the director's dispatcher: ids, phases, the
// way back through the letterbox of a resized window, and the turn from view coordinates (top
// left) to the engine's (bottom left).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"
#include "platform/sdl/TouchInput.h"

namespace {

// Feeds hand-built SDL events to a TouchInput and checks what comes out at a handler registered
// with the shared director's dispatcher. The recorder notes phase, id and location of each call,
// and the tests compare that list as a whole, so an extra, missing or reordered call fails too.
// Director and dispatcher outlive a test, which is why the fixture resets the director before and
// after each one and cancels open touches first.
struct Seen {
    std::string phase;
    int id;
    engine::Vec2 at;  // engine points
    bool operator==(const Seen&) const = default;
};

// Lives in the namespace of Seen so that googletest finds it and prints a failed comparison as
// readable touches.
std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.phase << '#' << s.id << s.at; }

class Recorder final : public engine::TouchHandler {
public:
    bool onTouchBegan(engine::Touch* t) override { return note("began", t); }
    void onTouchMoved(engine::Touch* t) override { note("moved", t); }
    void onTouchEnded(engine::Touch* t) override { note("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { note("cancelled", t); }
    std::vector<Seen> seen;

private:
    // Copies id and location out during the call, so the list does not depend on the Touch
    // afterwards. The true is what onTouchBegan passes on to claim the touch.
    bool note(const char* phase, engine::Touch* t) {
        seen.push_back({phase, t->getId(), t->getLocation()});
        return true;
    }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Leaves the motion's button state at zero: a move counts as a touch because of the press handled
// before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Here x and y are shares of the window from 0 to 1, not pixels as in the mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class TouchInputTest : public ::testing::Test {
protected:
    // end() comes first, so that what it resets cannot undo the size and the handler set after it.
    TouchInputTest() {
        director().end();
        director().setWinSize({480, 320});
        director().touchDispatcher().addTargetedHandler(&recorder, 0, true);
        // Game and window are the same size, so the scale is 1, there are no bars, and a window
        // pixel is a view point.
        input.setView({480, 320}, platform::fitLetterbox({480, 320}, {480, 320}));
    }
    ~TouchInputTest() override {
        input.cancelAll();  // the dispatcher is the director's: no touch may reach the next test
        director().end();
    }
    static engine::Director& director() { return engine::Director::shared(); }

    Recorder recorder;
    // Built before the constructor's body runs, so it takes the dispatcher before end() is called
    // there; the tests count on the director keeping that same dispatcher.
    platform::TouchInput input{director().touchDispatcher()};
};

TEST_F(TouchInputTest, LeftMouseButtonIsTouchZeroInEnginePoints) {
    EXPECT_FALSE(input.handle(mouseMotion(5, 5))) << "moving with no button down is no touch";
    EXPECT_TRUE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
    EXPECT_TRUE(input.handle(mouseMotion(30, 40)));
    EXPECT_TRUE(input.handle(mouseButton(SDL_MOUSEBUTTONUP, 50, 60)));
    EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)))
        << "a touch screen's copy of a finger as a mouse";
    // Only y is turned: a press at view y 20 in a height of 320 is 320 - 20 = 300. The right
    // button and the copied finger leave no entry.
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{"began", 0, {10, 300}}, {"moved", 0, {30, 280}}, {"ended", 0, {50, 260}}}));
    EXPECT_EQ(input.activeTouches(), 0u);
}

TEST_F(TouchInputTest, FingersGetTheirOwnIdsAndNormalisedPositions) {
    input.handle(finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERDOWN, 902, 0.0f, 1.0f));
    input.handle(finger(SDL_FINGERMOTION, 901, 0.75f, 0.25f));
    input.handle(finger(SDL_FINGERUP, 901, 0.75f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 903, 0.1f, 0.1f));  // takes the freed id
    input.handle(finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f));  // never went down
    // Fingers start at 1 because 0 is the mouse's. The first lands at 0.5 * 480 = 240 and 320 -
    // 0.25 * 320 = 240.
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{"began", 1, {240, 240}},
                                                {"began", 2, {0, 0}},
                                                {"moved", 1, {360, 240}},
                                                {"ended", 1, {360, 160}},
                                                {"began", 1, {48, 288}}}));
    // Fingers 902 and 903 are left down on purpose; the fixture's destructor cancels them.
    EXPECT_EQ(input.activeTouches(), 2u);
}

TEST_F(TouchInputTest, InAResizedWindowTouchesLandOnTheGamesPoints) {
    // Twice as large and wider still: scale 2, bars of 240 pixels left and right.
    input.setView({1440, 640}, platform::fitLetterbox({480, 320}, {1440, 640}));
    // Written as bar + scale * point: pixel (260, 40) goes back to view (10, 20), which is (10,
    // 300) for the engine.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 240 + 2 * 10, 2 * 20));
    input.handle(mouseMotion(240 + 2 * 480, 2 * 320));
    // Positions on a bar are not clamped: (100 - 240) / 2 = -70, and the touch still ends.
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 320));  // released on the left bar
    // Half of 1440 is pixel 720, and (720 - 240) / 2 = 240; a quarter of 640 is 160, so view y 80
    // and engine y 240.
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));    // fingers come as shares of the window
    input.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{"began", 0, {10, 300}},
                                                {"moved", 0, {480, 0}},
                                                {"ended", 0, {-70, 160}},
                                                {"began", 1, {240, 240}},
                                                {"ended", 1, {240, 240}}}));
}

TEST_F(TouchInputTest, CancelAllEndsEveryTouchStillDown) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Drops the two began entries, so the next comparison sees the cancels alone.
    recorder.seen.clear();
    input.cancelAll();
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{"cancelled", 0, {10, 300}}, {"cancelled", 1, {240, 160}}}));
    EXPECT_EQ(input.activeTouches(), 0u);
    // The dispatcher must have let go of the touches as well, not just the input's own count.
    EXPECT_EQ(director().touchDispatcher().activeTouchCount(), 0u);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    EXPECT_EQ(recorder.seen.size(), 2u) << "a release after the cancel is no touch";
}

}  // namespace
