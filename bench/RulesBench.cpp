// The rules core's hot paths: a fresh deck dealt into four opening hands, and one hard-mode
// choice on a seven-card hand.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCGameLogic.h"
#include "tests/support/FixedSettings.h"

namespace {

// Each benchmark in this file calls this first, so its shuffles start from the same seed whichever
// benchmarks ran before it.
void quietWithAssets() {
    engine::log::setThreshold(engine::LogLevel::Off);
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    engine::random::seed(42);
}

// Includes finding the card data file and checking it for changes, as the first round of every match does.
void BM_FreshDeckFourOpeningHands(benchmark::State& state) {
    quietWithAssets();
    QVCString* ids[4] = {QVCString::create("P0"), QVCString::create("P1"), QVCString::create("P2"),
                         QVCString::create("P3")};
    // The loop drains the pool in every iteration, so the ids need a reference of their own to
    // last beyond the first one.
    for (QVCString* id : ids) id->retain();
    for (auto _ : state) {
        QVCCardManager* deck = QVCCardManager::create();
        deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
        deck->getCardToBeginPlay();
        for (QVCString* id : ids) benchmark::DoNotOptimize(deck->getDealCardsForPlayer(id));
        // Draining inside the timed loop counts the freeing of the deck and hands, and keeps the
        // pool from growing with the number of iterations.
        engine::AutoreleasePool::shared().drain();
    }
    for (QVCString* id : ids) id->release();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_FreshDeckFourOpeningHands);

// The deal alone, on a deck whose data is already read.
void BM_FourOpeningHandsFromBuiltDeck(benchmark::State& state) {
    quietWithAssets();
    QVCCardManager* deck = QVCCardManager::create();
    // One deck serves all iterations, so it must outlive the drains below.
    deck->retain();
    QVCString* id = QVCString::create("P0");
    id->retain();
    for (auto _ : state) {
        // Each deal takes cards from the deck, so the deck is set up again before every deal with
        // the clock stopped. The drain before ResumeTiming keeps leftovers of that set-up out of
        // the measurement.
        state.PauseTiming();
        deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
        // The time reported is for four hands together, not for one. They all go to the same id,
        // since only the deck's work is of interest.
        for (int player = 0; player < 4; ++player) benchmark::DoNotOptimize(deck->getDealCardsForPlayer(id));
        state.PauseTiming();
        // Here the hands are freed off the clock, unlike in BM_FreshDeckFourOpeningHands, so the
        // two results differ by more than the deck's set-up.
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    id->release();
    deck->release();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_FourOpeningHandsFromBuiltDeck);

void BM_HardChoiceOnSevenCardHand(benchmark::State& state) {
    quietWithAssets();
    rules_test::FixedSettings settings;  // hard computers, score 250, no store
    QVCGameInfo* game = QVCGameInfo::create();
    game->retain();
    game->initNewSinglePlayerGameWithTryoutGame(false, settings);
    for (int seat = 0; seat < 4; ++seat) {
        // Builds a one-digit id: seat 2 gives "P2". It works for seats 0 to 9 only.
        QVCString* id = QVCString::create(std::string(1, 'P') + static_cast<char>('0' + seat));
        QVCPlayerInfo* player = QVCPlayerInfo::create(id, id);
        player->seqNo = static_cast<PlayerSequence>(seat);
        game->addPlayerInfo(player);
    }
    game->dealCardsToAllPlayers();
    auto* self = game->players->objectAtIndexAs<QVCPlayerInfo>(1);
    auto* next = game->players->objectAtIndexAs<QVCPlayerInfo>(2);
    // Clears what the set-up left in the pool, so that the first timed iteration does not pay for
    // it. The game was retained above, and its player list keeps self and next usable afterwards.
    engine::AutoreleasePool::shared().drain();
    QVCGameLogic* logic = QVCGameLogic::getInstance();
    // The loop neither plays the returned card nor deals again: it puts the same question for the
    // same seat each time.
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic->getNextCardForHardMode(self->playerId, game, next->playerId));
        engine::AutoreleasePool::shared().drain();
    }
    game->release();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_HardChoiceOnSevenCardHand);

}  // namespace
