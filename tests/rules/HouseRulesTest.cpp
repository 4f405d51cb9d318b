// Jump-in, seven-zero and the draw four's challenge in the single-player match: what the
// controller reports, whose turn follows, where the cards end up, and what each strength chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCMatchSnapshot.h"
#include "SinglePlayerFixture.h"

namespace {

using rules_test::SinglePlayerTest;
using Reports = std::vector<std::string>;

// Plays single moments of a match under the house rules on a table laid by hand. A test chooses
// its settings, then calls table, which starts a match, finishes its deal and puts a fresh deck
// and a known top card in place; give then fills the hands card by card. Moves made through the
// controller, or by letting frames pass, leave text reports, and takeReports hands over those
// since its last call, so the order of the checks matters. Tests with several cases run TearDown
// and SetUp between them to start each on a new match.
class HouseRulesTest : public SinglePlayerTest {
protected:
    std::string name(int seat) const { return idOf(seat)->getString(); }
    // The report of a computer's choice, not of the card landing: the test still has to pass the
    // card to playCard, as the screen would.
    std::string played(int seat, const QVCCardInfo* card) const {
        return "computer " + name(seat) + " plays " + std::to_string(card->index);
    }
    int cardsOf(int seat) const { return game->cardManager->getTotalNumberOfCardsForPlayer(idOf(seat)); }
    // The seat's hand as card indexes, to follow a hand that changes owners.
    std::set<int> handOf(int seat) const {
        std::set<int> indexes;
        // A seat for which the manager has no hand gives an empty set.
        if (const QVCHand* hand = game->cardManager->getHandOfPlayer(idOf(seat))) {
            for (const QVCCardInfo* card : *hand) {
                indexes.insert(card->index);
                // Collecting also checks ownership, so every comparison of hands after a swap
                // proves that the cards name their new holder as well as lie in the right hand.
                EXPECT_TRUE(game->cardManager->isInItsOwnersHand(card));
                EXPECT_EQ(card->playerId.get(), idOf(seat));
            }
        }
        return indexes;
    }
    // A match of the given size dealt afresh, a red 9 on the pile, the given seat to move.
    void table(GameSinglePlayerMode mode, int toMove) {
        start(mode);
        // The screen's call at the end of the deal is made by hand, as no animation runs here.
        controller->onAllCardDistributionComplete();
        freshDeck();
        topCard(kCardValue9, kCardColorRed);
        // Set after the start, so the given seat replaces whichever one the match began with.
        game->currentPlayerSeq = static_cast<PlayerSequence>(toMove);
        // Drops the reports of the start, so a test sees only what its own moves cause.
        takeReports();
    }
};

// The computer's draw four lands on the human, who challenges it.
TEST_F(HouseRulesTest, AChallengeCatchesTheDrawFourOfAPlayerWhoHeldTheColour) {
    struct Case {
        const char* what;
        bool heldRed;
        Reports challenged;
        // Counts after the penalty. Caught, the human keeps its 1 card and the computer goes from
        // 1 to 1 + 4 = 5; fair, the human goes to 1 + 6 = 7 and the computer keeps 1.
        int humanCards;
        int computerCards;
        Reports afterTheDraw;
    };
    const Case cases[] = {
        {"caught: the computer held a red 3", true, {"challenge by Robin: caught", "draw 4 for "}, 1, 5, {"turn 0"}},
        {"fair: it held no red", false, {"challenge by Robin: fair", "draw 6 for Robin"}, 7, 1, {"turn 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.houseRules.challenge = true;
        table(kGameMode2Players, 1);
        give(0, kCardValue5, kCardColorGreen);
        QVCCardInfo* drawFour = give(1, kCardValueDraw4, kCardColorBlack);
        // The colour is named before the card is played, since the test makes the computer's move
        // for it.
        drawFour->updateColorInfoForSpecialCard(kCardColorGreen);
        // The pile shows a red 9, so this second card decides the case: a red 3 could have been
        // played instead of the draw four, a blue 3 fits neither colour nor value.
        give(1, kCardValue3, c.heldRed ? kCardColorRed : kCardColorBlue);
        controller->playCard(drawFour);
        // The four cards are only owed at this point: the turn has passed to the human, and
        // nothing is drawn until it answers.
        EXPECT_EQ(takeReports(), (Reports{"message Draw4 for Robin", "turn 0", "owed 4 by Robin"}));
        EXPECT_TRUE(game->drawFourChallengeable);
        // Whether it was a bluff is already on record when the card lands, before anybody
        // challenges.
        EXPECT_EQ(QVCMatchSnapshot::of(*controller).drawFourBluffed, c.heldRed);

        controller->challengeDrawFour();
        Reports expected = c.challenged;
        // The computer's name is known only once the match exists, so the row holds the report's
        // beginning and the name is added to a copy.
        if (c.heldRed) expected[1] += name(1);
        EXPECT_EQ(takeReports(), expected);
        // The cards are in the hands as soon as the draw is reported, before the screen says it
        // has shown them.
        EXPECT_EQ(cardsOf(0), c.humanCards);
        EXPECT_EQ(cardsOf(1), c.computerCards);
        // The turn moves on only after this call from the screen. Caught, it stays with seat 0;
        // fair, the human has lost it and seat 1 is next.
        controller->onUIDrawCardComplete();
        EXPECT_EQ(takeReports(), c.afterTheDraw) << "caught, the challenger keeps its turn";
        EXPECT_EQ(game->stackedDraw, 0);
        // Called by hand to renew the match within one test. The pair has to end with SetUp,
        // because the framework runs TearDown once more after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(HouseRulesTest, WithoutStackingOnlyTheChallengeOrTheDrawAnswersADrawFour) {
    settings.houseRules.challenge = true;
    table(kGameMode2Players, 1);
    // The last argument picks another copy of the same card, as the computer is given the first
    // one below.
    QVCCardInfo* own = give(0, kCardValueDraw4, kCardColorBlack, 1);
    own->updateColorInfoForSpecialCard(kCardColorBlue);
    QVCCardInfo* drawFour = give(1, kCardValueDraw4, kCardColorBlack);
    drawFour->updateColorInfoForSpecialCard(kCardColorGreen);
    give(1, kCardValue3, kCardColorBlue);
    controller->playCard(drawFour);
    takeReports();
    engine::LogCapture log;
    // The refused card leaves no report and changes nothing that is owed, so the draw below is
    // still the full four.
    controller->playCard(own);
    EXPECT_TRUE(takeReports().empty()) << "a draw four on a draw four is stacking, which is off";
    controller->takeStackedDraw();
    EXPECT_EQ(takeReports(), (Reports{"draw 4 for Robin"}));
    // Taking the cards gives up the challenge.
    EXPECT_FALSE(game->drawFourChallengeable);
}

// The human's draw four on a computer holding cards: whether the computer challenges it.
TEST_F(HouseRulesTest, AHardComputerChallengesAPlayerStillHoldingFourCards) {
    struct Case {
        GameComplexity strength;
        int humanKeeps;  // cards left in the human's hand, one of them red
        bool challenges;
    };
    // Hard goes by the cards left to the human: at 4 it challenges, at 3 it does not. Easy lets it
    // pass even at 4. The red card makes the draw four a bluff in each case, so only the decision
    // differs.
    for (const Case& c : {Case{kGameComplexityHard, 4, true}, Case{kGameComplexityHard, 3, false},
                          Case{kGameComplexityEasy, 4, false}}) {
        SCOPED_TRACE(std::to_string(c.strength) + " against " + std::to_string(c.humanKeeps) + " cards");
        settings.complexity = c.strength;
        settings.houseRules.challenge = true;
        table(kGameMode2Players, 0);
        give(0, kCardValue3, kCardColorRed);
        // Counts from 1 because the red 3 is already the first card: for 4 kept cards this adds
        // blue 1, 2 and 3.
        for (int k = 1; k < c.humanKeeps; ++k) give(0, static_cast<CardValue>(k), kCardColorBlue);
        QVCCardInfo* drawFour = give(0, kCardValueDraw4, kCardColorBlack);
        drawFour->updateColorInfoForSpecialCard(kCardColorGreen);
        give(1, kCardValue5, kCardColorYellow);
        controller->playCard(drawFour);
        takeReports();
        // The computer answers only after some frames, not within playCard, so the count has to be
        // above 0.
        ASSERT_GT(framesUntilReport(0.6f), 0);
        // Caught, the human draws its own four cards; unchallenged, they go to the computer.
        const Reports expected = c.challenges ? Reports{"challenge by " + name(1) + ": caught", "draw 4 for Robin"}
                                              : Reports{"draw 4 for " + name(1)};
        EXPECT_EQ(takeReports(), expected);
        TearDown();
        SetUp();
    }
}

TEST_F(HouseRulesTest, AHardComputerJumpsInAndPlayGoesOnFromIt) {
    for (const GameComplexity strength : {kGameComplexityHard, kGameComplexityEasy}) {
        SCOPED_TRACE(strength);
        settings.complexity = strength;
        settings.houseRules.jumpIn = true;
        table(kGameMode4Players, 0);
        QVCCardInfo* red5 = give(0, kCardValue5, kCardColorRed);
        give(0, kCardValue1, kCardColorBlue);
        // Every computer holds an 8, so seat 2 still has a card after playing its twin and the
        // round goes on.
        for (int seat = 1; seat < 4; ++seat) give(seat, kCardValue8, static_cast<CardColor>(seat));
        // The same value and colour as the card about to be played, from the other copy.
        QVCCardInfo* twin = give(2, kCardValue5, kCardColorRed, 1);
        controller->playCard(red5);
        if (strength == kGameComplexityEasy) {
            EXPECT_EQ(takeReports(), (Reports{"turn 1"})) << "easy never notices";
            EXPECT_TRUE(game->jumpInOpen);
            // Easy comes last in the list, so leaving the loop skips no strength, and the
            // framework's own TearDown ends this match.
            break;
        }
        // The turn first passes to seat 1 in the usual way, and the jump then takes it over, all
        // within the one playCard.
        EXPECT_EQ(takeReports(), (Reports{"turn 1", "jump-in " + name(2), "turn 2"}));
        // The jump has been announced but its card has not landed yet; the snapshot keeps that
        // moment.
        EXPECT_TRUE(QVCMatchSnapshot::of(*controller).jumpingIn);
        ASSERT_GT(framesUntilReport(0.6f), 0);
        EXPECT_EQ(takeReports(), (Reports{played(2, twin)}));
        // Play goes on from the seat that jumped: 2 + 1 = 3.
        controller->playCard(twin);
        EXPECT_EQ(takeReports(), (Reports{"turn 3"})) << "seat 1 lost its turn to the jump";
        TearDown();
        SetUp();
    }
}

TEST_F(HouseRulesTest, TheHumanJumpsInWhileTheComputerThinks) {
    settings.complexity = kGameComplexityEasy;
    settings.houseRules.jumpIn = true;
    table(kGameMode4Players, 1);
    QVCCardInfo* green4 = give(1, kCardValue4, kCardColorGreen);
    give(1, kCardValue1, kCardColorGreen);
    // Both seats hold a blue 8, so seat - 2 gives copy 0 to seat 2 and copy 1 to seat 3.
    for (int seat = 2; seat < 4; ++seat) give(seat, kCardValue8, kCardColorBlue, seat - 2);
    QVCCardInfo* twin = give(0, kCardValue4, kCardColorGreen, 1);
    QVCCardInfo* other = give(0, kCardValue6, kCardColorGreen);
    give(0, kCardValue6, kCardColorYellow);
    // Replaces the red 9 that table put down, so that the green 4 fits.
    topCard(kCardValue9, kCardColorGreen);
    controller->playCard(green4);
    EXPECT_EQ(takeReports(), (Reports{"turn 2"}));
    EXPECT_FALSE(controller->canJumpIn(other)) << "only the twin";
    // Short enough that seat 2 does not move yet, which keeps the window open.
    controller->update(0.1f);
    EXPECT_TRUE(controller->canJumpIn(twin)) << "seat 2 is still thinking";

    // Unlike a computer's jump, this call also plays the card: the jump, the human's turn and the
    // next turn are all reported at once.
    controller->jumpIn(twin);
    EXPECT_EQ(takeReports(), (Reports{"jump-in Robin", "turn 0", "turn 1"}));
    // The order is counted from seat 0, so seat 1 moves again although it played the last card
    // before the jump, and seats 2 and 3 are passed over.
    EXPECT_EQ(controller->getComputerTurnState(), kComputerTurn) << "seat 1 moves next, after the human";
    controller->update(0.1f);
    EXPECT_FALSE(controller->canJumpIn(other)) << "nor on its own card";
}

TEST_F(HouseRulesTest, NoJumpInOnOnesOwnCardNorAfterADraw) {
    settings.complexity = kGameComplexityEasy;
    settings.houseRules.jumpIn = true;
    table(kGameMode2Players, 0);
    QVCCardInfo* green4 = give(0, kCardValue4, kCardColorGreen);
    // An exact twin of the card played, so nothing but the owner of that card can rule it out.
    QVCCardInfo* second = give(0, kCardValue4, kCardColorGreen, 1);
    give(1, kCardValue8, kCardColorBlue);
    topCard(kCardValue9, kCardColorGreen);
    controller->playCard(green4);
    controller->update(0.1f);
    EXPECT_FALSE(controller->canJumpIn(second)) << "its own card";

    // The settings made above have to outlast this pair: the second match allows a jump-in without
    // setting the rule again.
    TearDown();
    SetUp();
    table(kGameMode4Players, 1);
    QVCCardInfo* skip = give(1, kCardValueSkip, kCardColorBlue);
    give(1, kCardValue1, kCardColorBlue);
    give(2, kCardValue8, kCardColorYellow);
    give(3, kCardValue8, kCardColorYellow, 1);
    QVCCardInfo* twin = give(0, kCardValueSkip, kCardColorBlue, 1);
    topCard(kCardValue9, kCardColorBlue);
    controller->playCard(skip);
    // The skip hits seat 2, so seat 3 moves next, while the human's other blue skip is still a
    // twin of the card on the pile.
    EXPECT_EQ(takeReports(), (Reports{"message Skip for " + name(2), "turn 3"}));
    controller->update(0.1f);
    EXPECT_TRUE(controller->canJumpIn(twin));
    // Seat 3, whose turn it is, draws here.
    controller->drawCardsFromPileForCurrentPlayer();
    EXPECT_FALSE(controller->canJumpIn(twin)) << "a draw closes the window";
}

TEST_F(HouseRulesTest, TheHumansSevenWaitsForItsChoiceThenSwapsTheHands) {
    settings.houseRules.sevenZero = true;
    table(kGameMode4Players, 0);
    QVCCardInfo* seven = give(0, kCardValue7, kCardColorRed);
    QVCCardInfo* kept = give(0, kCardValue2, kCardColorBlue);
    for (int seat = 1; seat < 4; ++seat) {
        // Seat n gets n + 1 cards: two, three and four, so the hands differ in size. Copy 1 keeps
        // clear of the human's blue 2, whichever colour a seat's number stands for.
        for (int k = 0; k < seat + 1; ++k) give(seat, static_cast<CardValue>(k + 1), static_cast<CardColor>(seat), 1);
    }
    // The seven is on the pile before the swap, so only the other card changes hands.
    const std::set<int> humans = {kept->index};
    const std::set<int> seat2s = handOf(2);
    controller->playCard(seven);
    // No turn is reported: the match stays with the human until it has chosen.
    EXPECT_EQ(takeReports(), (Reports{"swap? Robin"}));
    EXPECT_TRUE(QVCMatchSnapshot::of(*controller).swapAsked);
    engine::LogCapture log;
    controller->playCard(kept);
    controller->swapHandsWith(kPlayerSequenceFirst);
    EXPECT_TRUE(takeReports().empty()) << "no other card, no swap with oneself";

    controller->swapHandsWith(kPlayerSequenceThird);
    EXPECT_EQ(takeReports(), (Reports{"swap Robin " + name(2), "turn 1"}));
    // The hands change over whole, and handOf checks the new owner of each card on the way.
    EXPECT_EQ(handOf(0), seat2s);
    EXPECT_EQ(handOf(2), humans);
    EXPECT_FALSE(game->swapAsked);
}

TEST_F(HouseRulesTest, AComputersSevenTakesTheHandItChooses) {
    struct Case {
        GameComplexity strength;
        int target;
    };
    // Seat 1 plays; seat 3 holds the fewest cards; the next player is seat 2.
    for (const Case& c : {Case{kGameComplexityHard, 3}, Case{kGameComplexityEasy, 2}}) {
        SCOPED_TRACE(c.strength);
        settings.complexity = c.strength;
        settings.houseRules.sevenZero = true;
        table(kGameMode4Players, 1);
        QVCCardInfo* seven = give(1, kCardValue7, kCardColorRed);
        give(1, kCardValue1, kCardColorRed);
        give(1, kCardValue2, kCardColorRed);
        for (int k = 1; k <= 3; ++k) give(0, static_cast<CardValue>(k), kCardColorBlue);
        for (int k = 1; k <= 4; ++k) give(2, static_cast<CardValue>(k), kCardColorGreen);
        give(3, kCardValue5, kCardColorYellow);
        // Taken before the move, since afterwards this hand belongs to seat 1.
        const std::set<int> target = handOf(c.target);
        controller->playCard(seven);
        // A computer is not asked: its swap is reported within playCard, and the turn goes to seat
        // 2 whoever gave the hand.
        EXPECT_EQ(takeReports(), (Reports{"swap " + name(1) + " " + name(c.target), "turn 2"}));
        EXPECT_EQ(handOf(1), target);
        // Seat 1 had three cards and played the seven, so two go to the target.
        EXPECT_EQ(cardsOf(c.target), 2);
        TearDown();
        SetUp();
    }
}

TEST_F(HouseRulesTest, AZeroPassesEveryHandOnInTheDirectionOfPlay) {
    for (const int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        settings.houseRules.sevenZero = true;
        table(kGameMode4Players, 0);
        // 0 moves up through the seats, 1 moves down.
        game->gameDirection = direction;
        QVCCardInfo* zero = give(0, kCardValue0, kCardColorRed);
        // One 3 for each seat, no two the same card, so a hand can be recognised wherever it ends
        // up.
        for (int seat = 0; seat < 4; ++seat) give(seat, kCardValue3, static_cast<CardColor>(1 + seat), seat % 2);
        std::vector<std::set<int>> before;
        for (int seat = 0; seat < 4; ++seat) before.push_back(handOf(seat));
        // The zero lies on the pile by the time the hands move, so seat 0 passes on only its 3.
        before[0].erase(zero->index);
        controller->playCard(zero);
        EXPECT_EQ(takeReports(), (Reports{"hands passed on", direction == 0 ? "turn 1" : "turn 3"}));
        for (int seat = 0; seat < 4; ++seat) {
            // Adding 3 modulo 4 is one step back without a negative number: seat 0 passes to 3,
            // seat 3 to 2.
            const int next = direction == 0 ? (seat + 1) % 4 : (seat + 3) % 4;
            EXPECT_EQ(handOf(next), before[static_cast<std::size_t>(seat)]) << "seat " << seat;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(HouseRulesTest, AtTwoPlayersTheHumansSevenSwapsWithoutAQuestionAndALastSevenSwapsNothing) {
    settings.houseRules.sevenZero = true;
    table(kGameMode2Players, 0);
    QVCCardInfo* seven = give(0, kCardValue7, kCardColorRed);
    QVCCardInfo* kept = give(0, kCardValue2, kCardColorBlue);
    give(1, kCardValue4, kCardColorGreen);
    give(1, kCardValue5, kCardColorGreen);
    const std::set<int> computers = handOf(1);
    controller->playCard(seven);
    // Only one other hand exists, so the swap follows at once with no question reported.
    EXPECT_EQ(takeReports(), (Reports{"swap Robin " + name(1), "turn 1"}));
    EXPECT_EQ(handOf(0), computers);
    EXPECT_EQ(handOf(1), (std::set<int>{kept->index}));

    TearDown();
    SetUp();
    table(kGameMode2Players, 0);
    QVCCardInfo* last = give(0, kCardValue7, kCardColorRed);
    give(1, kCardValue4, kCardColorGreen);
    controller->playCard(last);
    // The round's end is the only report: an empty hand wins before the seven could swap it away.
    EXPECT_EQ(takeReports(), (Reports{"state " + std::to_string(kGameStateRoundEnded)}));
}

// What the rules offer the human while a house rule's moment holds its turn.
TEST_F(HouseRulesTest, OwedDrawsAndASwapToChooseLeaveOnlyTheirAnswersPlayable) {
    struct Case {
        const char* what;
        HouseRules rules;
        int owed;
        bool swapAsked;
        std::vector<bool> playable;  // green 5, the human's draw four, a green wild
    };
    const Case cases[] = {
        {"nothing owed", {.stacking = true, .challenge = true}, 0, false, {true, true, true}},
        {"a draw four owed, stacking on", {.stacking = true, .challenge = true}, 4, false, {false, true, false}},
        {"a draw four owed to challenge, no stacking", {.challenge = true}, 4, false, {false, false, false}},
        {"a seven's swap to choose", {.sevenZero = true}, 0, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.houseRules = c.rules;
        table(kGameMode2Players, 0);
        topCard(kCardValueDraw4, kCardColorBlack);
        // With green named, all three of the human's cards fit the pile, so whatever is refused
        // below is refused for the moment and not for the card.
        game->cardManager->getTopDiscardedCard()->updateColorInfoForSpecialCard(kCardColorGreen);
        const std::vector<QVCCardInfo*> cards = {give(0, kCardValue5, kCardColorGreen),
                                                 give(0, kCardValueDraw4, kCardColorBlack, 1),
                                                 give(0, kCardValueWild, kCardColorBlack)};
        // The moment is written straight into the game instead of being played out, which tests
        // the rules' answers alone.
        game->stackedDraw = c.owed;
        // A challenge can be open only while a draw is owed and the rule is on.
        game->drawFourChallengeable = c.owed > 0 && c.rules.challenge;
        game->swapAsked = c.swapAsked;
        const QVCGameLogic* logic = QVCGameLogic::getInstance();
        const std::vector<QVCCardInfo*>& valid = logic->validCardsThatCanBePlayed(idOf(0), game);
        // Asks about each card in both ways, alone and through the list of valid cards, since the
        // two have to agree.
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(logic->canBePlayed(cards[k], game), c.playable[k]) << "card " << k;
            EXPECT_EQ(std::find(valid.begin(), valid.end(), cards[k]) != valid.end(), c.playable[k]) << "card " << k;
        }
        if (c.owed > 0) {
            // The draw four in the hand could answer the owed one, so a null answer can come only
            // from stacking being off.
            EXPECT_EQ(logic->getStackAnswer(idOf(0), game, kGameComplexityHard) != nullptr, c.rules.stacking);
        }
        TearDown();
        SetUp();
    }
}

// Medium plays each chance at random, and takes it both ways.
TEST_F(HouseRulesTest, MediumTakesEachChanceSometimes) {
    settings.complexity = kGameComplexityMedium;
    settings.houseRules = {.jumpIn = true, .challenge = true};
    table(kGameMode4Players, 0);
    topCard(kCardValue5, kCardColorRed);
    give(2, kCardValue5, kCardColorRed, 1);
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    std::set<bool> jumped;
    // The set ends with both values only if both answers came up in the 40 tries. If the odds were
    // even, one of them would be missing with a chance of 2 in 2 to the 40th.
    for (int k = 0; k < 40; ++k) jumped.insert(logic->getJumpInCard(idOf(2), game, kGameComplexityMedium) != nullptr);

    // Four cards, the number at which the hard computer challenges.
    for (int k = 0; k < 4; ++k) give(1, static_cast<CardValue>(k + 1), kCardColorBlue);
    topCard(kCardValueDraw4, kCardColorBlack);
    // The call below names no seat, so the card on the pile has to say who played it.
    game->cardManager->getTopDiscardedCard()->playerId = idOf(1);
    game->drawFourChallengeable = true;
    std::set<bool> challenged;
    for (int k = 0; k < 40; ++k) challenged.insert(logic->challengesDrawFour(game, kGameComplexityMedium));
    EXPECT_EQ(challenged, (std::set<bool>{false, true}));
    EXPECT_EQ(jumped, (std::set<bool>{false, true}));
}

}  // namespace
