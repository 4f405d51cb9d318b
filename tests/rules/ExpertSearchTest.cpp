// The expert's search: the round as its seat sees it, worlds dealt consistently with what it saw,
// and choices that are its own for one position and better than the hard computer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "rules/ExpertSearch.h"
#include "rules/QVCGameLogic.h"
#include "RulesFixtures.h"

namespace {

// Deals rounds or builds hands card by card, then checks the expert's view, the worlds sampled
// from it and the card it picks. The helpers turn hands into kinds and sort them, so that hands,
// pile and unseen cards compare as multisets whatever order each is listed in. The view is built
// from the match and the fixture's memory, so a test records what was seen before it takes the
// view. The choices come from the QVCGameLogic singleton, whose budget the fixture lowers in SetUp
// and puts back in TearDown.
std::vector<expert::Kind> sorted(std::vector<expert::Kind> kinds) {
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

std::vector<expert::Kind> kindsOf(const QVCHand* hand) {
    std::vector<expert::Kind> kinds;
    if (hand) {
        for (const QVCCardInfo* card : *hand) kinds.push_back(expert::kindOf(card->value, card->color));
    }
    return kinds;
}

class ExpertSearchTest : public rules_test::MatchTest {
protected:
    // A dealt round of n players, seat 0 to move.
    void dealRound(int players) {
        makeMatch(players);
        // Seeded after the match is made and just before the deal, so that numbers drawn while
        // dealing do not depend on what ran earlier in the process.
        engine::random::seed(5);
        game->dealCardsToAllPlayers();
    }
    void SetUp() override {
        MatchTest::SetUp();
        // Fewer playouts, for a build with sanitizers; no time bound, which a slow build would meet.
        QVCGameLogic::getInstance()->setExpertBudget({2000, 1e9, 400});
    }
    void TearDown() override {
        QVCGameLogic::getInstance()->setExpertBudget(saved);
        MatchTest::TearDown();
    }
    expert::View view() const { return expert::viewOf(*game, 0, memory, false); }

    expert::Memory memory;
    // Initialized when the fixture is constructed, before SetUp lowers the budget. Read any later,
    // it would save the lowered budget and TearDown would leave that to the tests that follow.
    const expert::Budget saved = QVCGameLogic::getInstance()->getExpertBudget();
};

TEST_F(ExpertSearchTest, TheSeatSeesItsHandAndTheUnseenCardsAreThePileAndTheOtherHands) {
    dealRound(4);
    const expert::View seen = view();
    const expert::World& known = seen.known;
    EXPECT_EQ(std::vector<expert::Kind>(known.hands[0], known.hands[0] + known.handSize[0]),
              kindsOf(game->cardManager->getHandOfPlayer(idOf(0))));
    std::vector<expert::Kind> hidden;
    for (int s = 1; s < 4; ++s) {
        EXPECT_EQ(known.handSize[s], 0) << "no other hand is known";
        EXPECT_EQ(seen.sizes[s], 7);
        const std::vector<expert::Kind> hand = kindsOf(game->cardManager->getHandOfPlayer(idOf(s)));
        hidden.insert(hidden.end(), hand.begin(), hand.end());
    }
    const QVCCardData& data = *game->cardManager->getCardData();
    for (const CardIndex index : game->cardManager->getIndexOfCardsInPile()) {
        const QVCCardData::Card* card = data.cardWithIndex(index);
        ASSERT_NE(card, nullptr);
        hidden.push_back(expert::kindOf(card->value, card->color));
    }
    // Sorting keeps duplicates, so a kind hidden twice must also be unseen twice.
    EXPECT_EQ(sorted(seen.unseen), sorted(hidden));
}

TEST_F(ExpertSearchTest, SampledWorldsKeepTheSizesAndWhatWasSeenOfEachHand) {
    dealRound(4);
    const QVCCardInfo* top = game->cardManager->getTopDiscardedCard();
    // Seat 2 passed on the top card with the hand it holds, then drew two cards.
    memory.sawNothingFits(2, top->value, top->color, 7);
    std::vector<QVCCardInfo*> drawn;
    game->cardManager->dealCardsToPlayer(2, idOf(2), drawn);
    // Taken after both the pass and the draw: seat 2 now holds nine cards, seven bound by the pass
    // and two free of it.
    const expert::View seen = view();
    const expert::KindMask fitting = expert::fittingKinds(top->value, expert::inForce(top->color));
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        expert::Rng rng{seed};
        expert::World world;
        expert::sampleWorld(seen, rng, world);
        // Starts with the pile and gains the three other hands below. Seat 0's cards stay out,
        // since they are not among the unseen.
        std::vector<expert::Kind> dealt(world.pile, world.pile + world.pileSize);
        EXPECT_TRUE(std::equal(world.hands[0], world.hands[0] + world.handSize[0], seen.known.hands[0]));
        for (int s = 1; s < 4; ++s) {
            ASSERT_EQ(world.handSize[s], s == 2 ? 9 : 7);
            dealt.insert(dealt.end(), world.hands[s], world.hands[s] + world.handSize[s]);
        }
        int fits = 0;
        for (int k = 0; k < world.handSize[2]; ++k) fits += (fitting & expert::bit(world.hands[2][k])) != 0 ? 1 : 0;
        EXPECT_LE(fits, 2) << "only the two cards drawn after the pass may fit";
        EXPECT_EQ(sorted(dealt), sorted(seen.unseen)) << "every unseen card once, no other";
    }
}

TEST_F(ExpertSearchTest, ItTakesTheSureWinTheHardComputerMisses) {
    makeMatch(2);
    discard(1, kCardValue9, kCardColorRed);
    QVCCardInfo* three = give(0, kCardValue3, kCardColorRed);
    QVCCardInfo* skip = give(0, kCardValueSkip, kCardColorRed);
    // Five cards at seat 1 keep the hard computer from attacking, so it follows the colour and
    // takes the first red card in hand order, the three.
    for (CardValue value : {kCardValue1, kCardValue2, kCardValue4, kCardValue6, kCardValue8})
        give(1, value, kCardColorBlue);
    QVCGameLogic* logic = QVCGameLogic::getInstance();
    EXPECT_EQ(logic->getNextCardForHardMode(idOf(0), game.get(), idOf(1)), three);
    // The skip gives the turn back, and the three goes out.
    EXPECT_EQ(logic->getNextCardForExpertMode(idOf(0), game.get(), memory, false), skip);
}

TEST_F(ExpertSearchTest, OnePositionGivesOneChoiceAndLeavesTheMatchsRandomNumbersAlone) {
    dealRound(4);
    QVCGameLogic* logic = QVCGameLogic::getInstance();
    // Positions of many rounds, each asked twice.
    for (std::uint64_t round = 0; round < 12; ++round) {
        engine::random::seed(round);
        game->startNewGameRound();
        game->dealCardsToAllPlayers();
        const engine::random::State before = engine::random::state();
        const QVCCardInfo* first = logic->getNextCardForExpertMode(idOf(0), game.get(), memory, false);
        // The choice is a pointer to the card itself, so a second call could change the colour on
        // the same object. The copy keeps what the first call named.
        const CardColor named = first ? first->color : kCardColorBlack;
        EXPECT_EQ(engine::random::state(), before);
        EXPECT_EQ(logic->getNextCardForExpertMode(idOf(0), game.get(), memory, false), first);
        if (first) {
            EXPECT_EQ(first->color, named);
            EXPECT_TRUE(logic->canBePlayed(first, game.get()));
        } else {
            // Getting no card is right only when the hand has nothing playable.
            EXPECT_TRUE(logic->validCardsThatCanBePlayed(idOf(0), game.get()).empty());
        }
    }
}

}  // namespace
