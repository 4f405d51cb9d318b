// The expert on the headless table, whose checks hold every card it plays to the rules: on the
// same seeds it wins more in the human seat than the hard computer does there, and expert
// computers play whole matches soundly with the house rules and draw and play. Few playouts, so
// that a build with sanitizers plays it in seconds.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tools/sim/MatchRunner.h"

namespace {

class ExpertStrengthTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
        engine::log::setThreshold(engine::LogLevel::Warning);
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::random::seedFromSystem();
    }

    static sim::RunTotals run(const sim::RunConfig& config) {
        sim::MatchRunner runner(config);
        sim::RunTotals totals = runner.run([](std::int64_t, const sim::SimulatedMatch&, std::int64_t) {});
        EXPECT_EQ(totals.failure, "");
        return totals;
    }
};

TEST_F(ExpertStrengthTest, TheExpertWinsMoreThanTheHardComputerInItsSeat) {
    sim::RunConfig config;
    config.matches = 30;
    config.seed = 2027;
    config.options.players = kGameMode2Players;
    config.options.complexity = kGameComplexityHard;
    config.expertPlayouts = 400;
    config.human = sim::HumanPlay::Hard;
    const sim::RunTotals hard = run(config);
    config.human = sim::HumanPlay::Expert;
    const sim::RunTotals expert = run(config);
    ASSERT_EQ(expert.matches, hard.matches);
    EXPECT_GT(expert.matchWins[0], hard.matchWins[0]);
    EXPECT_GT(static_cast<double>(expert.roundWins[0]) / static_cast<double>(expert.rounds),
              static_cast<double>(hard.roundWins[0]) / static_cast<double>(hard.rounds));
}

TEST_F(ExpertStrengthTest, ExpertComputersPlaySoundlyWithTheHouseRules) {
    sim::RunConfig config;
    config.matches = 4;
    config.seed = 11;
    config.options.complexity = kGameComplexityExpert;
    config.options.drawMode = kGameDrawModeDrawAndPlay;
    for (const HouseRuleEntry& entry : kHouseRuleEntries) config.options.house.*entry.rule = true;
    config.expertPlayouts = 100;
    const sim::RunTotals totals = run(config);
    EXPECT_EQ(totals.matches, 4);
}

}  // namespace
