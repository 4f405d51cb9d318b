// Playing a card by tapping it, on the game screen under the real controller and the real touch
// dispatcher: a tap plays as a drop on the indicator does when a tap plays, a double tap needs both
// taps on the same card soon enough, and with the usual dragging a tap plays nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "tests/support/GameScreenTest.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;

class PlayGestureTest : public testsupport::GameScreenTest {
protected:
    void SetUp() override {
        QVCSettingManager::writeOption(kPlayGestureOption, gesture);
        engine::random::seed(7);
        GameScreenTest::SetUp();
        finishTheDeal();
        ASSERT_TRUE(stepUntilTheHumanMoves());
    }
    bool stepUntilTheHumanMoves() {
        for (int i = 0; i < 60 * 60; ++i, fixture.game.step())
            if (table->isHumanToMove()) return true;
        return false;
    }
    QVCString* me() const { return table->localPlayerId(); }
    QVCCardInfo* top() const { return table->gameInfo->cardManager->getTopDiscardedCard(); }
    // The colour the top card asks for (a wild's uncoloured black as red, as the rules read it).
    CardColor topColour() const { return top() && top()->color != kCardColorBlack ? top()->color : kCardColorRed; }
    bool playable(const QVUICardLayer* card) const {
        return QVCGameLogic::getInstance()
            ->getValidCardsThatCanBePlayed(me(), table->gameInfo)
            ->containsObject(card->cardInfo);
    }
    // A card of the hand made to follow the top card by its colour or not at all, a number either way.
    QVUICardLayer* handCard(std::size_t at, bool legal) {
        auto* card = table->cardSpritesDisplayedForPlayer(me())->objectAtIndexAs<QVUICardLayer>(at);
        const CardColor colour = topColour();
        card->cardInfo->color = legal ? colour : (colour == kCardColorRed ? kCardColorBlue : kCardColorRed);
        card->cardInfo->value = top() && top()->value == kCardValue3 ? kCardValue4 : kCardValue3;
        table->highlightValidCards();
        EXPECT_EQ(playable(card), legal);
        return card;
    }
    void tap(const QVUICardLayer* card) { fixture.game.tap(card->reachablePoint()); }
    bool onThePile(const QVUICardLayer* card) const { return top() == card->cardInfo; }
    // The line the first turn shows when no card is taken up: its key, as there is no host.
    std::string firstTurnsHint() {
        fixture.game.stepSeconds(Table::kPlayHintDelaySeconds);
        const auto* message = dynamic_cast<const engine::Label*>(table->getChildByTag(Table::kMessageTag));
        return message ? message->getString() : "";
    }

    ComfortPlayGesture gesture = kComfortPlayByTap;
};

TEST_F(PlayGestureTest, ATapPlaysALegalCardAsADropWouldAndATapOnTheComputersTurnDoesNothing) {
    QVUICardLayer* card = handCard(0, true);
    const std::size_t held = table->cardLayerDisplayedForPlayer(me())->count();
    tap(card);
    EXPECT_TRUE(onThePile(card));
    EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationDiscarded);
    EXPECT_EQ(table->cardLayerDisplayedForPlayer(me())->count(), held - 1);
    EXPECT_FALSE(table->isHumansTurn()) << "the turn went on";

    QVUICardLayer* other = table->cardSpritesDisplayedForPlayer(me())->objectAtIndexAs<QVUICardLayer>(0);
    other->cardInfo->color = topColour();  // one the rules would take, were it the human's turn
    tap(other);
    EXPECT_FALSE(onThePile(other));
    EXPECT_EQ(other->cardInfo->location, QVCCardInfo::kLocationInPlay);
}

TEST_F(PlayGestureTest, ATapOnACardThatCannotBePlayedShakesItAndPlaysNothing) {
    QVUICardLayer* card = handCard(1, false);
    const QVCCardInfo* before = top();
    tap(card);
    EXPECT_NE(card->getActionByTag(QVUICardLayer::kShakeActionTag), nullptr) << "it shakes";
    EXPECT_EQ(top(), before);
    EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationInPlay);
    fixture.game.stepSeconds(QVUICardLayer::kShakeSeconds + 0.1f);
    EXPECT_TRUE(table->isHumanToMove()) << "the turn is still the human's";
}

TEST_F(PlayGestureTest, ATapOnAWildCardAsksForItsColour) {
    QVUICardLayer* wild = handCard(0, true);
    wild->cardInfo->value = kCardValueWild;
    wild->cardInfo->color = kCardColorBlack;
    tap(wild);
    EXPECT_NE(table->getChildByTag(Table::kColourChooserTag), nullptr);
}

TEST_F(PlayGestureTest, ADragStillPlaysAndOneTakenBackToItsStartIsNoTap) {
    QVUICardLayer* card = handCard(0, true);
    const engine::Vec2 arrow = table->getChildByTag(Table::kDirectionTag)->worldCentre();
    const engine::Vec2 from = card->reachablePoint();
    fixture.game.touchBegan(from);
    fixture.game.touchMoved(arrow);
    fixture.game.touchMoved(from);
    fixture.game.touchEnded(from);
    EXPECT_FALSE(onThePile(card)) << "taken back, not tapped";
    EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationInPlay);

    fixture.game.touchBegan(card->reachablePoint());
    fixture.game.touchMoved(arrow);
    fixture.game.touchEnded(arrow);
    EXPECT_TRUE(onThePile(card));
}

// A newcomer's first turn says how to play: here, by a tap as well as by a drag.
TEST_F(PlayGestureTest, TheFirstTurnsHintTellsOfTheTap) { EXPECT_EQ(firstTurnsHint(), "PlayHintTap"); }

class DoubleTapTest : public PlayGestureTest {
protected:
    void SetUp() override {
        gesture = kComfortPlayByDoubleTap;
        PlayGestureTest::SetUp();
    }
};

TEST_F(DoubleTapTest, OneTapRaisesTheCardAndASecondSoonAfterPlaysIt) {
    QVUICardLayer* card = handCard(0, true);
    QVUICardLayer* neighbour = handCard(1, true);
    const engine::Vec2 at = card->reachablePoint();
    fixture.game.tap(at);
    EXPECT_FALSE(onThePile(card));
    EXPECT_GT(card->getPositionY(), neighbour->getPositionY()) << "risen as the choice";
    fixture.game.stepSeconds(QVUICardLayer::kDoubleTapSeconds / 2.0f);
    fixture.game.tap(at);
    EXPECT_TRUE(onThePile(card));
}

TEST_F(DoubleTapTest, TheFirstTurnsHintTellsOfTheDoubleTap) { EXPECT_EQ(firstTurnsHint(), "PlayHintDoubleTap"); }

TEST_F(DoubleTapTest, TapsTooFarApartOrOnAnotherCardBetweenPlayNothing) {
    QVUICardLayer* card = handCard(0, true);
    QVUICardLayer* other = handCard(1, true);
    const engine::Vec2 at = card->reachablePoint();
    fixture.game.tap(at);
    fixture.game.stepSeconds(QVUICardLayer::kDoubleTapSeconds + 0.1f);
    fixture.game.tap(at);
    EXPECT_FALSE(onThePile(card)) << "too late: a first tap again";
    tap(other);
    fixture.game.tap(at);
    EXPECT_FALSE(onThePile(card)) << "another card was tapped between";
    EXPECT_FALSE(onThePile(other));
    fixture.game.tap(at);
    EXPECT_TRUE(onThePile(card));
}

class DragToPlayTest : public PlayGestureTest {
protected:
    void SetUp() override {
        gesture = kComfortPlayByDrag;
        PlayGestureTest::SetUp();
    }
};

TEST_F(DragToPlayTest, TheFirstTurnsHintTellsOfTheDragAlone) { EXPECT_EQ(firstTurnsHint(), "PlayHint"); }

TEST_F(DragToPlayTest, TapsPlayNothing) {
    QVUICardLayer* card = handCard(0, true);
    const engine::Vec2 at = card->reachablePoint();
    fixture.game.tap(at);
    fixture.game.tap(at);
    EXPECT_FALSE(onThePile(card));
    EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationInPlay);
    EXPECT_TRUE(table->isHumanToMove());
}

}  // namespace
