// The single-player controller against a screen that only records what it is told: the
// test plays the screen's part by hand, frame by frame, on hands chosen card by card.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCMatchSnapshot.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "tests/support/RecordingScreen.h"
#include "RulesFixtures.h"
#include "SinglePlayerFixture.h"

namespace {

using rules_test::entryOf;
using rules_test::SinglePlayerTest;
using testsupport::RecordingScreen;

// Checks a whole set-up at once: start() creates the controller, hands it the recording screen and
// deals, and everything asserted here must already hold when initWithDelegate returns, before any
// frame is stepped.
TEST_F(SinglePlayerTest, NewTwoPlayerMatchWaitsForTheHuman) {
    settings.complexity = kGameComplexityHard;
    settings.target = kGameScore500;
    settings.drawMode = kGameDrawModeDrawAndPlay;
    // Opened before start(), because the lines looked for further down are logged while the match
    // is being set up.
    engine::LogCapture log;
    start(kGameMode2Players);

    EXPECT_EQ(screen.reports, (std::vector<std::string>{"state 0", "state 3"}));
    EXPECT_EQ(screen.statesSeenWithMatch, (std::vector<bool>{true, true})) << "the screen reaches the match at once";
    ASSERT_EQ(game->getTotalPlayerCount(), 2);
    QVCPlayerInfo* human = game->getPlayerInfoForSeqNo(kPlayerSequenceFirst);
    QVCPlayerInfo* computer = game->getPlayerInfoForSeqNo(kPlayerSequenceSecond);
    EXPECT_EQ(human->playerId->getString(), "Robin");
    // Pointers are compared, not text: alias and id must be the same string object, for the human
    // here and for the computer below.
    EXPECT_EQ(human->playerAlias.get(), human->playerId.get());
    EXPECT_EQ(human->isComputer, 0);
    EXPECT_EQ(computer->isComputer, 1);
    EXPECT_EQ(computer->playerAlias.get(), computer->playerId.get());
    EXPECT_FALSE(computer->playerId->getString().empty());
    EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(human->playerId), 7);
    EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(computer->playerId), 7);
    EXPECT_EQ(game->currentPlayerSeq, kPlayerSequenceFirst);
    EXPECT_EQ(game->localPlayerSeq, kPlayerSequenceFirst);
    EXPECT_EQ(game->gameDirection, 0);
    EXPECT_EQ(game->gameState, kGameStateNewRound);
    EXPECT_EQ(controller->getSinglePlayerMode(), kGameMode2Players);
    EXPECT_TRUE(log.contains("Init with player id: Robin"));
    EXPECT_TRUE(log.contains("playerNames->count():12"));
    EXPECT_TRUE(log.contains("\nPlayer Name is " + computer->playerId->getString()));
    // Mode, twister, target, condition, complexity, draw mode.
    EXPECT_EQ(events.started, (std::vector<std::vector<int>>{{kGameMode2Players, kGameTwisterEnabled, kGameScore500,
                                                              kGameWinConditionScore, kGameComplexityHard,
                                                              kGameDrawModeDrawAndPlay}}));

    // The screen reports that the dealing has been shown, and play may begin. Seat 0 is human and
    // moves first, so no computer turn is scheduled. The 20 frames of 0.5 s that follow add up to
    // 10 s, far beyond the one second of thinking, and framesUntilReport gives -1 because nothing
    // was said.
    controller->onAllCardDistributionComplete();
    EXPECT_EQ(controller->getComputerTurnState(), kComputerIdle);
    EXPECT_EQ(framesUntilReport(0.5f, 20), -1) << "no computer moves before the human";
    EXPECT_EQ(game->currentPlayerSeq, kPlayerSequenceFirst);
}

// The seed changes on every pass, so distinct names are not the luck of one draw. Each start()
// replaces the controller and with it the match that game points to. Collecting the ids in a set
// makes a repeated name show up as a size below 4.
TEST_F(SinglePlayerTest, FourPlayerMatchSeatsThreeDifferentComputers) {
    for (std::uint64_t s = 0; s < 20; ++s) {
        engine::random::seed(s);
        start(kGameMode4Players);
        std::set<std::string> names;
        for (int seat = 0; seat < 4; ++seat) {
            QVCPlayerInfo* player = game->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->isComputer, seat == 0 ? 0 : 1);
            names.insert(player->playerId->getString());
        }
        EXPECT_EQ(names.size(), 4u);
        // Four hands of seven make 28; the starting card on the discard pile is not counted as
        // under play.
        EXPECT_EQ(game->cardManager->getNumberOfCardsUnderPlay(), 28u);
    }
}

TEST_F(SinglePlayerTest, ComputerMovesOnTheFrameAfterItsThinkingTimeExceedsOneSecond) {
    QVCCardInfo* red5 = humanToPlayOnRedNine();
    // Of the computer's two cards only the red 3 fits the red 5; the blue 7 shares neither colour
    // nor number. That makes the reported move certain, whatever the computer's strategy.
    QVCCardInfo* red3 = give(1, kCardValue3, kCardColorRed);
    give(1, kCardValue7, kCardColorBlue);
    takeReports();

    engine::LogCapture log;
    // Before this the human holds the red 5 and the red 6, so one card is left and the round goes
    // on. Playing passes the turn and only schedules the computer: its move needs later calls to
    // update().
    controller->playCard(red5);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"turn 1"}));
    EXPECT_TRUE(log.contains("No of cards 1 remaining for player Robin"));
    // This wording is the one logged when a play passes the turn. A turn scheduled after the deal
    // is logged as "with player id" instead, which the test on the next round looks for, so the
    // two texts tell the paths apart.
    EXPECT_TRUE(log.contains("[IMP] Scheduling Computers turn with playre id: " + idOf(1)->getString()));
    EXPECT_EQ(controller->getComputerTurnState(), kComputerTurn);

    // Frame 1 starts the thinking; frames 2 to 5 bring it to exactly 1.0 s, which is not enough;
    // frame 6 passes it, and the move comes on frame 7.
    controller->update(0.25f);
    EXPECT_EQ(controller->getComputerTurnState(), kComputerThinking);
    EXPECT_EQ(controller->getThinkingTime(), 0.0f);
    for (int frame = 2; frame <= 5; ++frame) controller->update(0.25f);
    EXPECT_EQ(controller->getComputerTurnState(), kComputerThinking);
    EXPECT_EQ(controller->getThinkingTime(), 1.0f);
    controller->update(0.25f);
    EXPECT_EQ(controller->getComputerTurnState(), kComputerPlaying);
    // Reaching kComputerPlaying is not reported; the screen hears of the move only from the next
    // update().
    EXPECT_TRUE(screen.reports.empty());
    controller->update(0.25f);
    EXPECT_EQ(controller->getComputerTurnState(), kComputerIdle);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"computer " + idOf(1)->getString() + " plays " +
                                                       std::to_string(red3->index)}));
    EXPECT_TRUE(log.contains("kComputerTurn"));
    EXPECT_TRUE(log.contains("kComputerThinking: 0.000000"));
    EXPECT_TRUE(log.contains("kComputerThinking: 1.000000"));
    EXPECT_TRUE(log.contains("kComputerPlaying"));
    EXPECT_TRUE(log.contains("[IMP] Computers turn scheduled with player id: " + idOf(1)->getString()));

    // The card lands: the screen plays it and the human is next.
    controller->playCard(screen.computerCard);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"turn 0"}));
    EXPECT_EQ(controller->getComputerTurnState(), kComputerIdle);
}

// One draw mode with one known card to draw. A frames value of 0 means that the turn ends inside
// onUIDrawCardComplete itself, so the test steps no frames and finds the reports already there.
struct NoValidCardCase {
    GameDrawMode mode;
    CardValue drawnValue;  // the only card left in the pile
    CardColor drawnColor;
    // Reports from the draw's completion to the end of the turn; "{computer}" is seat 1's name.
    std::vector<std::string> afterDrawShown;
    int frames;                               // frames from the draw's completion to those reports
};

class NoValidCardTest : public SinglePlayerTest, public ::testing::WithParamInterface<NoValidCardCase> {};

// Follows a computer with no card to play: it thinks, draws one card, waits for the screen to show
// it, and then the draw mode decides between ending the turn, playing the card and passing.
TEST_P(NoValidCardTest, ComputerDrawsOnceThenTheDrawModeDecides) {
    const NoValidCardCase& c = GetParam();
    // Must come before humanToPlayOnRedNine, which calls start() and creates the controller from
    // these settings.
    settings.drawMode = c.mode;
    QVCCardInfo* red5 = humanToPlayOnRedNine();
    give(1, kCardValue7, kCardColorBlue);
    give(1, kCardValue2, kCardColorGreen);
    const int drawnEntry = entryOf(c.drawnValue, c.drawnColor);
    // Comes after the hands are dealt, since give() takes its cards from the same pile. With a
    // single entry left, the card drawn is known in advance.
    pileHoldsOnly({drawnEntry});
    controller->playCard(red5);  // red 5 on red 9: the computer has nothing for it
    takeReports();

    // Opened after the human's play, so that the texts checked below come from the computer's turn
    // and not from the turn change before it.
    engine::LogCapture log;
    // Frame 1 starts the thinking, frame 2 brings it to 0.6 s, frame 3 to 1.2 s, which exceeds one
    // second, and frame 4 makes the move, here a draw.
    ASSERT_EQ(framesUntilReport(0.6f), 4);  // start, two frames of thinking, move
    const std::string computer = idOf(1)->getString();
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"draw 1 for " + computer}));
    EXPECT_TRUE(log.contains("Draw card from the file"));
    ASSERT_EQ(screen.drawn->count(), 1u);
    EXPECT_EQ(screen.drawn->objectAtIndexAs<QVCCardInfo>(0)->index, drawnEntry);

    // The turn stands still after a draw until the screen makes this call, so the reports taken
    // next are exactly what the call itself caused.
    controller->onUIDrawCardComplete();
    std::vector<std::string> reports = takeReports();
    if (c.frames > 0) {
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(controller->getComputerTurnState(), kComputerTurnPassApplicable);
        // Two frames of 0.01 s are 0.02 s. Had the second of thinking applied again, more than 100
        // frames would be needed and the helper would give up with -1.
        EXPECT_EQ(framesUntilReport(0.01f), c.frames) << "no thinking delay after a draw";
        EXPECT_TRUE(log.contains("kComputerTurnPassApplicable"));
        EXPECT_TRUE(controller->getIsPassApplicable());
        reports = takeReports();
    }
    std::vector<std::string> expected = c.afterDrawShown;
    // Computer names are drawn when the match starts, so the case table can only hold a
    // placeholder. It is replaced in a copy, as the parameter is const; 10 is the length of
    // "{computer}" with its braces. Lines without it, such as "turn 0", stay as they are.
    for (std::string& line : expected) {
        const std::size_t at = line.find("{computer}");
        if (at != std::string::npos) line.replace(at, 10, computer);
    }
    EXPECT_EQ(reports, expected);
    if (c.frames == 0) {
        EXPECT_TRUE(log.contains("Computing the next player sequence"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrawModes, NoValidCardTest,
    ::testing::Values(
        // Draw only: the turn moves on at once, even though the drawn red 3 would fit.
        NoValidCardCase{kGameDrawModeDrawOnly, kCardValue3, kCardColorRed, {"turn 0"}, 0},
        // Draw and play: the drawn red 3 is played without thinking.
        NoValidCardCase{kGameDrawModeDrawAndPlay, kCardValue3, kCardColorRed,
                        {"computer {computer} plays " + std::to_string(entryOf(kCardValue3, kCardColorRed))},
                        2},
        // Draw and play: the drawn blue 4 does not fit, so the computer passes and draws no more.
        NoValidCardCase{kGameDrawModeDrawAndPlay, kCardValue4, kCardColorBlue, {"pass 1", "turn 0"}, 2}));

// What follows once the human's two cards have been shown: the reports, and whether the computer
// has been scheduled.
struct HumanDrawTwoCase {
    GameDrawMode mode;
    std::vector<std::string> afterDrawShown;
    ComputerTurnState computerAfter;
};

class HumanDrawTwoTest : public SinglePlayerTest, public ::testing::WithParamInterface<HumanDrawTwoCase> {};

// The computer's draw two makes the human draw, and the draw mode then settles whether the human
// still has a turn. With draw only the turn passes to seat 1; with draw and play nothing is
// reported, because the human simply stays on move.
TEST_P(HumanDrawTwoTest, HumanDrawsTwoAndTheDrawModeDecidesWhoPlays) {
    const HumanDrawTwoCase& c = GetParam();
    settings.drawMode = c.mode;
    start(kGameMode2Players);
    freshDeck();
    topCard(kCardValue9, kCardColorRed);
    give(0, kCardValue5, kCardColorGreen);
    QVCCardInfo* drawTwo = give(1, kCardValueDraw2, kCardColorRed);
    // A spare card: without it the draw two would be the computer's last, and a last card ends the
    // round without a draw.
    give(1, kCardValue7, kCardColorBlue);
    // The turn is set by hand, since the match opens with seat 0 and the computer must be the one
    // to play here.
    game->currentPlayerSeq = kPlayerSequenceSecond;
    takeReports();

    controller->playCard(drawTwo);  // the computer's draw two has landed
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"message Draw2 for Robin", "turn 0", "draw 2 for Robin"}));
    // One green 5 plus two drawn cards. The hand is already full when the draw is reported; only
    // the passing of the turn waits for the screen.
    EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(idOf(0)), 3);
    EXPECT_EQ(controller->getComputerTurnState(), kComputerIdle) << "the turn waits for the draw to be shown";

    controller->onUIDrawCardComplete();
    EXPECT_EQ(takeReports(), c.afterDrawShown);
    EXPECT_EQ(controller->getComputerTurnState(), c.computerAfter);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, HumanDrawTwoTest,
                         ::testing::Values(HumanDrawTwoCase{kGameDrawModeDrawOnly, {"turn 1"}, kComputerTurn},
                                           HumanDrawTwoCase{kGameDrawModeDrawAndPlay, {}, kComputerIdle}));

// The human draws from a pile of chosen cards on a red 9. The pile deals in its own order, so a
// case gives the range of cards the draw may take.
struct DrawToPlayCase {
    const char* what;
    bool drawToPlay;
    GameDrawMode mode;
    std::set<int> pile;  // the entries left in the pile; the discard pile holds the red 9 alone
    std::size_t fewest;
    std::size_t most;
    bool endsPlayable;  // the last card drawn fits the red 9
    std::vector<std::string> afterDrawShown;
};

// GoogleTest finds this overload by the type's namespace and uses it to print the parameter;
// without it a failing case would be shown as raw bytes.
void PrintTo(const DrawToPlayCase& c, std::ostream* out) { *out << c.what; }

class DrawToPlayTest : public SinglePlayerTest, public ::testing::WithParamInterface<DrawToPlayCase> {};

// Draws for the human under the house rule and without it. Since the order of the pile is not
// known, the test bounds the number of cards and checks which of them fit, rather than naming
// them.
TEST_P(DrawToPlayTest, TheDrawGoesOnUntilACardFitsOrThePileIsDry) {
    const DrawToPlayCase& c = GetParam();
    SCOPED_TRACE(c.what);
    settings.drawMode = c.mode;
    settings.houseRules.drawToPlay = c.drawToPlay;
    humanToPlayOnRedNine();
    // The three cards of humanToPlayOnRedNine are out of the pile by now, and the others not
    // listed go to a hand that no player owns, not to the discard pile, which keeps only its red
    // 9.
    pileHoldsOnly(c.pile);
    takeReports();

    controller->drawCardsFromPileForCurrentPlayer();
    ASSERT_NE(screen.drawn, nullptr);
    const std::size_t drawn = screen.drawn->count();
    // The report is made even for an empty pile, as "draw 0 for Robin", so the screen still
    // answers it with onUIDrawCardComplete below.
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"draw " + std::to_string(drawn) + " for Robin"}))
        << "the whole draw is one report";
    EXPECT_GE(drawn, c.fewest);
    EXPECT_LE(drawn, c.most);
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    // Each card is judged against the red 9, which still lies on top as nothing has been played. A
    // fitting card before the last would mean the draw went on too long; a last card that does not
    // fit is right only when endsPlayable is false. With no cards drawn the loop does nothing.
    for (std::size_t k = 0; k < drawn; ++k) {
        const bool fits = logic->canBePlayed(screen.drawn->objectAtIndexAs<QVCCardInfo>(k), game);
        EXPECT_EQ(fits, k + 1 == drawn && c.endsPlayable) << "card " << k;
    }

    controller->onUIDrawCardComplete();
    EXPECT_EQ(takeReports(), c.afterDrawShown);
}

// The blue 4 and the green 2 never fit the red 9, while the red 3 fits by colour and the green 9
// by number. With one fitting card among three, the draw takes 1 card if that one comes first and
// 3 if it comes last. With none fitting, it takes both cards of the pile.
INSTANTIATE_TEST_SUITE_P(
    HouseRule, DrawToPlayTest,
    ::testing::Values(
        DrawToPlayCase{"off: one card, though it does not fit", false, kGameDrawModeDrawOnly,
                       {entryOf(kCardValue4, kCardColorBlue), entryOf(kCardValue2, kCardColorGreen)}, 1, 1, false,
                       {"turn 1"}},
        DrawToPlayCase{"draw only: up to the red 3, then the turn passes", true, kGameDrawModeDrawOnly,
                       {entryOf(kCardValue4, kCardColorBlue), entryOf(kCardValue2, kCardColorGreen),
                        entryOf(kCardValue3, kCardColorRed)},
                       1, 3, true, {"turn 1"}},
        DrawToPlayCase{"draw and play: up to the green 9, and the human keeps the turn", true,
                       kGameDrawModeDrawAndPlay,
                       {entryOf(kCardValue4, kCardColorBlue), entryOf(kCardValue2, kCardColorGreen),
                        entryOf(kCardValue9, kCardColorGreen)},
                       1, 3, true, {}},
        DrawToPlayCase{"nothing fits: the dry pile ends the draw", true, kGameDrawModeDrawOnly,
                       {entryOf(kCardValue4, kCardColorBlue), entryOf(kCardValue2, kCardColorGreen)}, 2, 2, false,
                       {"turn 1"}},
        DrawToPlayCase{"an empty pile deals nothing", true, kGameDrawModeDrawAndPlay, {}, 0, 0, false, {}}));

// Stacking: the computer's draw two lands on the human (to move next in a two-player match).
class StackingTest : public SinglePlayerTest {
protected:
    // Returns the computer's draw two, played; the human holds a green 5 and, when asked, a
    // blue draw two.
    QVCCardInfo* drawTwoOnTheHuman(bool stacking, bool humanHoldsDrawTwo) {
        // Both options are set on every call, before start() reads the settings, because settings
        // outlive the TearDown and SetUp that some tests run between matches.
        settings.houseRules.stacking = stacking;
        settings.complexity = kGameComplexityHard;
        start(kGameMode2Players);
        freshDeck();
        topCard(kCardValue9, kCardColorRed);
        green5 = give(0, kCardValue5, kCardColorGreen);
        if (humanHoldsDrawTwo) humansDrawTwo = give(0, kCardValueDraw2, kCardColorBlue);
        QVCCardInfo* drawTwo = give(1, kCardValueDraw2, kCardColorRed);
        // Keeps the computer's hand from running empty, which would end the round before the human
        // could answer.
        give(1, kCardValue7, kCardColorBlue);
        game->currentPlayerSeq = kPlayerSequenceSecond;
        // Drops what start() reported, so that the caller finds only the reports of the play
        // below.
        takeReports();
        controller->playCard(drawTwo);
        return drawTwo;
    }
    std::string computer() const { return idOf(1)->getString(); }

    // Cards of the current match, borrowed from it: they are of use only until TearDown lets the
    // match go. humansDrawTwo is set only when the human was given one.
    QVCCardInfo* green5 = nullptr;
    QVCCardInfo* humansDrawTwo = nullptr;
};

// The human is asked only if stacking is on and a draw two is in hand; if either is lacking, the
// two cards are drawn at once and nothing stays owed. The snapshot must carry the same stacked
// count as the match.
TEST_F(StackingTest, AVictimHoldingADrawTwoIsAskedInsteadOfDrawing) {
    struct Case {
        const char* what;
        bool stacking;
        bool holds;
        std::vector<std::string> reports;
        int stacked;
    };
    const Case cases[] = {
        {"stacking off", false, true, {"message Draw2 for Robin", "turn 0", "draw 2 for Robin"}, 0},
        {"nothing to answer with", true, false, {"message Draw2 for Robin", "turn 0", "draw 2 for Robin"}, 0},
        {"a draw two to answer with", true, true, {"message Draw2 for Robin", "turn 0", "owed 2 by Robin"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawTwoOnTheHuman(c.stacking, c.holds);
        EXPECT_EQ(takeReports(), c.reports);
        EXPECT_EQ(game->stackedDraw, c.stacked);
        EXPECT_EQ(QVCMatchSnapshot::of(*controller).stackedDraw, c.stacked);
        // Each case needs a new match inside one test, so the fixture's own steps are run by hand.
        // SetUp comes last, which leaves the fixture ready for the next case and for the TearDown
        // that GoogleTest runs at the end.
        TearDown();
        SetUp();
    }
}

// The two ways out of a stacked draw: passing it on with another draw two, or taking it.
TEST_F(StackingTest, TheHumanPassesTheSumOnOrTakesIt) {
    drawTwoOnTheHuman(true, true);
    takeReports();
    controller->playCard(green5);
    EXPECT_TRUE(takeReports().empty()) << "only a draw two answers stacked draws";
    // Still the green 5 and the blue draw two: a refused card stays in the hand.
    EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(idOf(0)), 2);

    // The sum grows from 2 to 4 and falls due in one draw, after which nothing is stacked. The
    // human keeps the green 5, so the round is not over.
    controller->playCard(humansDrawTwo);  // the computer holds no draw two: it draws both
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"message Draw2 for " + computer(), "turn 1",
                                                       "draw 4 for " + computer()}));
    EXPECT_EQ(game->stackedDraw, 0);

    TearDown();
    SetUp();
    drawTwoOnTheHuman(true, true);
    takeReports();
    // There is no message or turn report this time: the human has been on move since the draw two
    // landed, and only the draw is new.
    controller->takeStackedDraw();
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"draw 2 for Robin"}));
    EXPECT_EQ(game->stackedDraw, 0);
    controller->onUIDrawCardComplete();
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"turn 1"})) << "draw only: the turn passes";
}

// A computer that can answer gets its ordinary turn instead of an "owed" report. The stacked 2
// waits in the match while it thinks, and its blue draw two goes on the red one by value.
TEST_F(StackingTest, AHardComputerAnswersTheHumansDrawTwo) {
    settings.houseRules.stacking = true;
    settings.complexity = kGameComplexityHard;
    start(kGameMode2Players);
    freshDeck();
    topCard(kCardValue9, kCardColorRed);
    QVCCardInfo* drawTwo = give(0, kCardValueDraw2, kCardColorRed);
    give(0, kCardValue5, kCardColorGreen);
    QVCCardInfo* answer = give(1, kCardValueDraw2, kCardColorBlue);
    give(1, kCardValue7, kCardColorBlue);
    takeReports();

    controller->playCard(drawTwo);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"message Draw2 for " + computer(), "turn 1"}));
    EXPECT_EQ(game->stackedDraw, 2);
    // Any positive count will do; the helper returns -1 if the computer never moved.
    ASSERT_GT(framesUntilReport(0.6f), 0);
    EXPECT_EQ(takeReports(),
              (std::vector<std::string>{"computer " + computer() + " plays " + std::to_string(answer->index)}));
    // Both sides still hold a card, the human the green 5 and the computer the blue 7. So the
    // round goes on, and the human owes 2 + 2 = 4.
    controller->playCard(answer);  // the human holds no draw two now: it draws four
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"message Draw2 for Robin", "turn 0", "draw 4 for Robin"}));
}

TEST_F(SinglePlayerTest, ReportsComeInTheOrderDirectionMessageTurnDraw) {
    start(kGameMode4Players);
    freshDeck();
    topCard(kCardValue9, kCardColorRed);
    // One plain card for every seat, so that no hand runs empty when the special cards below are
    // played and no round end cuts the sequence short.
    for (int seat = 0; seat < 4; ++seat) give(seat, kCardValue1, static_cast<CardColor>(1 + seat));
    QVCCardInfo* reverse = give(1, kCardValueReverse, kCardColorRed);
    QVCCardInfo* skip = give(0, kCardValueSkip, kCardColorRed);
    QVCCardInfo* drawFour = give(2, kCardValueDraw4, kCardColorBlack);
    // The colour of the black card is chosen before it is played; playCard takes only the card.
    drawFour->updateColorInfoForSpecialCard(kCardColorGreen);
    const std::string seat3 = idOf(3)->getString();
    game->currentPlayerSeq = kPlayerSequenceSecond;
    takeReports();

    controller->playCard(reverse);  // seat 1 reverses: seat 0 next, direction 1
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"direction 1", "turn 0"}));
    controller->playCard(skip);  // seat 0 skips seat 3 going down: seat 2 next
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"message Skip for " + seat3, "turn 2"}));
    controller->playCard(drawFour);  // seat 2 makes seat 1 draw four
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"message Draw4 for " + idOf(1)->getString(), "turn 1",
                                                       "draw 4 for " + idOf(1)->getString()}));
    // The player's record counts what each seat played and drew; the deal is not a draw.
    const int played[] = {1, 1, 1, 0}, drawn[] = {0, 4, 0, 0};
    for (int seat = 0; seat < 4; ++seat) {
        const QVCPlayerInfo* player = game->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
        EXPECT_EQ(player->cardsPlayed, played[seat]) << seat;
        EXPECT_EQ(player->cardsDrawn, drawn[seat]) << seat;
        EXPECT_EQ(player->roundsWon, 0);
    }
}

// Covers the end of a round and the start of the next: the score of the winner, what is reset,
// what stays, and who opens.
TEST_F(SinglePlayerTest, RoundWonBySeatTwoOpensTheNextRoundAtSeatTwo) {
    start(kGameMode4Players);
    freshDeck();
    topCard(kCardValue9, kCardColorRed);
    give(0, kCardValue5, kCardColorGreen);
    give(1, kCardValueSkip, kCardColorBlue);
    QVCCardInfo* last = give(2, kCardValue3, kCardColorRed);
    give(3, kCardValueWild, kCardColorBlack);
    game->currentPlayerSeq = kPlayerSequenceThird;
    // Direction and protection are set away from their starting values, so that the zeros checked
    // in the new round prove a reset.
    game->gameDirection = 1;
    game->getPlayerInfoForSeqNo(kPlayerSequenceFourth)->twisterProtection = 1;
    takeReports();

    engine::LogCapture log;
    controller->playCard(last);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"state 8"}));
    EXPECT_TRUE(log.contains("No of cards 0 remaining for player " + idOf(2)->getString()));
    QVCPlayerInfo* winner = game->getPlayerInfoForSeqNo(kPlayerSequenceThird);
    // The winner is paid for the cards left with the others: 5 for the green 5, 20 for the skip
    // and 30 for the wild, 55 in all.
    EXPECT_EQ(winner->score, 5 + 20 + 30);
    EXPECT_EQ(game->lastRoundWinnerId, winner->playerId.get());

    // The next round is not dealt until the screen says it has finished showing the old one; up to
    // this call the only report is "state 8".
    controller->onGameRoundEndUIUpdateComplete();
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"state 3"}));
    EXPECT_EQ(game->roundNumber, 2);
    EXPECT_EQ(game->currentPlayerSeq, kPlayerSequenceThird);
    EXPECT_EQ(game->gameDirection, 0);
    for (engine::Ref* object : *game->players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        EXPECT_EQ(player->twisterProtection, 0);
        EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(player->playerId), 7);
    }
    EXPECT_EQ(winner->score, 55) << "scores stay over rounds";
    EXPECT_EQ(winner->roundsWon, 1);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->roundsWon, 0);
    // One card means that the new round began with a fresh discard pile and its own starting card.
    EXPECT_EQ(game->cardManager->getLastFourDiscardedCards()->count(), 1u);

    // Seat 2 is a computer and opens the round, so its turn is scheduled as soon as the deal has
    // been shown, unlike in a first round, which seat 0 opens.
    controller->onAllCardDistributionComplete();
    EXPECT_EQ(controller->getComputerTurnState(), kComputerTurn);
    EXPECT_TRUE(log.contains("[IMP] Scheduling Computers turn with player id: " + winner->playerId->getString()));
}

// When rounds are counted, the score is the number of rounds won. Starting from 2, this win makes
// 3 and reaches the target, so the match ends. The human's hand stays at one card because the end
// of the round comes before the draw two's effect.
TEST_F(SinglePlayerTest, LastCardDrawTwoEndsTheRoundWithoutADraw) {
    settings.winCondition = kGameWinConditionRounds;
    settings.target = kGameRounds3;
    start(kGameMode2Players);
    freshDeck();
    topCard(kCardValue9, kCardColorRed);
    give(0, kCardValue5, kCardColorGreen);
    QVCCardInfo* drawTwo = give(1, kCardValueDraw2, kCardColorRed);
    game->getPlayerInfoForSeqNo(kPlayerSequenceSecond)->score = 2;
    game->currentPlayerSeq = kPlayerSequenceSecond;
    takeReports();

    controller->playCard(drawTwo);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"state 7"})) << "the third round won ends the match";
    EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(idOf(0)), 1);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(kPlayerSequenceSecond)->score, 3);

    // The match is over: a stray end-of-round call opens nothing.
    engine::LogCapture log;
    controller->onGameRoundEndUIUpdateComplete();
    EXPECT_TRUE(screen.reports.empty());
    EXPECT_TRUE(log.contains("No round to start in match state 7"));
    EXPECT_EQ(game->roundNumber, 1);
}

// A twister takes the colour of the card it lands on, yellow here, and protects the one who played
// it. The second half checks that a pass by the human is reported before the turn it causes.
TEST_F(SinglePlayerTest, TwisterProtectsItsPlayerAndHumanPassMovesTheTurn) {
    start(kGameMode2Players);
    freshDeck();
    topCard(kCardValue9, kCardColorYellow);
    QVCCardInfo* twister = give(0, kCardValueTwister, kCardColorBlack);
    give(0, kCardValue5, kCardColorGreen);
    give(1, kCardValue7, kCardColorBlue);
    takeReports();

    controller->playCard(twister);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"protected Robin", "turn 1"}));
    EXPECT_EQ(twister->color, kCardColorYellow);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->twisterProtection, 1);

    // Hands the turn back without letting the computer move, so that the pass starts from a known
    // position.
    game->currentPlayerSeq = kPlayerSequenceFirst;
    controller->passTheTurn();
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"pass 0", "turn 1"}));
    EXPECT_EQ(controller->getComputerTurnState(), kComputerTurn);
}

// A complexity that matches no level must not leave the computer without a move: it logs the error
// and draws one card.
TEST_F(SinglePlayerTest, AComplexityOutOfRangeMakesTheComputerDraw) {
    settings.complexity = static_cast<GameComplexity>(7);
    start(kGameMode2Players);
    game->currentPlayerSeq = kPlayerSequenceSecond;
    takeReports();
    engine::LogCapture log;
    // Called directly, which skips the scheduling and thinking that update() would go through
    // first.
    controller->computerMakeYourMove();
    EXPECT_TRUE(log.contains("ERROR: Invalide game complexity mode"));
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(screen.reports.size(), 1u);
    EXPECT_EQ(screen.reports[0], "draw 1 for " + idOf(1)->getString());
}

// The starting card lies on the discard pile and null is no card at all; for both, playCard must
// return with no report and leave the discard pile at its old size.
TEST_F(SinglePlayerTest, ACardInNoHandIsRefused) {
    start(kGameMode2Players);
    takeReports();
    auto* startingCard = game->cardManager->getLastFourDiscardedCards()->objectAtIndexAs<QVCCardInfo>(0);
    const std::size_t discarded = game->cardManager->getIndexOfCardsDiscarded().size();
    engine::LogCapture log(true);
    controller->playCard(startingCard);
    controller->playCard(nullptr);
    EXPECT_TRUE(screen.reports.empty());
    EXPECT_EQ(game->cardManager->getIndexOfCardsDiscarded().size(), discarded);
}

// A tryout sets its own options and overrides the settings: both house rules are switched on here
// and must be off in the match. The mode is still taken from the settings, hence four players.
TEST_F(SinglePlayerTest, TryoutMatchDrawsItsOptions) {
    settings.mode = kGameMode4Players;
    settings.houseRules = {.drawToPlay = true, .stacking = true};
    // start() is not used because it always asks for a normal match and passes a listener; here
    // the match must also start without one.
    controller = QVCSinglePlayerGameController::create(settings, nullptr);
    screen.controller = controller;
    ASSERT_TRUE(controller->initWithDelegate(&screen, true));
    game = controller->getGameInfo();
    EXPECT_EQ(game->winCondition, kGameWinConditionRounds);
    EXPECT_EQ(game->typeDetails, kGameRounds5);
    EXPECT_EQ(game->drawMode, kGameDrawModeDrawAndPlay);
    EXPECT_EQ(game->twisterMode, kGameTwisterDisabled);
    EXPECT_EQ(game->houseRules, HouseRules{}) << "a tryout plays no house rule";
    EXPECT_EQ(game->getTotalPlayerCount(), 4);
}

// Without a screen the set-up fails, and it must fail before the listener hears that a match has
// started.
TEST_F(SinglePlayerTest, NoMatchWithoutAScreen) {
    engine::LogCapture log;
    EXPECT_FALSE(QVCSinglePlayerGameController::create(settings, &events)->initWithDelegate(nullptr, false));
    EXPECT_TRUE(events.started.empty());
}

// Names files with too few distinct names, or none: the deal must end, with distinct names.
struct NamesCase {
    const char* name;
    std::vector<std::string> names;  // empty and no file: missing
    bool writeFile;
};

class ComputerNamesTest : public SinglePlayerTest, public ::testing::WithParamInterface<NamesCase> {
protected:
    // The base class goes first: it lets the controller go and points the file search back at the
    // game's assets, and only then is the folder deleted. Deleting it also matters for the next
    // case, whose copy_file would fail on a file already there.
    void TearDown() override {
        SinglePlayerTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("spectra-names-" + std::to_string(::getpid()));
};

TEST_P(ComputerNamesTest, FewNamesStillSeatDistinctComputers) {
    const NamesCase& c = GetParam();
    std::filesystem::create_directories(folder);
    if (c.writeFile) {
        std::ofstream file(folder / QVCSinglePlayerGameController::kComputerNamesFile);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        // Every entry has its own key, so equal or empty names still count as entries; the number
        // logged is that of the entries, not of the usable names.
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            file << "<key>Item" << k << "</key><string>" << c.names[k] << "</string>\n";
        }
        file << "</dict>\n</plist>\n";
    }
    // The folder holds the card data and nothing else of the game's files.
    std::filesystem::copy_file(std::filesystem::path(SPECTRA_ASSETS_DIR) / QVCCardManager::kCardDataFile,
                               folder / QVCCardManager::kCardDataFile);
    engine::FileUtils::shared().setSearchPaths({folder.string()});
    // The human takes a name that is also in some of the files, so a computer given "Echo" would
    // be a duplicate.
    settings.userName = "Echo";
    engine::LogCapture log;
    start(kGameMode4Players);
    std::set<std::string> seated;
    for (int seat = 0; seat < 4; ++seat) {
        const std::string& name = idOf(seat)->getString();
        EXPECT_FALSE(name.empty());
        seated.insert(name);
    }
    EXPECT_EQ(seated.size(), 4u) << c.name;
    // A missing file must read as a list of 0 names, just like an empty one.
    EXPECT_TRUE(log.contains("playerNames->count():" + std::to_string(c.names.size()))) << c.name;
}

// Test names may hold only letters, digits and underscores, so the index names each case; the
// readable text, with its spaces and commas, appears in the failure messages instead.
INSTANTIATE_TEST_SUITE_P(
    Names, ComputerNamesTest,
    ::testing::Values(NamesCase{"one name, the human's own", {"Echo"}, true},
                      NamesCase{"two names", {"Echo", "Rook"}, true},
                      NamesCase{"gaps read as empty names", {"", "Rook", ""}, true},
                      NamesCase{"an empty file", {}, true},
                      NamesCase{"no file at all", {}, false}),
    [](const ::testing::TestParamInfo<NamesCase>& param) { return "Case" + std::to_string(param.index); });

}  // namespace
