// The shared rules: next seat, forced draws with twister protection, the twister, scores and the
// end of a round under both win conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rules/QVCGameController.h"
#include "RulesFixtures.h"

namespace {

// Records the draws the rules start; a concrete controller would deal and animate them.
class DrawRecorder : public QVCGameController {
public:
    explicit DrawRecorder(QVCGameInfo* info) : QVCGameController(info) {}

    void drawCardsForCurrentPlayer(int count) override {
        // The seat is looked up at the time of the call, so the recorded text, such as "2 for P1",
        // shows who was current when the draw began.
        draws.push_back(std::to_string(count) + " for " +
                        gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq)->playerId->getString());
    }
    void drawCardsForOtherPlayer(int count, QVCString* playerId) override {
        draws.push_back(std::to_string(count) + " for " + playerId->getString());
    }

    std::vector<std::string> draws;
};

class ControllerTest : public rules_test::MatchTest {
protected:
    // The match has to be made first, as the controller is built on the game it creates.
    void makeController(int playerCount) {
        makeMatch(playerCount);
        controller = engine::makeAutoreleased<DrawRecorder>(game.get());
    }
    void TearDown() override {
        // Released before the base fixture takes down the match that the controller works on.
        controller = nullptr;
        MatchTest::TearDown();
    }

    engine::RefPtr<DrawRecorder> controller;
};

struct NextSeatCase {
    int players;
    int current;
    // 0 moves to higher seats and 1 to lower ones, wrapping round at either end.
    int direction;
    CardValue played;  // kCardValue0 .. stands for a plain card; -1 for a pass or a draw
    int expectedSeat;
    int expectedDirection;
};

class NextSeatTest : public ControllerTest, public ::testing::WithParamInterface<NextSeatCase> {};

TEST_P(NextSeatTest, SkipReverseAndDirection) {
    const NextSeatCase& c = GetParam();
    makeController(c.players);
    game->currentPlayerSeq = static_cast<PlayerSequence>(c.current);
    game->gameDirection = c.direction;
    QVCCardInfo* card = nullptr;
    // A negative value leaves the card null, which is how a pass or a draw is put to the rules.
    if (c.played >= 0) {
        card = QVCCardInfo::create(0, c.played, kCardColorRed, idOf(c.current));
    }
    EXPECT_EQ(controller->getNextPlayerSequenceForCardInfo(card), c.expectedSeat);
    EXPECT_EQ(game->gameDirection, c.expectedDirection);
    // The call may change the direction, as a reverse does, but it must leave the current seat for
    // the caller to set.
    EXPECT_EQ(game->currentPlayerSeq, c.current) << "only the caller moves the turn";
}

// Negative, so that the test passes no card at all.
constexpr auto kNone = static_cast<CardValue>(-1);

// A skip moves two seats: from seat 3 of 4 going up, (3 + 2) % 4 = 1. A reverse turns first and
// then moves one, so seat 1 going up hands over to seat 0. With two players a skip returns to the
// same seat, while a reverse still passes the turn to the other.
INSTANTIATE_TEST_SUITE_P(
    Rules, NextSeatTest,
    ::testing::Values(NextSeatCase{4, 0, 0, kCardValueSkip, 2, 0}, NextSeatCase{4, 0, 1, kCardValueSkip, 2, 1},
                      NextSeatCase{4, 3, 0, kCardValueSkip, 1, 0}, NextSeatCase{4, 1, 1, kCardValueSkip, 3, 1},
                      NextSeatCase{4, 1, 0, kCardValueReverse, 0, 1}, NextSeatCase{4, 0, 1, kCardValueReverse, 1, 0},
                      NextSeatCase{4, 3, 0, kCardValue5, 0, 0}, NextSeatCase{4, 0, 1, kCardValueDraw2, 3, 1},
                      NextSeatCase{4, 2, 1, kNone, 1, 1}, NextSeatCase{4, 3, 0, kNone, 0, 0},
                      NextSeatCase{2, 0, 0, kCardValueSkip, 0, 0}, NextSeatCase{2, 1, 1, kCardValueSkip, 1, 1},
                      NextSeatCase{2, 0, 0, kCardValueReverse, 0, 1}, NextSeatCase{2, 1, 1, kCardValueReverse, 1, 0},
                      NextSeatCase{2, 1, 0, kCardValueWild, 0, 0}, NextSeatCase{2, 0, 1, kNone, 1, 1}));

TEST_F(ControllerTest, NextSeatLogsTheDecisions) {
    makeController(4);
    game->currentPlayerSeq = kPlayerSequenceSecond;
    engine::LogCapture log;
    // Going up from seat 1, the reverse turns the direction to 1 before the step is worked out,
    // hence the difference 1 - 1 = 0 and next seat 0 in the lines below.
    controller->getNextPlayerSequenceForCardInfo(QVCCardInfo::create(0, kCardValueReverse, kCardColorRed, idOf(1)));
    EXPECT_TRUE(log.contains("Reverse played changing the play direction"));
    EXPECT_TRUE(log.contains("Going in clock wise direction"));
    EXPECT_TRUE(log.contains("Offset: 1, currPlayerIndex: 1, totalActivePlayers: 4, seqDiff: 0"));
    EXPECT_TRUE(log.contains("Next Player Index: 0"));
    EXPECT_TRUE(log.contains("Next Player Info: P0, P0, Seq No: 0"));
    EXPECT_TRUE(log.contains("PlayerId: P3, PlayerAlias: P3 has SeqNo: 3"));
    log.clear();
    // Still asked from seat 1, since the first call did not move the turn.
    controller->getNextPlayerSequenceForCardInfo(QVCCardInfo::create(0, kCardValueSkip, kCardColorRed, idOf(1)));
    EXPECT_TRUE(log.contains("Skip played, setting to skip the next player"));
    // The reverse above left the direction at 1, so it is set back to get the messages for going
    // up.
    game->gameDirection = 0;
    log.clear();
    controller->getNextPlayerSequenceForCardInfo(nullptr);
    EXPECT_TRUE(log.contains("Offset: 1, currPlayerIndex: 1, totalActivePlayers: 4"));
}

TEST_F(ControllerTest, NoPlayersLeavesTheSeatAlone) {
    makeController(0);
    game->currentPlayerSeq = kPlayerSequenceThird;
    // With no seat to move to, the current one is returned unchanged.
    EXPECT_EQ(controller->getNextPlayerSequenceForCardInfo(nullptr), kPlayerSequenceThird);
}

struct DrawCase {
    int players;
    // The turn has already moved on from whoever played the card, which is the order callers must
    // keep.
    int victim;     // current seat when the rule is applied
    int direction;
    int protectedSeat;  // -1 for none
    CardValue played;
    bool started;
    const char* draw;  // "" when none
};

class ForcedDrawTest : public ControllerTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ForcedDrawTest, DrawTwoPassesOnFromAProtectedVictimDrawFourNever) {
    const DrawCase& c = GetParam();
    makeController(c.players);
    game->currentPlayerSeq = static_cast<PlayerSequence>(c.victim);
    game->gameDirection = c.direction;
    if (c.protectedSeat >= 0) seat(c.protectedSeat)->twisterProtection = 1;
    // The owner matches no seat on purpose: the victim must be found from the current seat and the
    // direction, not from the card.
    QVCCardInfo* card = QVCCardInfo::create(0, c.played, kCardColorBlue, QVCString::create("someone"));
    EXPECT_EQ(controller->checkForCardDrawing(card), c.started);
    std::vector<std::string> expected;
    if (*c.draw) expected.emplace_back(c.draw);
    // The whole list is compared, so a second draw or an unexpected one fails as well.
    EXPECT_EQ(controller->draws, expected);
}

// With seat 1 protected, a draw two falls on seat 2 going up and on seat 0 going down. With two
// players it comes back to seat 0. A draw four falls on seat 2 whether or not that seat is
// protected.
INSTANTIATE_TEST_SUITE_P(
    Rules, ForcedDrawTest,
    ::testing::Values(DrawCase{4, 1, 0, -1, kCardValueDraw2, true, "2 for P1"},
                      DrawCase{4, 1, 0, 1, kCardValueDraw2, true, "2 for P2"},
                      DrawCase{4, 1, 1, 1, kCardValueDraw2, true, "2 for P0"},
                      DrawCase{4, 1, 0, 2, kCardValueDraw2, true, "2 for P1"},  // someone else's shield
                      DrawCase{2, 1, 0, 1, kCardValueDraw2, true, "2 for P0"},  // back to who played it
                      DrawCase{4, 2, 0, 2, kCardValueDraw4, true, "4 for P2"},
                      DrawCase{4, 2, 0, -1, kCardValueDraw4, true, "4 for P2"},
                      DrawCase{4, 2, 0, -1, kCardValueSkip, false, ""},
                      DrawCase{4, 2, 0, -1, kCardValueWild, false, ""}));

TEST_F(ControllerTest, NoCardStartsNoDraw) {
    makeController(2);
    // A null card is accepted, so callers can pass the result of a turn in which nothing was
    // played.
    EXPECT_FALSE(controller->checkForCardDrawing(nullptr));
    EXPECT_TRUE(controller->draws.empty());
}

TEST_F(ControllerTest, TwisterMovesTheProtectionAndTakesTheColourBelow) {
    makeController(4);
    // Seat 1 holds the shield from earlier, so the test can see it taken away as well as given to
    // seat 3. Only one seat has it afterwards.
    seat(1)->twisterProtection = 1;
    // Laid down before the twister, so that it is the card below it. Its yellow is the 3 in the
    // log line.
    discard(2, kCardValue4, kCardColorYellow);
    QVCCardInfo* twister = discard(3, kCardValueTwister, kCardColorBlack);
    engine::LogCapture log;
    EXPECT_TRUE(controller->validateTwisterEffectForCard(twister));
    EXPECT_EQ(seat(1)->twisterProtection, 0);
    EXPECT_EQ(seat(3)->twisterProtection, 1);
    EXPECT_EQ(twister->color, kCardColorYellow);
    EXPECT_TRUE(log.contains("[TWISTER] Updating the color of twister to : 3 from last card played qv_yellow_4.png"));

    // A second twister moves the shield on, and takes the first twister's colour.
    QVCCardInfo* second = discard(0, kCardValueTwister, kCardColorBlack, 1);
    EXPECT_TRUE(controller->validateTwisterEffectForCard(second));
    EXPECT_EQ(seat(3)->twisterProtection, 0);
    EXPECT_EQ(seat(0)->twisterProtection, 1);
    EXPECT_EQ(second->color, kCardColorYellow);
}

TEST_F(ControllerTest, TwisterAloneOnThePileTurnsBlue) {
    makeController(2);
    QVCCardInfo* twister = discard(1, kCardValueTwister, kCardColorBlack);
    engine::LogCapture log;
    // With no card below to copy from, the twister falls back to blue and logs an error. It still
    // counts as a twister, returning true and protecting its player.
    EXPECT_TRUE(controller->validateTwisterEffectForCard(twister));
    EXPECT_EQ(twister->color, kCardColorBlue);
    EXPECT_TRUE(log.contains("[ERROR] Twister is the first card played"));
    EXPECT_EQ(seat(1)->twisterProtection, 1);
}

TEST_F(ControllerTest, OtherCardsHaveNoTwisterEffect) {
    makeController(2);
    seat(0)->twisterProtection = 1;
    // A wild is also a black card given a colour, but it must leave the shield where it is. The
    // false result tells the caller that no twister effect took place.
    QVCCardInfo* wild = discard(1, kCardValueWild, kCardColorBlack, 0, kCardColorGreen);
    EXPECT_FALSE(controller->validateTwisterEffectForCard(wild));
    EXPECT_FALSE(controller->validateTwisterEffectForCard(nullptr));
    EXPECT_EQ(seat(0)->twisterProtection, 1);
    // Clears the shield without any card being played, as is needed between rounds.
    controller->resetTwisterProtection();
    EXPECT_EQ(seat(0)->twisterProtection, 0);
}

TEST_F(ControllerTest, ScoresPerValue) {
    makeController(2);
    // The last two rows lie above and below the known values. Both score nothing, so an odd value
    // cannot change a total.
    const std::pair<CardValue, int> cases[] = {
        {kCardValue0, 0},       {kCardValue1, 1},     {kCardValue7, 7},       {kCardValue9, 9},
        {kCardValueSkip, 20},   {kCardValueReverse, 20}, {kCardValueDraw2, 20}, {kCardValueWild, 30},
        {kCardValueDraw4, 30},  {kCardValueTwister, 50}, {static_cast<CardValue>(16), 0},
        {static_cast<CardValue>(-3), 0},
    };
    for (auto [value, points] : cases) {
        EXPECT_EQ(controller->getScoreForCard(QVCCardInfo::create(0, value, kCardColorRed, idOf(0))), points)
            << "value " << value;
    }
    EXPECT_EQ(controller->getScoreForCard(nullptr), 0);
}

TEST_F(ControllerTest, TotalScoreCountsEveryOtherHand) {
    makeController(4);
    give(0, kCardValue9, kCardColorRed);            // the winner's own cards never count
    give(1, kCardValue3, kCardColorGreen);
    give(1, kCardValueWild, kCardColorBlack);
    give(2, kCardValueTwister, kCardColorBlack);
    give(3, kCardValueDraw2, kCardColorBlue);
    // Seat 1 holds 3 + 30, seat 2 holds 50 and seat 3 holds 20, 103 in all. The id is a new string
    // with the same text, so the winner has to be left out by text and not by pointer.
    EXPECT_EQ(controller->calcuateTotalScoreForPlayer(QVCString::create("P0")), 3 + 30 + 50 + 20);
    // The same hands seen from seat 1: its own 33 points drop out and the 9 of seat 0 comes in,
    // which makes 79.
    EXPECT_EQ(controller->calcuateTotalScoreForPlayer(idOf(1)), 9 + 50 + 20);
}

struct RoundCase {
    GameWinConditionType condition;
    // Read according to the condition: a number of points for a score match, a number of rounds
    // won for a rounds match.
    GameTypeDetails target;
    int scoreBefore;
    GameState expected;
    int scoreAfter;
};

class RoundOverTest : public ControllerTest, public ::testing::WithParamInterface<RoundCase> {};

// Seat 2 wins; the others hold a blue 7 and a green 3: 10 points to collect.
TEST_P(RoundOverTest, BooksTheRoundForTheWinner) {
    const RoundCase& c = GetParam();
    makeController(4);
    game->winCondition = c.condition;
    game->typeDetails = c.target;
    seat(2)->score = c.scoreBefore;
    // A score other than zero for a loser, to show that booking the round leaves the others as
    // they were.
    seat(0)->score = 5;
    give(0, kCardValue7, kCardColorBlue);
    give(3, kCardValue3, kCardColorGreen);
    QVCCardInfo* last = discard(2, kCardValue1, kCardColorRed);

    engine::LogCapture log;
    EXPECT_EQ(controller->getGameStateForRoundOverForCard(last), c.expected);
    EXPECT_EQ(seat(2)->score, c.scoreAfter);
    EXPECT_EQ(seat(0)->score, 5);
    EXPECT_EQ(seat(1)->score, 0);
    // A pointer comparison: the game must keep the id object of the winning seat, not an equal
    // copy.
    EXPECT_EQ(game->lastRoundWinnerId, seat(2)->playerId.get());
    EXPECT_TRUE(log.contains("User id: P2, alias: P2 has won the round"));
    if (c.condition == kGameWinConditionScore) {
        EXPECT_TRUE(log.contains("Win Condition is kGameWinConditionScore"));
        EXPECT_TRUE(log.contains(std::string("User P2 has added a score of 10 and total score is ") + std::to_string(c.scoreAfter)));
    }
    // The error line is expected only for a condition that is neither score nor rounds, and its
    // absence is checked in all the other rows.
    EXPECT_EQ(log.contains("ERROR!!!!!!!!!!!!!!!!!!!"), c.condition != kGameWinConditionScore &&
                                                         c.condition != kGameWinConditionRounds);
}

// Reaching the target is enough: 240 + 10 = 250 ends the match, while 239 + 10 = 249 ends only the
// round. Under the rounds condition the score counts wins, so 2 + 1 = 3 ends a match of three. The
// unknown condition books nothing, stays at 240 and ends only the round.
INSTANTIATE_TEST_SUITE_P(
    Rules, RoundOverTest,
    ::testing::Values(RoundCase{kGameWinConditionScore, kGameScore250, 240, kGameStateEnded, 250},
                      RoundCase{kGameWinConditionScore, kGameScore250, 239, kGameStateRoundEnded, 249},
                      RoundCase{kGameWinConditionScore, kGameScore500, 600, kGameStateEnded, 610},
                      RoundCase{kGameWinConditionRounds, kGameRounds3, 2, kGameStateEnded, 3},
                      RoundCase{kGameWinConditionRounds, kGameRounds3, 1, kGameStateRoundEnded, 2},
                      RoundCase{kGameWinConditionRounds, kGameRounds5, 4, kGameStateEnded, 5},
                      // A target below the count (a corrupt store) still ends the match.
                      RoundCase{kGameWinConditionRounds, static_cast<GameTypeDetails>(-1), 0, kGameStateEnded, 1},
                      RoundCase{static_cast<GameWinConditionType>(3), kGameScore250, 240, kGameStateRoundEnded, 240}));

TEST_F(ControllerTest, RoundWonAgainstZeroPointHandsAddsNothing) {
    makeController(2);
    game->winCondition = kGameWinConditionScore;
    seat(0)->score = 100;
    // Seat 1 still holds two cards, but both are worth zero. The round is won and booked as usual,
    // with 0 + 0 added to 100.
    give(1, kCardValue0, kCardColorRed);
    give(1, kCardValue0, kCardColorBlue);
    QVCCardInfo* last = discard(0, kCardValue5, kCardColorRed);
    EXPECT_EQ(controller->getGameStateForRoundOverForCard(last), kGameStateRoundEnded);
    EXPECT_EQ(seat(0)->score, 100);
}

// A controller that adds nothing: every operation is the base's.
class BareController : public QVCGameController {};

TEST_F(ControllerTest, BaseOperationsOnlyLog) {
    // Built without a game, so getGameInfo returns null below. The base operations must therefore
    // do their logging without reading the game.
    engine::RefPtr<QVCGameController> base = engine::makeAutoreleased<BareController>();
    engine::LogCapture log;
    base->onUIDrawCardComplete();
    base->onGameRoundEndUIUpdateComplete();
    base->onUIPlayerPassedTurnComplete();
    base->onAllCardDistributionComplete();
    base->playCard(nullptr);
    base->passTheTurn();
    base->drawCardsFromPileForCurrentPlayer();
    base->drawCardsForCurrentPlayer(2);
    base->drawCardsForOtherPlayer(2, QVCString::create("P1"));
    // Nine operations are called: eight log this message and one logs the other wording. An
    // operation added to the list above changes one of the two counts.
    EXPECT_EQ(log.countOf("This should be implemented by their respective sub-classes"), 8u);
    EXPECT_EQ(log.countOf("To be implemented by their respective sub class"), 1u);
    EXPECT_EQ(base->getGameInfo(), nullptr);
}

}  // namespace
