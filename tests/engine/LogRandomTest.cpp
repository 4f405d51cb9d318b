// The log facility and the seeded random source.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Exercises logging through scoped captures and the global threshold, the text of a failed
// assertion, and the two random streams. The threshold and the random seed are process-wide, so a
// test that changes one sets it again before it ends. Random tests fix a seed, compare or check
// the draws, and then reseed from the system.
TEST(Log, CaptureRecordsMessagesVerbatim) {
    LogCapture capture;
    ENGINE_LOG("indexOfCardsInPile.count:%d\n", 108);
    ENGINE_LOG("\n Added the card info to Cards Discarded");
    ENGINE_LOG_ERROR("%s", "ERROR: Invalide game complexity mode");
    ASSERT_EQ(capture.messages().size(), 3u);
    EXPECT_EQ(capture.messages()[0], "indexOfCardsInPile.count:108\n");
    EXPECT_TRUE(capture.contains("\n Added the card info to Cards Discarded"));
    EXPECT_EQ(capture.countOf("ERROR: Invalide game complexity mode"), 1u);
}

TEST(Log, SwitchedOffDropsMessagesBeforeFormatting) {
    engine::log::setThreshold(LogLevel::Off);
    EXPECT_FALSE(engine::log::enabled(LogLevel::Error));
    // The counter rises only if the macro evaluates its argument, so 0 shows that a dropped
    // message costs no argument evaluation.
    int formatted = 0;
    auto sideEffect = [&] { return ++formatted; };
    ENGINE_LOG("%d", sideEffect());
    EXPECT_EQ(formatted, 0);
    {
        LogCapture capture;  // a capture listens whatever the threshold
        ENGINE_LOG("seen");
        EXPECT_TRUE(capture.contains("seen"));
    }
    EXPECT_EQ(engine::log::threshold(), LogLevel::Off);
    // The threshold outlives the test; left at Off it would also silence later tests in the same
    // process.
    engine::log::setThreshold(LogLevel::Debug);
}

TEST(Log, NestedCapturesRecordInTheInnermost) {
    LogCapture outer;
    {
        // While it lives, the inner capture takes the messages alone; its destruction hands
        // recording back to the outer one.
        LogCapture inner;
        ENGINE_LOG("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    ENGINE_LOG("outer");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
}

TEST(AssertDeathTest, PrintsTheTextAndAborts) {
    // The failing statement runs in a child process, and its error output is matched against the
    // text, so the abort doesn't end the test run.
    EXPECT_DEATH(ENGINE_ASSERT(1 == 2, "the computer's played card is missing"),
                 "the computer's played card is missing");
}

// Returns 2n values, drawn alternately from the two generators, so one comparison covers both.
std::vector<std::uint32_t> draws(int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(engine::random::arc4random());
        out.push_back(static_cast<std::uint32_t>(engine::random::lrand48()));
    }
    return out;
}

TEST(Random, SeedReproducesEveryDraw) {
    engine::random::seed(1234);
    auto first = draws(100);
    engine::random::seed(1234);
    EXPECT_EQ(draws(100), first);
    engine::random::seed(1235);
    EXPECT_NE(draws(100), first);
    engine::random::seedFromSystem();
}

TEST(Random, StreamsAreIndependent) {
    engine::random::seed(7);
    std::vector<std::uint32_t> alone;
    for (int i = 0; i < 10; ++i) alone.push_back(engine::random::arc4random());
    // Seeding again restarts both streams. The lrand48 draws in between would shift the second
    // sequence if the generators shared state.
    engine::random::seed(7);
    std::vector<std::uint32_t> interleaved;
    for (int i = 0; i < 10; ++i) {
        (void)engine::random::lrand48();
        interleaved.push_back(engine::random::arc4random());
    }
    EXPECT_EQ(alone, interleaved);
    engine::random::seedFromSystem();
}

TEST(Random, RangesHold) {
    engine::random::seed(99);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_GE(engine::random::lrand48(), 0);
        // The bound is exclusive: 6 yields 0 to 5. With 10000 draws all six values are expected to
        // turn up, and the fixed seed makes the outcome repeatable.
        std::uint32_t r = engine::random::uniform(6);
        ASSERT_LT(r, 6u);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A bound of 0 has no value below it; the agreed result is 0.
    EXPECT_EQ(engine::random::uniform(0), 0u);
    engine::random::seedFromSystem();
}

}  // namespace
