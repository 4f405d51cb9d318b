// Whole play through the single-player controller and the headless table, logging off and checks
// off: one four-player round (match set-up and deal included) and one whole four-player match, at
// each strength, the human seat playing at the same strength. items_per_second counts turns.
#include <benchmark/benchmark.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "tools/sim/HeadlessTable.h"
#include "tools/sim/MatchRunner.h"

namespace {

sim::HeadlessTable::Setup silentTable(GameComplexity complexity) {
    engine::log::setThreshold(engine::LogLevel::Off);
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    engine::random::seed(42);
    sim::HeadlessTable::Setup setup;
    setup.checkInvariants = false;
    // Any strength other than easy or medium falls through to hard play for the human seat.
    setup.human = complexity == kGameComplexityEasy     ? sim::HumanPlay::Easy
                  : complexity == kGameComplexityMedium ? sim::HumanPlay::Medium
                                                        : sim::HumanPlay::Hard;
    return setup;
}

// Only the strength is set here. The number of players and the other rules come from the defaults
// of MatchOptions, so changing those changes what both benchmarks measure.
sim::MatchOptions fourPlayers(GameComplexity complexity) {
    sim::MatchOptions options;
    options.complexity = complexity;
    return options;
}

// Takes totals over all iterations. The rate divides the turns by time, while the two counters
// divide by iterations: 900 turns in 10 iterations show as 90 turns.
void reportTurns(benchmark::State& state, std::int64_t turns, std::int64_t rounds) {
    state.SetItemsProcessed(turns);
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
}

void BM_FourPlayerRound(benchmark::State& state) {
    const auto complexity = static_cast<GameComplexity>(state.range(0));
    const sim::HeadlessTable::Setup setup = silentTable(complexity);
    // Declared outside the loop so that the settings handed to each controller outlive it.
    sim::TemporarySettings store;
    store.apply(fourPlayers(complexity));
    std::int64_t turns = 0;
    // The seed is set once, before the loop, so successive iterations move on through one random
    // sequence instead of replaying the same round.
    for (auto _ : state) {
        sim::HeadlessTable table(setup);
        engine::RefPtr<QVCSinglePlayerGameController> controller =
            QVCSinglePlayerGameController::create(store.settings(), nullptr);
        table.begin(controller);
        if (!table.playRound()) state.SkipWithError(table.failure().c_str());
        turns += table.record().turns;
        // The reference is dropped before the drain, so that whatever the controller leaves in the
        // pool is freed in this iteration and counted in its time. The other way round, it would
        // wait for the next iteration's drain.
        controller = nullptr;
        engine::AutoreleasePool::shared().drain();
    }
    // Each iteration plays one round, so the iteration count doubles as the number of rounds.
    reportTurns(state, turns, state.iterations());
}
BENCHMARK(BM_FourPlayerRound)->ArgName("complexity")->Arg(kGameComplexityEasy)->Arg(kGameComplexityMedium)
    ->Arg(kGameComplexityHard);

void BM_FourPlayerMatch(benchmark::State& state) {
    const auto complexity = static_cast<GameComplexity>(state.range(0));
    const sim::HeadlessTable::Setup setup = silentTable(complexity);
    sim::TemporarySettings store;
    store.apply(fourPlayers(complexity));
    std::int64_t turns = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        sim::HeadlessTable table(setup);
        engine::RefPtr<QVCSinglePlayerGameController> controller =
            QVCSinglePlayerGameController::create(store.settings(), nullptr);
        // Unlike the round benchmark, there is no separate begin call: playMatch takes the
        // controller itself.
        if (!table.playMatch(controller)) state.SkipWithError(table.failure().c_str());
        turns += table.record().turns;
        // The length of a match varies, so rounds are added up from the table's record: 4 matches
        // with 20 rounds in all report 5 rounds.
        rounds += table.record().rounds;
        controller = nullptr;
        engine::AutoreleasePool::shared().drain();
    }
    reportTurns(state, turns, rounds);
}
// Each Arg is a separate run, and its value comes back as the strength through state.range(0).
BENCHMARK(BM_FourPlayerMatch)->ArgName("complexity")->Arg(kGameComplexityEasy)->Arg(kGameComplexityMedium)
    ->Arg(kGameComplexityHard);

}  // namespace
