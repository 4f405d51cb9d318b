// A seeded table played by the rules alone: the same seed must give the same deals, choices and
// scores, run after run and build after build. The stored hash changes only on purpose.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/QVCGameController.h"
#include "rules/QVCGameLogic.h"
#include "tests/support/Fnv1a.h"
#include "RulesFixtures.h"

namespace {

using testsupport::Fnv1a;

// Plays rounds in draw-only mode: a computer at every seat, each at the strength of its seat.
class TableDriver : public QVCGameController {
public:
    // Keeps a reference to the caller's hash, which must outlive the driver.
    TableDriver(QVCGameInfo* info, Fnv1a& hash) : QVCGameController(info), hash_(hash) {}

    // Both overrides go through deal(), so a draw requested by the base controller enters the hash
    // just like one made in playRound.
    void drawCardsForCurrentPlayer(int count) override {
        deal(count, gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq)->playerId);
    }
    void drawCardsForOtherPlayer(int count, QVCString* playerId) override { deal(count, playerId); }

    // Plays until a hand is empty or the turn limit; returns the state the round ended in.
    GameState playRound(int turnLimit) {
        QVCGameLogic* logic = QVCGameLogic::getInstance();
        for (int turn = 0; turn < turnLimit; ++turn) {
            QVCPlayerInfo* player = gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq);
            // Passing null asks for the next seat with no card effect applied.
            QVCString* next = gameInfo->getPlayerInfoForSeqNo(getNextPlayerSequenceForCardInfo(nullptr))->playerId;
            QVCCardInfo* card = nullptr;
            // The strength repeats every three seats: a seqNo of 3 plays like 0, and 4 like 1.
            switch (player->seqNo % 3) {
                case 0: card = logic->getNextCardForMediumMode(player->playerId, gameInfo); break;
                case 1: card = logic->getNextCardForHardMode(player->playerId, gameInfo, next); break;
                default: card = logic->getNextCardForEasyMode(player->playerId, gameInfo); break;
            }
            hash_.add(player->seqNo);
            // No card means the player draws one and the turn passes at once. The drawn card is
            // not played in the same turn.
            if (!card) {
                drawCardsForCurrentPlayer(1);
                gameInfo->currentPlayerSeq = getNextPlayerSequenceForCardInfo(nullptr);
                continue;
            }
            hash_.add(card->index);
            // The index alone would not show which colour a wild carries, so the colour is hashed
            // as well.
            hash_.add(card->color);
            // The card must leave the hand before the cards are counted below, or a player's last
            // card would never end the round.
            gameInfo->updateCardToDicardPile(card);
            validateTwisterEffectForCard(card);
            if (gameInfo->cardManager->getTotalNumberOfCardsForPlayer(player->playerId) == 0) {
                GameState state = getGameStateForRoundOverForCard(card);
                // Scores are read after the round-over call, so any change it makes to them is
                // part of the hash.
                for (engine::Ref* object : *gameInfo->players) hash_.add(static_cast<QVCPlayerInfo*>(object)->score);
                return state;
            }
            // The turn moves on before the drawing check, because drawCardsForCurrentPlayer deals
            // to whoever is current at that moment. If the check returns true, that player is
            // passed over as well.
            gameInfo->currentPlayerSeq = getNextPlayerSequenceForCardInfo(card);
            if (checkForCardDrawing(card)) gameInfo->currentPlayerSeq = getNextPlayerSequenceForCardInfo(nullptr);
        }
        // Reached only when the turn limit runs out with no hand empty. No scores are hashed in
        // that case.
        return kGameStateNewRound;
    }

private:
    void deal(int count, QVCString* playerId) {
        for (engine::Ref* object : *gameInfo->cardManager->getNumberOfCardsForPlayer(count, playerId)) {
            hash_.add(static_cast<QVCCardInfo*>(object)->index);
        }
    }

    Fnv1a& hash_;
};

class DeterminismTest : public rules_test::MatchTest {
protected:
    std::uint64_t playSeededMatch(std::uint64_t seed) {
        // Seeding comes before the match is built, so random numbers used in setting it up are
        // covered too.
        engine::random::seed(seed);
        Fnv1a hash;
        makeMatch(4);
        engine::RefPtr<TableDriver> driver = engine::makeAutoreleased<TableDriver>(game.get(), hash);
        for (int round = 0; round < 3; ++round) {
            // The first round uses the match just made. Only later rounds need a new start.
            if (round > 0) game->startNewGameRound();
            game->dealCardsToAllPlayers();
            // The hands in seat order are the opening deal in the order it was dealt.
            for (const QVCHand& hand : game->cardManager->getHands()) {
                for (const QVCCardInfo* card : hand) hash.add(card->index);
            }
            // Protection, direction and current seat are put back before each round, so the way
            // one round ended does not decide how the next begins.
            driver->resetTwisterProtection();
            game->gameDirection = 0;
            game->currentPlayerSeq = kPlayerSequenceFirst;
            hash.add(driver->playRound(400));
            // Converted to a fixed width, so the size of size_t on a platform does not affect what
            // is hashed.
            hash.add(static_cast<std::int64_t>(game->cardManager->getIndexOfCardsInPile().size()));
        }
        // The driver is released while the hash it refers to still exists, and before the pool is
        // drained.
        driver = nullptr;
        engine::AutoreleasePool::shared().drain();
        return hash.value();
    }
};

TEST_F(DeterminismTest, SeededMatchesReproduceTheStoredHash) {
    const engine::LogLevel saved = engine::log::threshold();
    engine::log::setThreshold(engine::LogLevel::Off);
    const std::uint64_t first = playSeededMatch(20240601);
    // Repeating the seed within one process shows that the first match left nothing behind that
    // alters the second. The run with another seed shows that the hash really depends on the play.
    const std::uint64_t again = playSeededMatch(20240601);
    const std::uint64_t other = playSeededMatch(7);
    engine::log::setThreshold(saved);
    engine::random::seedFromSystem();
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Catches changes between builds, which the comparisons above cannot see. On a mismatch the
    // new value is printed in hex, ready to compare with the stored one.
    EXPECT_EQ(first, 0x949a5c0ddf1357cfULL) << std::hex << first;
}

}  // namespace
