// What the table tells the player on the game screen, under the real controller and the real touch
// dispatcher: the hand lies flat when the human's turn starts, a card that cannot be played shakes
// and goes back, a newcomer's first turn says how to play, and a round's board says who won it.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/QVCSettingManager.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUIGameScore.h"
#include "tests/support/GameScreenTest.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;

class TableFeedbackTest : public testsupport::GameScreenTest {
protected:
    void SetUp() override {
        engine::random::seed(seed);
        GameScreenTest::SetUp();
    }
    unsigned seed = 7;
    QVCString* me() const { return table->gameInfo->getPlayerInfoForSeqNo(table->gameInfo->localPlayerSeq)->playerId; }
    const engine::Array* hand() const { return table->cardSpritesDisplayedForPlayer(me()); }
    // Frames until the human can move; false when that never comes.
    bool stepUntilTheHumanMoves() {
        for (int i = 0; i < 60 * 60; ++i, fixture.game.step())
            if (table->isHumanToMove()) return true;
        return false;
    }
    // Frames, the human playing what they can, until a computer is to move with nothing in flight.
    bool stepUntilAComputerMoves() {
        for (int i = 0; i < 60 * 60; ++i, fixture.game.step()) {
            if (!table->isHumansTurn() && !table->isCardAnimating && !table->dealQueue) return true;
            playWhenAsked();
        }
        return false;
    }
    void playAnything();
    // The human's part for one frame: a colour when asked for one, else a play when it is their move.
    void playWhenAsked() {
        if (engine::Node* chooser = table->getChildByTag(Table::kColourChooserTag))
            return fixture.game.tap(chooser->getChildByTag(QVCChangeColorOption::kBlueTag)->worldCentre());
        if (table->isHumanToMove()) playAnything();
    }
    void dragOntoTheArrow(QVUICardLayer* card) {
        const engine::Vec2 to = table->getChildByTag(Table::kDirectionTag)->worldCentre();
        fixture.game.touchBegan(card->reachablePoint());
        fixture.game.touchMoved(to);
        fixture.game.touchEnded(to);
    }
    // A card of the hand made one that no rule lets onto the pile now.
    QVUICardLayer* unplayableCard(QVUICardLayer* card = nullptr) {
        const QVCCardInfo* top = table->gameInfo->cardManager->getTopDiscardedCard();
        if (!card) card = hand()->objectAtIndexAs<QVUICardLayer>(0);
        card->cardInfo->color = top->color == kCardColorRed ? kCardColorBlue : kCardColorRed;
        card->cardInfo->value = top->value == kCardValue3 ? kCardValue4 : kCardValue3;
        table->highlightValidCards();
        return card;
    }
    // Every card of the hand upright on one line and still, as the spread at a turn's start lays it.
    void expectFlat() {
        const engine::Array* cards = hand();
        ASSERT_FALSE(cards->empty());
        const float y = cards->objectAtIndexAs<QVUICardLayer>(0)->getPositionY();
        for (engine::Ref* item : *cards) {
            auto* card = static_cast<QVUICardLayer*>(item);
            EXPECT_EQ(card->getRotation(), 0.0f);
            EXPECT_FLOAT_EQ(card->getPositionY(), y);
            EXPECT_EQ(card->numberOfRunningActions(), 0u);
        }
    }
    const engine::Label* seatMessage() const {
        const engine::Node* message = table ? table->getChildByTag(Table::kMessageTag) : nullptr;
        return dynamic_cast<const engine::Label*>(message);
    }
    bool showsTheHint() const {
        const engine::Label* message = seatMessage();
        return message && message->getString() == "PlayHint";
    }
};

void TableFeedbackTest::playAnything() {
    const engine::Array* valid = QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(me(), table->gameInfo);
    for (engine::Ref* item : *hand()) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (valid->containsObject(card->cardInfo)) return dragOntoTheArrow(card);
    }
    if (engine::Node* pass = table->getChildByTag(Table::kPassButtonTag)) return fixture.game.tap(pass->worldCentre());
    fixture.game.tap(table->getChildByTag(Table::kDrawPileTag)->worldCentre());
}

TEST_F(TableFeedbackTest, AHandTouchedDuringAComputersTurnLiesFlatWhenTheHumansTurnStarts) {
    finishTheDeal();
    ASSERT_TRUE(stepUntilAComputerMoves());
    auto* touched = hand()->objectAtIndexAs<QVUICardLayer>(2);
    fixture.game.tap(touched->reachablePoint());
    EXPECT_GT(touched->getPositionY(), hand()->objectAtIndexAs<QVUICardLayer>(0)->getPositionY()) << "it rose";
    ASSERT_TRUE(stepUntilTheHumanMoves());
    expectFlat();
}

class DrawAndPlayFeedbackTest : public TableFeedbackTest {
protected:
    void SetUp() override {
        QVCSettingManager::getInstance()->setDrawMode(kGameDrawModeDrawAndPlay);
        TableFeedbackTest::SetUp();
    }
};

TEST_F(DrawAndPlayFeedbackTest, TheHandLiesFlatAgainWhenTheHumansDrawLandsAndTheTurnIsStillTheirs) {
    finishTheDeal();
    ASSERT_TRUE(stepUntilTheHumanMoves() || (stepUntilAComputerMoves() && stepUntilTheHumanMoves()));
    const std::size_t held = hand()->count();
    engine::RefPtr<engine::Array> cards(hand()->copy());
    for (engine::Ref* card : *cards) unplayableCard(static_cast<QVUICardLayer*>(card));  // only the pile is left
    fixture.game.tap(table->getChildByTag(Table::kDrawPileTag)->worldCentre());
    ASSERT_TRUE(table->isDrawingCards);
    fixture.game.stepSeconds(Table::kDealFlightSeconds + 0.1f);
    ASSERT_EQ(hand()->count(), held + 1);
    ASSERT_TRUE(table->isHumansTurn());
    expectFlat();
}

// A forced draw can land in the human's turn after the pile was offered for a hand with nothing
// to play; once a card can be played the pile is no longer offered, or a draw taken under a
// wild's colour choice would leave the table and the match apart.
TEST_F(DrawAndPlayFeedbackTest, ThePileIsTakenBackOnceACardCanBePlayed) {
    finishTheDeal();
    ASSERT_TRUE(stepUntilTheHumanMoves() || (stepUntilAComputerMoves() && stepUntilTheHumanMoves()));
    engine::RefPtr<engine::Array> cards(hand()->copy());
    for (engine::Ref* card : *cards) unplayableCard(static_cast<QVUICardLayer*>(card));
    auto* wild = cards->objectAtIndexAs<QVUICardLayer>(0);
    wild->cardInfo->value = kCardValueWild;
    wild->cardInfo->color = kCardColorBlack;
    table->highlightValidCards();  // as the forced draw's landing does
    const std::size_t held = hand()->count();
    fixture.game.tap(table->getChildByTag(Table::kDrawPileTag)->worldCentre());
    EXPECT_FALSE(table->isDrawingCards);
    fixture.game.stepSeconds(Table::kDealFlightSeconds + 0.1f);
    EXPECT_EQ(hand()->count(), held);
}

TEST_F(TableFeedbackTest, ACardThatCannotBePlayedShakesAndGoesBackIntoTheFlatHand) {
    finishTheDeal();
    ASSERT_TRUE(stepUntilTheHumanMoves() || (stepUntilAComputerMoves() && stepUntilTheHumanMoves()));
    QVUICardLayer* card = unplayableCard();
    const float flatY = hand()->objectAtIndexAs<QVUICardLayer>(1)->getPositionY();
    const engine::Vec2 arrow = table->getChildByTag(Table::kDirectionTag)->getPosition();
    dragOntoTheArrow(card);
    EXPECT_NE(card->getPosition(), arrow) << "it does not follow the finger";
    EXPECT_GT(card->getPositionY(), flatY) << "it rose to be seen";
    const float restX = card->getPositionX();
    fixture.game.stepSeconds(QVUICardLayer::kShakeSeconds / 6.0f);
    EXPECT_NE(card->getPositionX(), restX) << "it shakes";
    fixture.game.stepSeconds(QVUICardLayer::kShakeSeconds);
    EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationInPlay);
    EXPECT_FLOAT_EQ(card->getPositionY(), flatY);
    expectFlat();
    EXPECT_TRUE(table->isHumanToMove()) << "the turn is still the human's";
}

TEST_F(TableFeedbackTest, TheFirstTurnOfTheFirstMatchSaysHowToPlayOnceAndNeverAgain) {
    EXPECT_TRUE(QVCSettingManager::getInstance()->isPlayHintDue());
    finishTheDeal();
    ASSERT_TRUE(stepUntilTheHumanMoves());
    EXPECT_TRUE(!showsTheHint()) << "a player who knows plays first";
    fixture.game.stepSeconds(Table::kPlayHintDelaySeconds);
    const engine::Label* message = seatMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "PlayHint");  // no host: the key stands for its text
    // Beside the human's badge, over neither the badge nor a card of the hand.
    const auto* badge = dynamic_cast<const QVUIObject*>(table->getChildByTag(Table::kBadgeTagBase + table->gameInfo->localPlayerSeq));
    ASSERT_NE(badge, nullptr);
    const engine::Rect box = message->boundingBox();
    EXPECT_LT(box.maxX(), badge->adjustedBoundingBox().minX());
    EXPECT_GT(box.maxY(), badge->adjustedBoundingBox().minY());
    EXPECT_LT(box.minY(), badge->adjustedBoundingBox().maxY());
    for (engine::Ref* item : *hand()) EXPECT_FALSE(box.intersectsRect(static_cast<QVUICardLayer*>(item)->boundingBox()));
    table->removeChildByTag(Table::kMessageTag, true);
    // Play on through the human's next turns: the line never comes back.
    int humansTurns = 0;
    bool wasHumans = true;
    for (int i = 0; i < 60 * 120 && humansTurns < 3; ++i, fixture.game.step()) {
        if (table->getChildByTag(Table::kScoreBoardTag)) break;
        ASSERT_TRUE(!showsTheHint()) << "frame " << i;
        if (table->isHumansTurn() && !wasHumans) ++humansTurns;
        wasHumans = table->isHumansTurn();
        playWhenAsked();
    }
    EXPECT_GT(humansTurns, 0);
    EXPECT_FALSE(QVCSettingManager::getInstance()->isPlayHintDue());

    // A new match on the same store: its first turn says nothing.
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    fixture.game.stepSeconds(0.6f);
    table = fixture.screen<Table>();
    ASSERT_NE(table, nullptr);
    finishTheDeal();
    ASSERT_TRUE(stepUntilTheHumanMoves());
    EXPECT_TRUE(!showsTheHint());
}

TEST_F(TableFeedbackTest, AFirstTurnWhoseCardIsTakenUpBeforeTheHintIsDueGoesWithoutIt) {
    finishTheDeal();
    ASSERT_TRUE(stepUntilTheHumanMoves());
    const engine::Array* valid = QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(me(), table->gameInfo);
    for (engine::Ref* item : *hand()) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (!valid->containsObject(card->cardInfo)) continue;
        const engine::Vec2 at = card->reachablePoint();
        fixture.game.touchBegan(at);
        fixture.game.touchMoved({at.x + 20, at.y + 20});
        fixture.game.touchEnded({at.x + 20, at.y + 20});  // not on the arrow: back into the hand
        break;
    }
    fixture.game.stepSeconds(Table::kPlayHintDelaySeconds + Table::kPlayHintSeconds);
    ASSERT_TRUE(table->isHumansTurn()) << "the seeded deal must give the human a playable card";
    EXPECT_TRUE(!showsTheHint());
    EXPECT_FALSE(QVCSettingManager::getInstance()->isPlayHintDue()) << "its one chance has passed";
}

TEST(FillRoundResult, NamesTheWinnerAndThePointsAndReadsNothingElse) {
    struct Case {
        const char *text, *name;
        int points;
        const char* shown;
    };
    for (const Case& c : {Case{"{name} wins the round: +{points}", "Juniper", 37, "Juniper wins the round: +37"},
                          Case{"{name} gewinnt die Runde: +{points}", "Juniper", 37, "Juniper gewinnt die Runde: +37"},
                          Case{"{name} wins the round", "Juniper", 0, "Juniper wins the round"},
                          Case{"{name} gewinnt die Runde", "Jü", 0, "Jü gewinnt die Runde"},
                          Case{"{name}: +{points} %d %s", "{points}", 5, "{points}: +5 %d %s"}}) {
        EXPECT_EQ(fillRoundResult(c.text, c.name, c.points), c.shown) << c.text;
    }
}

// The round is booked by the controller as a played-out card books it; the board then opens as at
// every round's end.
class RoundBoardTest : public TableFeedbackTest, public ::testing::WithParamInterface<GameWinConditionType> {
protected:
    void SetUp() override {
        QVCSettingManager* settings = QVCSettingManager::getInstance();
        settings->setWinCondition(GetParam());
        // A target no single round reaches.
        settings->setTypeDetails(GetParam() == kGameWinConditionScore ? kGameScore1000 : kGameRounds10);
        TableFeedbackTest::SetUp();
    }
};

TEST_P(RoundBoardTest, TheRoundsBoardSaysWhoWonTheRoundAndWhatItBrought) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    ASSERT_EQ(match->winCondition, GetParam());
    QVCPlayerInfo* winner = match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(1));
    const int before = winner->score;
    auto* last = table->cardSpritesDisplayedForPlayer(winner->playerId)->objectAtIndexAs<QVUICardLayer>(0);
    match->gameState = table->getController()->getGameStateForRoundOverForCard(last->cardInfo);
    ASSERT_EQ(match->gameState, kGameStateRoundEnded);
    table->onGameStateChanged(kGameStateRoundEnded);

    auto* board = dynamic_cast<QVUIGameScore*>(table->getChildByTag(Table::kScoreBoardTag));
    ASSERT_NE(board, nullptr);
    const bool byScore = GetParam() == kGameWinConditionScore;
    if (byScore) {
        ASSERT_TRUE(board->roundPoints().has_value());
        EXPECT_EQ(*board->roundPoints(), winner->score - before);
        EXPECT_GT(*board->roundPoints(), 0);
    } else {
        EXPECT_FALSE(board->roundPoints().has_value());
    }
    EXPECT_EQ(board->getRoundResultText(), byScore ? "RoundWinnerPoints" : "RoundWinnerRounds");
    // The line stands between the heading and the first tally, clear of both.
    const float H = board->getContentSize().height;
    const engine::Label* line = nullptr;
    for (const auto& child : board->getChildren())
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get());
            label && label->getString() == board->getRoundResultText())
            line = label;
    ASSERT_NE(line, nullptr);
    const engine::Rect box = line->boundingBox();
    EXPECT_LT(box.maxY(), 0.83f * H - 0.035f * H);
    EXPECT_GT(box.minY(), 0.69f * H + 0.025f * H);
}

INSTANTIATE_TEST_SUITE_P(WinConditions, RoundBoardTest,
                         ::testing::Values(kGameWinConditionScore, kGameWinConditionRounds));

}  // namespace
