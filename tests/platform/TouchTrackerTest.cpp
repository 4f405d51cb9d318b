// Pointers to touches as both backends map them: the lowest free id from the backend's first, a
// pointer down twice is one touch, ups and moves of pointers not down do nothing, and a lost
// window cancels each touch where it last was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"
#include "platform/shared/TouchTracker.h"

namespace {

class Recorder final : public engine::TouchHandler {
public:
    bool onTouchBegan(engine::Touch* t) override { return note("began", t); }
    void onTouchMoved(engine::Touch* t) override { note("moved", t); }
    void onTouchEnded(engine::Touch* t) override { note("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { note("cancelled", t); }
    std::vector<std::string> seen;

private:
    bool note(const char* phase, engine::Touch* t) {
        const engine::Vec2 view = engine::Director::shared().convertToUI(t->getLocation());
        seen.push_back(std::string(phase) + "#" + std::to_string(t->getId()) + "@" +
                       std::to_string(static_cast<int>(view.x)) + "," + std::to_string(static_cast<int>(view.y)));
        return true;
    }
};

class TouchTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().setWinSize({100.0f, 100.0f});
        touches().addTargetedHandler(&recorder, 0, false);
    }
    void TearDown() override { touches().removeHandler(&recorder); }
    static engine::TouchDispatcher& touches() { return engine::Director::shared().touchDispatcher(); }

    Recorder recorder;
};

TEST_F(TouchTrackerTest, PointersTakeTheLowestFreeIdAndKeepItUntilUp) {
    platform::TouchTracker tracker(touches(), 1);
    tracker.down(70, {10, 10});
    tracker.down(71, {20, 20});
    tracker.down(70, {30, 30});  // already down: not a second touch
    tracker.up(70, {11, 11});
    tracker.down(72, {40, 40});  // the freed id comes back
    tracker.move(71, {21, 21});
    tracker.move(99, {5, 5});  // never down
    tracker.up(99, {5, 5});
    EXPECT_EQ(tracker.activeTouches(), 2u);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"began#1@10,10", "began#2@20,20", "ended#1@11,11",
                                                       "began#1@40,40", "moved#2@21,21"}));
}

TEST_F(TouchTrackerTest, CancellingEndsTouchesWhereTheyLastWere) {
    platform::TouchTracker tracker(touches(), 0);
    tracker.down(5, {10, 10});
    tracker.down(6, {20, 20});
    tracker.move(5, {12, 12});
    tracker.cancel(6);
    tracker.cancel(6);  // gone already
    tracker.cancelAll();
    EXPECT_FALSE(tracker.isDown(5));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"began#0@10,10", "began#1@20,20", "moved#0@12,12",
                                                       "cancelled#1@20,20", "cancelled#0@12,12"}));
}

}  // namespace
