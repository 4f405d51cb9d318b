// Stop signals while the game runs: the first only raises the flag the frame loop reads, a second
// goes where it went before, an ignored one stays ignored, and the old handlers come back.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "platform/sdl/StopSignals.h"

namespace {

volatile sig_atomic_t gReachedBefore = 0;
extern "C" void countBefore(int) { gReachedBefore = gReachedBefore + 1; }

// Puts `handler` on the signal for the test's length, and what was there back afterwards.
class SignalBefore {
public:
    SignalBefore(int number, void (*handler)(int)) : number_(number) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(number_, &action, &saved_);
        gReachedBefore = 0;
    }
    ~SignalBefore() { sigaction(number_, &saved_, nullptr); }

private:
    int number_;
    struct sigaction saved_ {};
};

class StopSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalsTest, TheFirstRaisesTheFlagASecondGoesWhereItWentBefore) {
    const SignalBefore before(GetParam(), countBefore);
    {
        const platform::StopSignals stopSignals;
        EXPECT_FALSE(platform::StopSignals::requested());
        ASSERT_EQ(raise(GetParam()), 0);
        EXPECT_TRUE(platform::StopSignals::requested());
        EXPECT_EQ(gReachedBefore, 0);
        ASSERT_EQ(raise(GetParam()), 0);
        EXPECT_EQ(gReachedBefore, 1) << "a game that hangs can still be stopped";
    }
    const platform::StopSignals again;
    EXPECT_FALSE(platform::StopSignals::requested()) << "a new game starts with no request";
}

TEST_P(StopSignalsTest, TheHandlerBeforeComesBackAfterTheGame) {
    const SignalBefore before(GetParam(), countBefore);
    { const platform::StopSignals stopSignals; }
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_EQ(gReachedBefore, 1);
}

TEST_P(StopSignalsTest, AnIgnoredSignalStaysIgnored) {
    const SignalBefore before(GetParam(), SIG_IGN);  // as under nohup
    const platform::StopSignals stopSignals;
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_FALSE(platform::StopSignals::requested());
}

INSTANTIATE_TEST_SUITE_P(EachStopSignal, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
