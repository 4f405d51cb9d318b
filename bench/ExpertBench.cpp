// The expert computer's decision time on one core: seeded matches of expert computers against the
// hard computer in the human seat, every decision of theirs a timed iteration. The run's median,
// 99th percentile and maximum are its counters (in milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCGameLogic.h"
#include "tools/sim/HeadlessTable.h"
#include "tools/sim/MatchRunner.h"

namespace {

// Plays the table on to the next card an expert computer chooses; false once no match is left.
class Decisions {
public:
    explicit Decisions(GameSinglePlayerMode players) {
        engine::log::setThreshold(engine::LogLevel::Off);
        engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
        engine::random::seed(7);
        sim::MatchOptions options;
        options.players = players;
        options.complexity = kGameComplexityExpert;
        store_.apply(options);
        setup_.checkInvariants = false;
        setup_.human = sim::HumanPlay::Hard;
        newMatch();
    }

    // The table stops where the computer to move is about to choose its card.
    void advance() {
        for (;;) {
            const QVCGameInfo* game = controller_->getGameInfo();
            const QVCPlayerInfo* player = game ? game->getPlayerInfoForSeqNo(game->currentPlayerSeq) : nullptr;
            if (table_->isQuiet() && controller_->getComputerTurnState() == kComputerPlaying && player &&
                player->isComputer && game->stackedDraw == 0 && !decided_) {
                decided_ = true;
                return;
            }
            decided_ = false;
            if (!table_->step()) newMatch();
        }
    }

    // The choice the controller is about to make, made once more apart.
    void decide() {
        QVCGameInfo* game = controller_->getGameInfo();
        const QVCPlayerInfo* player = game->getPlayerInfoForSeqNo(game->currentPlayerSeq);
        benchmark::DoNotOptimize(QVCGameLogic::getInstance()->getNextCardForExpertMode(
            player->playerId, game, controller_->getExpertMemory(), controller_->getIsPassApplicable()));
    }

private:
    void newMatch() {
        table_.reset();
        controller_ = QVCSinglePlayerGameController::create(store_.settings(), nullptr);
        table_ = std::make_unique<sim::HeadlessTable>(setup_);
        table_->begin(controller_);
        engine::AutoreleasePool::shared().drain();
    }

    sim::TemporarySettings store_;
    sim::HeadlessTable::Setup setup_;
    engine::RefPtr<QVCSinglePlayerGameController> controller_;
    std::unique_ptr<sim::HeadlessTable> table_;
    bool decided_ = false;
};

double percentile(std::vector<double> sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void BM_ExpertDecision(benchmark::State& state) {
    Decisions decisions(state.range(0) == 2 ? kGameMode2Players : kGameMode4Players);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        decisions.advance();
        const auto start = std::chrono::steady_clock::now();
        decisions.decide();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        milliseconds.push_back(spent.count() * 1e3);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["max_ms"] = milliseconds.back();
}
BENCHMARK(BM_ExpertDecision)
    ->ArgName("players")
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
