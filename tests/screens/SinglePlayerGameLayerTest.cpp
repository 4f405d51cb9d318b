// The game screen as a player meets it: from the menu's quick play through whole matches to the
// final score board and back to the menu, every action a finger through the touch dispatcher;
// and the screen's own paths (pause, tips, pass) on a match in progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "drive/SelfPlayingSeat.h"
#include "engine/Director.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/MatchRefusal.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUITipSprite.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/QVUIPlayerPlayArea.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableAgreement.h"
#include "tests/support/TableStaging.h"
#include "ui/QVUIGameButton.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

struct MatchOptions {
    GameSinglePlayerMode players;
    GameDrawMode drawMode;
    GameTwisterMode twister;
    GameWinConditionType condition;
    GameTypeDetails target;
    bool houseRules = false;  // every house rule on, in a seeded match
};

// Plays the human's seat with the self-playing seat (the hard computer's card dragged onto the
// indicator, else pass when offered, else the pile, the colour the hard computer names for a wild
// card, every board tapped away), counting what it did, and now and then opens something over
// the match.
class Finger {
public:
    explicit Finger(ScreenFixture& fixture) : fixture_(fixture) {}

    // Now and then the player opens something over the running match, mid-flight or while a
    // computer thinks, and closes it again: the in-game menu's resume, its score view, the tips.
    void interrupt(Table* table) {
        if (table->isPaused || table->getChildByTag(Table::kScoreBoardTag) || table->getChildByTag(Table::kColourChooserTag))
            return;
        const int kind = interruptions++ % 3;
        if (kind == 2) {
            fixture_.game.tap(table->getChildByTag(Table::kQuestionButtonTag)->worldCentre());
            fixture_.game.step();
            engine::Director::shared().dispatchBackKey();  // the tips' back
            fixture_.game.step();
            return;
        }
        fixture_.game.tap(table->getChildByTag(Table::kPauseButtonTag)->worldCentre());
        fixture_.game.step(10);
        const QVUILSinglePlayerInGameMenu* menu = nullptr;
        for (const auto& child : table->getChildren())
            if (auto* found = dynamic_cast<const QVUILSinglePlayerInGameMenu*>(child.get())) menu = found;
        ASSERT_NE(menu, nullptr);
        const int button = kind == 0 ? QVUILSinglePlayerInGameMenu::kResumeTag : QVUILSinglePlayerInGameMenu::kScoreTag;
        fixture_.game.tap(menu->getChildByTag(button)->worldCentre());
        fixture_.game.step();
        if (kind == 1) {
            scoreViewedInTurn = turnOf(table);
            engine::Node* board = table->getChildByTag(Table::kScoreBoardTag);
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(table->scoreType, table->gameInfo->winCondition == kGameWinConditionScore ? ScoreTypeWinScore
                                                                                                  : ScoreTypeWinRound);
            fixture_.game.tap(board->worldCentre());
            fixture_.game.step();
        }
        EXPECT_FALSE(table->isPaused);
    }

    // One look at the table and at most one action, the shared human seat's. False when there
    // was nothing to do.
    bool act(Table* table) {
        const Gesture move = seat_.nextMove(table);
        if (!move) return false;
        using Move = Gesture::Move;
        switch (move.move()) {
            case Move::Board: {
                ++boards;
                // The match's last board says who took the match, not that a round was won or lost.
                if (table->gameInfo->gameState == kGameStateEnded) {
                    const bool humanTookIt = table->isLocalPlayer(table->gameInfo->lastRoundWinnerId);
                    EXPECT_EQ(table->scoreType, humanTookIt ? ScoreTypeGameWon : ScoreTypeGameLost);
                    (humanTookIt ? humanWins : computerWins) += 1;
                }
                break;
            }
            case Move::Colour: ++colours; break;
            case Move::Pass: ++passes; break;
            case Move::Play: ++plays; break;
            case Move::Draw: ++draws; break;
            case Move::Seat: ++seats; break;
            case Move::Take: ++takes; break;
            case Move::Challenge: ++challenges; break;
            case Move::None: break;
        }
        move.playNow();
        return true;
    }

    // The in-game score view stops the seats' turn display until the turn display is next
    // updated; the turn (round and seat) it was opened in, when the human's may show either.
    static int turnOf(const Table* table) { return table->gameInfo->roundNumber * 8 + table->gameInfo->currentPlayerSeq; }
    int scoreViewedInTurn = -1;

    int plays = 0, draws = 0, passes = 0, colours = 0, boards = 0, interruptions = 0;
    int seats = 0, takes = 0, challenges = 0;  // the house rules' answers
    int humanWins = 0, computerWins = 0;  // matches, by who took them

private:
    ScreenFixture& fixture_;
    SelfPlayingSeat seat_;
};

// What the table shows matches the match record whenever the human may act, and the human's
// seat shows the turn (but in the turn the in-game score view was opened in).
void expectTableShowsTheMatch(Table* table, const Finger& finger) {
    ASSERT_TRUE(testsupport::tableShowsTheMatch(table));
    if (!table->isHumanToMove() || finger.scoreViewedInTurn == Finger::turnOf(table)) return;
    const auto* area = dynamic_cast<const QVUIPlayerPlayArea*>(table->getChildByTag(kSpaceBottom));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->turnState, QVUIPlayerPlayArea::kHumansTurn) << "in round " << table->gameInfo->roundNumber;
}

class WholeMatch : public ::testing::TestWithParam<MatchOptions> {};

TEST_P(WholeMatch, FromQuickPlayToTheFinalBoardAndBackToTheMenu) {
    ScreenFixture fixture{{1024, 768}};
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSound(false);
    settings->setSinglePlayerMode(GetParam().players);
    settings->setDrawMode(GetParam().drawMode);
    settings->setTwisterMode(GetParam().twister);
    settings->setWinCondition(GetParam().condition);
    settings->setTypeDetails(GetParam().target);
    settings->setGameComplexity(kGameComplexityHard);
    if (GetParam().houseRules) {
        for (const HouseRuleEntry& rule : kHouseRuleEntries) QVCSettingManager::writeOption(rule.option, kHouseRuleOn);
        engine::random::seed(11);
    }
    fixture.launch();
    fixture.game.step();
    fixture.tapButton(QVUILSinglePlayerMenuLayer::kQuickPlayTag);
    fixture.game.stepSeconds(0.6f);
    Table* table = fixture.screen<Table>();
    ASSERT_NE(table, nullptr);
    const engine::RefPtr<QVCGameInfo> match(table->gameInfo);

    Finger finger(fixture);
    constexpr float kFrame = 1.0f / 30.0f;
    constexpr int kMostFrames = 30 * 60 * 30;  // half an hour of play
    int frames = 0;
    for (; frames < kMostFrames; ++frames) {
        if (fixture.screen<QVUILSinglePlayerMenuLayer>()) break;
        if (Table* shown = fixture.screen<Table>()) {
            expectTableShowsTheMatch(shown, finger);
            if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
            if (frames % 397 == 200) finger.interrupt(shown);
            if (::testing::Test::HasFailure()) return;
            finger.act(shown);
        }
        fixture.game.step(1, kFrame);
    }
    ASSERT_LT(frames, kMostFrames) << "the match never ended: round " << match->roundNumber << ", " << finger.plays
                                   << " plays, " << finger.draws << " draws";
    RecordProperty("frames", frames);
    std::printf("match: %d frames (%.0f s), %d rounds, %d plays, %d draws, %d passes, %d colours, %d boards, %d seats, "
                "%d takes, %d challenges\n",
                frames, static_cast<double>(frames) / 30.0, match->roundNumber, finger.plays, finger.draws, finger.passes,
                finger.colours, finger.boards, finger.seats, finger.takes, finger.challenges);
    EXPECT_EQ(match->gameState, kGameStateEnded);
    EXPECT_GT(finger.plays, 0);
    EXPECT_GE(finger.boards, match->roundNumber);  // one board a round, the match's last included
    EXPECT_GT(finger.interruptions, 0);
    EXPECT_EQ(finger.humanWins + finger.computerWins, 1) << "one board ends the match";
    if (GetParam().houseRules) {
        // At two players a seven takes the only opponent's hand without a question.
        if (GetParam().players == kGameMode4Players) {
            EXPECT_GT(finger.seats, 0) << "no seven's seat was chosen";
        }
        EXPECT_GT(finger.takes + finger.challenges, 0) << "no owed draw was answered by a button";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, WholeMatch,
    ::testing::Values(
        MatchOptions{kGameMode2Players, kGameDrawModeDrawOnly, kGameTwisterDisabled, kGameWinConditionRounds, kGameRounds3},
        MatchOptions{kGameMode2Players, kGameDrawModeDrawAndPlay, kGameTwisterEnabled, kGameWinConditionScore, kGameScore250},
        MatchOptions{kGameMode4Players, kGameDrawModeDrawAndPlay, kGameTwisterEnabled, kGameWinConditionScore, kGameScore250},
        MatchOptions{kGameMode4Players, kGameDrawModeDrawOnly, kGameTwisterDisabled, kGameWinConditionRounds, kGameRounds3},
        MatchOptions{kGameMode4Players, kGameDrawModeDrawAndPlay, kGameTwisterEnabled, kGameWinConditionScore, kGameScore250,
                     true},
        MatchOptions{kGameMode2Players, kGameDrawModeDrawOnly, kGameTwisterEnabled, kGameWinConditionRounds, kGameRounds3,
                     true}));

// Taps, drags, long presses and cancelled touches anywhere on the table at any moment, between the
// human's real moves: the match still goes on to its end and back to the menu.
class StrayTouches : public ::testing::TestWithParam<unsigned> {};

TEST_P(StrayTouches, NeverStopTheMatch) {
    ScreenFixture fixture{{480, 320}};
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSound(false);
    settings->setSinglePlayerMode(kGameMode4Players);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds3);
    fixture.launch();
    fixture.game.step();
    fixture.tapButton(QVUILSinglePlayerMenuLayer::kQuickPlayTag);
    fixture.game.stepSeconds(0.6f);
    ASSERT_NE(fixture.screen<Table>(), nullptr);

    std::mt19937 random(GetParam());
    const auto anywhere = [&] {
        return engine::Vec2(static_cast<float>(random() % 480), static_cast<float>(random() % 320));
    };
    SelfPlayingSeat seat;
    constexpr int kMostFrames = 30 * 60 * 30;
    int frames = 0, stray = 0;
    for (; frames < kMostFrames && !fixture.screen<QVUILSinglePlayerMenuLayer>(); ++frames) {
        Table* table = fixture.screen<Table>();
        if (table && random() % 4 == 0) {
            const engine::Vec2 at = anywhere();
            ++stray;
            switch (random() % 4) {
                case 0: fixture.game.tap(at); break;
                case 1:
                    fixture.game.touchBegan(at, 1);
                    fixture.game.touchMoved(anywhere(), 1);
                    fixture.game.touchEnded(anywhere(), 1);
                    break;
                case 2:
                    fixture.game.touchBegan(at, 2);
                    fixture.game.step(20);  // a long press
                    fixture.game.touchEnded(at, 2);
                    break;
                default:
                    fixture.game.touchBegan(at, 3);
                    fixture.game.touchMoved(anywhere(), 3);
                    fixture.game.touchCancelled(at, 3);
                    break;
            }
        }
        // Stray touches may have opened the in-game menu or the tips (or left the table through
        // the menu's restart or abandon): close them as a player would.
        table = fixture.screen<Table>();
        if (table && table->isPaused && random() % 8 == 0) engine::Director::shared().dispatchBackKey();
        table = fixture.screen<Table>();
        if (table && random() % 3 == 0)
            if (const Gesture move = seat.nextMove(table)) move.playNow();
        fixture.game.step(1, 1.0f / 30.0f);
    }
    ASSERT_LT(frames, kMostFrames) << "stuck after " << stray << " stray touches";
    EXPECT_GT(stray, 0);  // a stray tap may reach the in-game menu's abandon early: the menu is an end too
}

INSTANTIATE_TEST_SUITE_P(Seeds, StrayTouches, ::testing::Range(1u, 7u));

using testsupport::GameScreenTest;

TEST_F(GameScreenTest, PauseFreezesTheComputersAndResumeContinuesWhereItStopped) {
    finishTheDeal();
    table->gameInfo->currentPlayerSeq = static_cast<PlayerSequence>(1);  // a computer to move
    table->getController()->onAllCardDistributionComplete();
    fixture.tapButton(Table::kPauseButtonTag);
    EXPECT_TRUE(table->isPaused);
    EXPECT_TRUE(fixture.log.contains("In Game Options button clicked"));
    const float thought = table->getController()->getThinkingTime();
    fixture.game.stepSeconds(3.0f);
    EXPECT_EQ(table->getController()->getThinkingTime(), thought);
    EXPECT_FALSE(fixture.button(Table::kPauseButtonTag)->isRegisteredForTouches());
    EXPECT_FALSE(fixture.button(Table::kQuestionButtonTag)->isRegisteredForTouches());

    // The menu's resume: the table runs again and its buttons take touches.
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
    EXPECT_FALSE(table->isPaused);
    EXPECT_TRUE(fixture.button(Table::kPauseButtonTag)->isRegisteredForTouches());
    fixture.game.stepSeconds(0.2f);
    EXPECT_GT(table->getController()->getThinkingTime(), thought);
}

// Under the in-game menu the pile offered to the human takes no finger (nor the keyboard's
// focus, which goes where a finger could press); resumed, it takes one again.
TEST_F(GameScreenTest, ThePileOfferedToTheHumanRestsUnderTheMenu) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    match->currentPlayerSeq = match->localPlayerSeq;
    QVCCardInfo* top = match->cardManager->getTopDiscardedCard();
    ASSERT_NE(top, nullptr);
    top->value = kCardValue1;
    const CardColor other = top->color == kCardColorRed ? kCardColorBlue : kCardColorRed;
    const QVCPlayerInfo* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq);
    for (engine::Ref* item : *match->cardManager->getAllCardInfoForPlayer(me->playerId.get())) {
        auto* card = static_cast<QVCCardInfo*>(item);
        card->value = kCardValue7;
        card->color = other;
    }
    table->highlightValidCards();
    auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(pile->isEnabled());

    fixture.tapButton(Table::kPauseButtonTag);
    ASSERT_TRUE(table->isPaused);
    EXPECT_FALSE(pile->isRegisteredForTouches());
    fixture.game.tap(pile->worldCentre());
    EXPECT_FALSE(table->isDrawingCards);

    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());  // the menu's resume
    EXPECT_TRUE(pile->isRegisteredForTouches());
    fixture.game.tap(pile->worldCentre());
    EXPECT_TRUE(table->isDrawingCards);
}

TEST_F(GameScreenTest, TipsOpenOnceAndTheirBackGivesTheTableBack) {
    finishTheDeal();
    fixture.tapButton(Table::kQuestionButtonTag);
    ASSERT_NE(table->getChildByTag(Table::kTipsTag), nullptr);
    EXPECT_TRUE(table->isPaused);
    // The question button is out of touch dispatch: a second tap cannot open a second page.
    EXPECT_FALSE(fixture.button(Table::kQuestionButtonTag)->isRegisteredForTouches());
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());  // the tips' back
    fixture.game.step();
    EXPECT_EQ(table->getChildByTag(Table::kTipsTag), nullptr);
    EXPECT_FALSE(table->isPaused);
    EXPECT_TRUE(fixture.button(Table::kQuestionButtonTag)->isRegisteredForTouches());
}

TEST_F(GameScreenTest, OneTapOnTheQuestionButtonTurnsTheStoredTipOnePage) {
    finishTheDeal();
    const std::int32_t before = engine::SettingsStore::shared().getIntegerForKey("TipType");
    fixture.tapButton(Table::kQuestionButtonTag);
    const auto* tips = dynamic_cast<const QVUITipSprite*>(table->getChildByTag(Table::kTipsTag));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("TipType"), before + 1);
    EXPECT_EQ(tips->shownTip(), before + 1);
}

TEST_F(GameScreenTest, PassPressedOnceRemovesTheButtonAndPassesOnce) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    match->currentPlayerSeq = match->localPlayerSeq;
    const QVCPlayerInfo* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq);
    // Nothing in the hand, the drawn card included, matches the top card.
    QVCCardInfo* top = match->cardManager->getTopDiscardedCard();
    ASSERT_NE(top, nullptr);
    top->value = kCardValue1;
    const CardColor other = top->color == kCardColorRed ? kCardColorBlue : kCardColorRed;
    engine::Array* drawn = match->cardManager->getNumberOfCardsForPlayer(1, me->playerId.get());
    for (engine::Ref* item : *match->cardManager->getAllCardInfoForPlayer(me->playerId.get())) {
        auto* card = static_cast<QVCCardInfo*>(item);
        card->value = kCardValue7;
        card->color = other;
    }
    ASSERT_TRUE(QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(me->playerId.get(), match)->empty());
    table->hasDrawnFromPile = true;  // the human touched the pile in draw-and-play mode
    table->animateDrawCards(drawn, me->playerId.get());
    QVUIGameButton* pass = fixture.button(Table::kPassButtonTag);
    ASSERT_NE(pass, nullptr);
    const engine::Vec2 at = pass->worldCentre();
    fixture.game.tap(at);
    EXPECT_EQ(fixture.button(Table::kPassButtonTag), nullptr);
    fixture.game.tap(at);
    EXPECT_EQ(fixture.log.countOf("Pass Button click"), 1u);
}

TEST_F(GameScreenTest, RestartWithCardDataThatCanNoLongerMakeAMatchKeepsTheTableGoingAndSaysWhy) {
    finishTheDeal();
    table->gameInfo->currentPlayerSeq = static_cast<PlayerSequence>(1);  // a computer to move
    table->getController()->onAllCardDistributionComplete();
    fixture.useCardData("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");  // changed on disk meanwhile
    fixture.tapButton(Table::kPauseButtonTag);
    auto* menu = dynamic_cast<QVUILSinglePlayerInGameMenu*>(table->getChildren().back().get());
    ASSERT_NE(menu, nullptr);
    fixture.game.tap(menu->getChildByTag(QVUILSinglePlayerInGameMenu::kRestartTag)->worldCentre());
    fixture.game.step();
    const float thought = table->getController()->getThinkingTime();

    EXPECT_EQ(fixture.screen<Table>(), table);
    EXPECT_NE(dynamic_cast<QVUILSinglePlayerInGameMenu*>(table->getChildren().back().get()), menu) << "the menu stayed";
    EXPECT_NE(table->getChildByTag(kMatchRefusalTag), nullptr);
    const auto& lines = fixture.log.messages();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("no match can start: card data");
    }));
    EXPECT_FALSE(table->isPaused);
    EXPECT_TRUE(fixture.button(Table::kPauseButtonTag)->isRegisteredForTouches());
    EXPECT_TRUE(fixture.button(Table::kQuestionButtonTag)->isRegisteredForTouches());
    fixture.game.stepSeconds(0.2f);
    EXPECT_GT(table->getController()->getThinkingTime(), thought) << "the computers stayed frozen";
}

TEST_F(GameScreenTest, AbandonFromTheInGameMenuReturnsToTheMenu) {
    finishTheDeal();
    fixture.tapButton(Table::kPauseButtonTag);
    auto* menu = dynamic_cast<QVUILSinglePlayerInGameMenu*>(table->getChildren().back().get());
    ASSERT_NE(menu, nullptr);
    fixture.game.tap(menu->getChildByTag(QVUILSinglePlayerInGameMenu::kAbandonTag)->worldCentre());
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

}  // namespace
