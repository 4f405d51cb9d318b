// The seeded random source: reproducible draws, independent streams, ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

// Takes n values from each stream in turn, 2n in all, so comparing two results fails if either
// stream differs.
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
    // The generator's state is global, so a fixed seed left in place would carry over into later
    // tests in the same process.
    engine::random::seedFromSystem();
}

TEST(Random, StreamsAreIndependent) {
    engine::random::seed(7);
    std::vector<std::uint32_t> alone;
    for (int i = 0; i < 10; ++i) alone.push_back(engine::random::arc4random());
    engine::random::seed(7);
    std::vector<std::uint32_t> interleaved;
    // Each lrand48 call comes before an arc4random draw; if the two shared state, these values
    // would differ from those drawn alone.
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
        std::uint32_t r = engine::random::uniform(6);
        ASSERT_LT(r, 6u);
        seen.insert(r);
    }
    // With 10000 draws over six values, each of 0 to 5 is all but certain to appear, and the fixed
    // seed makes the outcome repeatable.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(engine::random::uniform(0), 0u);
    engine::random::seedFromSystem();
}

TEST(Random, StateSetBackGoesOnWithTheSameDraws) {
    engine::random::seed(42);
    (void)draws(3);
    // Taken three rounds in, so restoring it must bring back the position within both streams, not
    // just the seed.
    const engine::random::State saved = engine::random::state();
    const auto expected = draws(50);
    engine::random::seedFromSystem();
    ASSERT_TRUE(engine::random::setState(saved));
    EXPECT_EQ(engine::random::state(), saved);
    EXPECT_EQ(draws(50), expected);

    // An even increment is no stream of the generator: refused, and the streams go on untouched.
    const engine::random::State before = engine::random::state();
    for (bool arc4 : {true, false}) {
        // Starts from the accepted state each pass, so only one increment is bad at a time: first
        // arc4random's, then lrand48's.
        engine::random::State broken = saved;
        (arc4 ? broken.arc4Increment : broken.lrandIncrement) += 1;
        EXPECT_FALSE(engine::random::setState(broken));
        EXPECT_EQ(engine::random::state(), before);
    }
    engine::random::seedFromSystem();
}

}  // namespace
