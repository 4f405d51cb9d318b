// Real time to game time, as both backends' frame loops take it.
#include <gtest/gtest.h>

#include "platform/shared/FrameClock.h"

namespace {

constexpr double kInterval = 1.0 / 60.0;

TEST(FrameClockTest, FramesCountTheirRealTimeWithinBounds) {
    struct Case {
        double now;
        double speed;
        double expected;
    };
    const Case cases[] = {
        {100.0, 1.0, kInterval},  // the first frame: one interval
        {100.02, 1.0, 0.02},      // then the time since the last
        {101.0, 1.0, 0.25},       // a stall counts at most a quarter second
        {100.5, 1.0, 0.0},        // a clock that went back counts nothing
        {100.6, 4.0, 0.4},        // the speed scales what is counted
    };
    platform::FrameClock clock;
    for (const Case& c : cases) EXPECT_NEAR(clock.tick(c.now, kInterval, c.speed), c.expected, 1e-9) << c.now;
}

TEST(FrameClockTest, AfterARestartTheTimeAwayIsNoFrame) {
    platform::FrameClock clock;
    clock.tick(10.0, kInterval);
    clock.restart();
    EXPECT_DOUBLE_EQ(clock.tick(500.0, kInterval), kInterval);
}

}  // namespace
