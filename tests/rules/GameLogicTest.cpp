// The computer opponent: playable cards, the colour it names, and each strength's choice on
// hands built card by card.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/QVCGameLogic.h"
#include "RulesFixtures.h"

namespace {

// Seat 0 is the computer deciding, seat 1 plays after it; seat 3 owns the discard pile.
class GameLogicTest : public rules_test::MatchTest {
protected:
    // Gives each test a fresh match of four. Tests that run through a table of cases call
    // makeMatch again for each case, so that no card or house rule carries over.
    void SetUp() override {
        MatchTest::SetUp();
        makeMatch(4);
    }

    QVCGameLogic* logic = QVCGameLogic::getInstance();
    // Copies the playable cards in the order the logic lists them, so tests can compare that order
    // too. The static_cast relies on the array holding nothing but cards.
    std::vector<QVCCardInfo*> valid() const {
        std::vector<QVCCardInfo*> out;
        for (engine::Ref* object : *logic->getValidCardsThatCanBePlayed(idOf(0), game.get())) {
            out.push_back(static_cast<QVCCardInfo*>(object));
        }
        return out;
    }
    // Asking for a choice does not play it: the card stays in the hand and other strengths can be
    // asked about the same position. A wild that is chosen does keep the colour named for it, so
    // the order of the calls can matter.
    QVCCardInfo* easy() { return logic->getNextCardForEasyMode(idOf(0), game.get()); }
    QVCCardInfo* medium() { return logic->getNextCardForMediumMode(idOf(0), game.get()); }
    // Also takes the next player's id, because the number of cards that player holds decides
    // whether hard attacks.
    QVCCardInfo* hard() { return logic->getNextCardForHardMode(idOf(0), game.get(), idOf(1)); }
    // The next player's hand: up to six cards that no fixture below gives to seat 0.
    void nextPlayerHolds(int n) {
        const struct { CardValue value; CardColor color; int copy; } cards[] = {
            {kCardValue9, kCardColorGreen, 0}, {kCardValue8, kCardColorGreen, 0}, {kCardValue9, kCardColorGreen, 1},
            {kCardValue8, kCardColorGreen, 1}, {kCardValue8, kCardColorRed, 0},   {kCardValue8, kCardColorRed, 1},
        };
        for (int k = 0; k < n; ++k) {
            const auto& c = cards[k];
            give(1, c.value, c.color, c.copy);
        }
    }
};

TEST_F(GameLogicTest, TheSingletonIsOne) { EXPECT_EQ(QVCGameLogic::getInstance(), logic); }

TEST_F(GameLogicTest, RedFiveBlueSevenAndWildOnRedNine) {
    discard(3, kCardValue9, kCardColorRed);
    QVCCardInfo* red5 = give(0, kCardValue5, kCardColorRed);
    give(0, kCardValue7, kCardColorBlue);
    QVCCardInfo* wild = give(0, kCardValueWild, kCardColorBlack);
    nextPlayerHolds(5);

    engine::LogCapture log;
    // The blue seven is neither red nor a nine, so it drops out. The others keep their order in
    // the hand.
    EXPECT_EQ(valid(), (std::vector<QVCCardInfo*>{red5, wild}));
    EXPECT_TRUE(log.contains("discardedCards->count:1"));
    EXPECT_EQ(easy(), red5);
    EXPECT_EQ(hard(), red5);
    EXPECT_EQ(wild->color, kCardColorBlack) << "a wild not chosen keeps no colour";

    std::set<QVCCardInfo*> mediumChoices;
    // Medium chooses at random, so many seeds are tried and the choices gathered in a set. The set
    // must hold both playable cards, and the blue seven in it would fail the test as well.
    for (std::uint64_t s = 0; s < 32; ++s) {
        engine::random::seed(s);
        mediumChoices.insert(medium());
    }
    EXPECT_EQ(mediumChoices, (std::set<QVCCardInfo*>{red5, wild}));
    // Medium named a colour for the wild when it took it: red and blue tie, red wins.
    EXPECT_EQ(wild->color, kCardColorRed);
}

TEST_F(GameLogicTest, HardAttacksWithAWildWhenTheNextPlayerIsAlmostOut) {
    discard(3, kCardValue9, kCardColorRed);
    give(0, kCardValue5, kCardColorRed);
    give(0, kCardValue7, kCardColorBlue);
    QVCCardInfo* wild = give(0, kCardValueWild, kCardColorBlack);
    // The same hand as in the test above, where five cards at the next seat made hard play the red
    // five. With two it attacks instead.
    nextPlayerHolds(2);
    engine::LogCapture log;
    EXPECT_EQ(hard(), wild);
    EXPECT_EQ(wild->color, kCardColorRed);
    // Only the red five and the blue seven are counted; the black wild adds to no colour. The tie
    // at one each goes to red.
    EXPECT_TRUE(log.contains("Total Green: 0, Red: 1, Yellow: 0, Blue: 1"));
    EXPECT_TRUE(log.contains("Color Changes to :2"));
}

TEST_F(GameLogicTest, HardAttackPrefersDrawTwoThenSkipThenReverse) {
    discard(3, kCardValue9, kCardColorYellow);
    // The four comes first in the hand and the action cards follow in the reverse of the expected
    // order, so taking cards in hand order would fail each check below.
    give(0, kCardValue4, kCardColorYellow);
    QVCCardInfo* reverse = give(0, kCardValueReverse, kCardColorYellow);
    QVCCardInfo* skip = give(0, kCardValueSkip, kCardColorYellow);
    QVCCardInfo* draw2 = give(0, kCardValueDraw2, kCardColorYellow);
    nextPlayerHolds(1);
    EXPECT_EQ(hard(), draw2);
    // Playing the card takes it out of the hand, so the next call has to fall to the next
    // preference.
    game->updateCardToDicardPile(draw2);  // yellow draw two on top: the skip still matches by colour
    EXPECT_EQ(hard(), skip);
    game->updateCardToDicardPile(skip);
    EXPECT_EQ(hard(), reverse);
}

TEST_F(GameLogicTest, HardWithoutAttackFollowsTheTopCardAndKeepsActionCards) {
    discard(3, kCardValue9, kCardColorYellow);
    QVCCardInfo* draw2 = give(0, kCardValueDraw2, kCardColorYellow);
    // Three cards at the next seat are enough to keep hard from attacking; the tests above attack
    // at two and at one.
    nextPlayerHolds(3);
    EXPECT_EQ(hard(), draw2) << "no attack, but the colour still fits";
    give(0, kCardValue4, kCardColorYellow);
    EXPECT_EQ(hard(), draw2) << "first of the colour in hand order";
}

TEST_F(GameLogicTest, HardTakesTwisterProtectionWhenItHasNone) {
    discard(3, kCardValue3, kCardColorGreen);
    QVCCardInfo* twister = give(0, kCardValueTwister, kCardColorBlack);
    QVCCardInfo* wild = give(0, kCardValueWild, kCardColorBlack);
    nextPlayerHolds(5);
    // The wild is playable too, so this shows the twister going ahead of it while the protection
    // is 0.
    EXPECT_EQ(hard(), twister);

    seat(0)->twisterProtection = 1;
    EXPECT_EQ(hard(), wild) << "already protected: the wild before the twister";
    EXPECT_EQ(wild->color, kCardColorGreen) << "an all-black hand names green";
}

TEST_F(GameLogicTest, ProtectedHardFallsBackToTheFirstValidCard) {
    discard(3, kCardValue3, kCardColorGreen);
    QVCCardInfo* twister = give(0, kCardValueTwister, kCardColorBlack);
    give(0, kCardValue7, kCardColorBlue);
    nextPlayerHolds(5);
    seat(0)->twisterProtection = 1;
    // The blue seven does not fit a green three and there is no wild, so the twister is the only
    // valid card left and is played despite the protection.
    EXPECT_EQ(hard(), twister);
}

TEST_F(GameLogicTest, HardPlaysDrawFourOnlyAfterEverythingElse) {
    discard(3, kCardValue3, kCardColorGreen);
    QVCCardInfo* four = give(0, kCardValueDraw4, kCardColorBlack);
    // Neither blue card fits the green three, which leaves the draw four alone. The two of them
    // then make blue the colour it names.
    give(0, kCardValue5, kCardColorBlue);
    give(0, kCardValue6, kCardColorBlue, 1);
    nextPlayerHolds(4);
    EXPECT_EQ(hard(), four);
    EXPECT_EQ(four->color, kCardColorBlue);
}

TEST_F(GameLogicTest, EasyFollowsColourThenValueThenWildTwisterDrawFour) {
    discard(3, kCardValue6, kCardColorBlue);
    QVCCardInfo* four = give(0, kCardValueDraw4, kCardColorBlack);
    QVCCardInfo* twister = give(0, kCardValueTwister, kCardColorBlack);
    // The hand grows by one card before each check, and each new card is preferred to those
    // already held. As it is also the last in the hand, hand order cannot explain the choice.
    EXPECT_EQ(easy(), twister) << "a draw four is the last resort";
    QVCCardInfo* wild = give(0, kCardValueWild, kCardColorBlack);
    EXPECT_EQ(easy(), wild);
    // The hand is all black at this point, so every colour counts zero and the tie goes to green.
    EXPECT_EQ(wild->color, kCardColorGreen);
    QVCCardInfo* red6 = give(0, kCardValue6, kCardColorRed);
    EXPECT_EQ(easy(), red6);
    QVCCardInfo* blue1 = give(0, kCardValue1, kCardColorBlue);
    EXPECT_EQ(easy(), blue1);
    EXPECT_EQ(four->color, kCardColorBlack);
}

TEST_F(GameLogicTest, EasyNeverMatchesAWildByValue) {
    // A wild played as red lies on top; the hand's wild is taken as a wild, with its own colour.
    discard(3, kCardValueWild, kCardColorBlack, 0, kCardColorRed);
    QVCCardInfo* wild = give(0, kCardValueWild, kCardColorBlack, 1);
    give(0, kCardValue2, kCardColorYellow);
    give(0, kCardValue3, kCardColorYellow, 1);
    EXPECT_EQ(easy(), wild);
    // The same card would come back if it were matched by value, so the colour is what tells the
    // two apart. Yellow, held twice, shows that it was taken as a wild and had its colour named.
    EXPECT_EQ(wild->color, kCardColorYellow);
}

TEST_F(GameLogicTest, NoValidCardGivesNoneAtEveryStrength) {
    discard(3, kCardValue9, kCardColorRed);
    give(0, kCardValue7, kCardColorBlue);
    // One card at the next seat puts hard in its attack, so the null below covers that path as
    // well.
    nextPlayerHolds(1);
    EXPECT_TRUE(valid().empty());
    EXPECT_EQ(easy(), nullptr);
    EXPECT_EQ(medium(), nullptr);
    EXPECT_EQ(hard(), nullptr);
}

// Draws stacked on seat 0: its answer is a card of the top card's value or none, by strength.
TEST_F(GameLogicTest, EachStrengthAnswersStackedDrawsInItsOwnWay) {
    struct Case {
        const char* what;
        CardValue top;
        bool holdsAnswer;
        GameComplexity strength;
        bool answers;
    };
    const Case cases[] = {
        {"hard passes a draw two on", kCardValueDraw2, true, kGameComplexityHard, true},
        {"hard passes a draw four on", kCardValueDraw4, true, kGameComplexityHard, true},
        {"easy keeps its draw two", kCardValueDraw2, true, kGameComplexityEasy, false},
        {"hard without an answer takes the draws", kCardValueDraw2, false, kGameComplexityHard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeMatch(4);
        // Set after makeMatch, since each case has a new match with house rules of its own.
        game->houseRules.stacking = true;
        discard(3, c.top, kCardColorRed, 0, kCardColorRed);
        // Fits the red top card by colour but is no answer to the draws, which takes a card of the
        // same value.
        give(0, kCardValue5, kCardColorRed);
        give(0, kCardValueWild, kCardColorBlack);  // plays on anything, but answers nothing
        if (c.holdsAnswer) give(0, c.top, kCardColorBlue, 1);
        // With the eight, blue is held at least twice against one red card, so a draw four given
        // as the answer names blue.
        give(0, kCardValue7, kCardColorBlue);
        give(0, kCardValue8, kCardColorBlue);
        QVCCardInfo* answer = logic->getStackAnswer(idOf(0), game.get(), c.strength);
        ASSERT_EQ(answer != nullptr, c.answers);
        if (!answer) continue;
        EXPECT_EQ(answer->value, c.top);
        if (c.top == kCardValueDraw4) {
            EXPECT_EQ(answer->color, kCardColorBlue) << "named: the colour most held";
        }
    }
}

TEST_F(GameLogicTest, MediumAnswersStackedDrawsOrNotAtRandom) {
    game->houseRules.stacking = true;
    discard(3, kCardValueDraw2, kCardColorRed);
    QVCCardInfo* drawTwo = give(0, kCardValueDraw2, kCardColorGreen);
    give(0, kCardValue5, kCardColorRed);
    std::set<QVCCardInfo*> seen;
    for (std::uint64_t seed = 1; seed <= 32; ++seed) {
        engine::random::seed(seed);
        seen.insert(logic->getStackAnswer(idOf(0), game.get(), kGameComplexityMedium));
    }
    // The null stands for taking the draws. The red five fits the top card by colour but must not
    // turn up among the answers.
    EXPECT_EQ(seen, (std::set<QVCCardInfo*>{nullptr, drawTwo}));
}

TEST_F(GameLogicTest, BlackTopCardAcceptsRedCards) {
    discard(3, kCardValueWild, kCardColorBlack);  // a wild that never got a colour
    // Two twos of different colours: with a black wild on top the value matches neither, so the
    // colour alone lets the red one in and keeps the blue one out.
    QVCCardInfo* red2 = give(0, kCardValue2, kCardColorRed);
    give(0, kCardValue2, kCardColorBlue);
    QVCCardInfo* twister = give(0, kCardValueTwister, kCardColorBlack);
    EXPECT_EQ(valid(), (std::vector<QVCCardInfo*>{red2, twister}));
    // Easy compares colours as stored: the black twister matches the black top before red does.
    EXPECT_EQ(easy(), twister);
}

TEST_F(GameLogicTest, AnEmptyDiscardPileAcceptsAnyCard) {
    QVCCardInfo* blue7 = give(0, kCardValue7, kCardColorBlue);
    QVCCardInfo* red2 = give(0, kCardValue2, kCardColorRed);
    EXPECT_EQ(valid(), (std::vector<QVCCardInfo*>{blue7, red2}));
    // There is no top card to follow, so hard ends with the first valid card, the blue seven that
    // was given first.
    EXPECT_EQ(hard(), blue7);
}

TEST_F(GameLogicTest, NamedColourIsTheMostHeldWithTiesToTheEarlierColour) {
    struct Case {
        std::vector<std::pair<CardValue, CardColor>> hand;
        CardColor expected;
    };
    // Together the ties give the order green, red, yellow, blue. Yellow and red at two each name
    // red, and one yellow against one blue names yellow. Black cards are not counted, so an
    // all-black hand and an empty one both come out as green.
    const std::vector<Case> cases = {
        {{{kCardValue2, kCardColorGreen}, {kCardValue8, kCardColorGreen}, {kCardValue1, kCardColorYellow},
          {kCardValueWild, kCardColorBlack}},
         kCardColorGreen},
        {{{kCardValueWild, kCardColorBlack}, {kCardValueDraw4, kCardColorBlack}}, kCardColorGreen},
        {{}, kCardColorGreen},
        {{{kCardValue1, kCardColorBlue}, {kCardValue2, kCardColorYellow}}, kCardColorYellow},
        {{{kCardValue1, kCardColorBlue}, {kCardValue2, kCardColorRed}, {kCardValue3, kCardColorGreen}}, kCardColorGreen},
        {{{kCardValue1, kCardColorBlue}, {kCardValue2, kCardColorBlue}, {kCardValue3, kCardColorRed}}, kCardColorBlue},
        {{{kCardValue1, kCardColorYellow}, {kCardValue4, kCardColorRed}, {kCardValue5, kCardColorRed},
          {kCardValue6, kCardColorYellow}, {kCardValue7, kCardColorBlue}}, kCardColorRed},
    };
    for (const Case& c : cases) {
        makeMatch(2);
        // Counts the cards given so far by value and colour, starting over for each case. A hand
        // that listed the same card twice would ask for copy 0 and then copy 1, not for one card
        // two times.
        int copies[16][5] = {};
        for (auto [value, color] : c.hand) give(0, value, color, copies[value][color]++);
        EXPECT_EQ(logic->getNewColorChangeForCardsInHand(idOf(0), game.get()), c.expected);
    }
}

}  // namespace
