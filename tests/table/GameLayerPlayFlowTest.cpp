// The table's play flow under the real controller, on the game screen: the deal, draws, the colour
// choice, the direction indicator, and a match whose draws run dry.
#include <gtest/gtest.h>

#include <string>

#include "engine/Sprite.h"
#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardPile.h"
#include "table/QVUICardLayer.h"
#include "table/QVUIGameDirectn.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

class PlayFlowTest : public testsupport::GameScreenTest {};

TEST_F(PlayFlowTest, NoHumanCardCanBeDraggedBeforeTheDealIsOver) {
    EXPECT_TRUE(table->isCardAnimating);
    EXPECT_EQ(table->getChildByTag(Table::kDirectionTag), nullptr);  // no drop target either
    fixture.game.stepSeconds(1.0f);
    QVCGameInfo* match = table->gameInfo;
    const QVCPlayerInfo* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq);
    for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(me->playerId.get()))
        EXPECT_FALSE(table->isCardPlayable(static_cast<QVUICardLayer*>(item)));
}

// The first card of the human's hand as the table shows it.
QVUICardLayer* firstHandCard(Table* table) {
    QVCGameInfo* match = table->gameInfo;
    const QVCPlayerInfo* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq);
    const engine::Array* hand = table->cardLayerDisplayedForPlayer(me->playerId.get());
    return hand && !hand->empty() ? static_cast<QVUICardLayer*>(hand->objectAtIndex(0)) : nullptr;
}

void dragOntoTheIndicator(ScreenFixture& fixture, Table* table, QVUICardLayer* card) {
    const engine::Vec2 from = card->reachablePoint();
    const engine::Vec2 to = table->getChildByTag(Table::kDirectionTag)->worldCentre();
    fixture.game.touchBegan(from);
    fixture.game.touchMoved(to);
    fixture.game.touchEnded(to);
}

TEST_F(PlayFlowTest, TheColourChooserKeepsEveryOtherCardFromBeingPlayed) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    match->currentPlayerSeq = match->localPlayerSeq;
    // A wild card in the human's hand, whatever the deal gave: a wild goes on any card.
    QVUICardLayer* wild = firstHandCard(table);
    ASSERT_NE(wild, nullptr);
    wild->cardInfo->value = kCardValueWild;
    wild->cardInfo->color = kCardColorBlack;
    dragOntoTheIndicator(fixture, table, wild);
    ASSERT_NE(table->getChildByTag(Table::kColourChooserTag), nullptr);
    EXPECT_TRUE(table->isCardAnimating);
    for (engine::Ref* item : *table->handCardSprites()) EXPECT_FALSE(table->isCardPlayable(static_cast<QVUICardLayer*>(item)));
    fixture.game.stepSeconds(3.0f);
    EXPECT_TRUE(table->isCardAnimating) << "the chooser waits for the player";
    fixture.game.tap(table->getChildByTag(Table::kColourChooserTag)->getChildByTag(QVCChangeColorOption::kBlueTag)->worldCentre());
    EXPECT_EQ(table->getChildByTag(Table::kColourChooserTag), nullptr);
    EXPECT_EQ(wild->cardInfo->color, kCardColorBlue);
    EXPECT_EQ(match->cardManager->getTopDiscardedCard(), wild->cardInfo);
}

TEST_F(PlayFlowTest, TheStartCardLandingDuringADrawDoesNotEndTheDraw) {
    for (int i = 0; i < 60 * 60 && table->dealQueue; ++i) fixture.game.step();  // the last dealt card lands
    QVCGameInfo* match = table->gameInfo;
    const QVCPlayerInfo* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq);
    fixture.game.stepSeconds(0.8f);  // the start card is still on its 1.0 s way
    table->animateDrawCards(match->cardManager->getNumberOfCardsForPlayer(1, me->playerId.get()), me->playerId.get());
    fixture.game.stepSeconds(0.3f);  // the start card lands, the drawn one is still flying
    EXPECT_TRUE(table->isDrawingCards);
    fixture.game.stepSeconds(0.3f);
    EXPECT_FALSE(table->isDrawingCards);
    EXPECT_EQ(table->drawAnimationsInFlight, 0);
}

TEST_F(PlayFlowTest, ADrawOfNoCardsStillEndsTheDraw) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    const QVCPlayerInfo* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq);
    table->animateDrawCards(engine::Array::create(), me->playerId.get());  // the deck ran dry
    EXPECT_FALSE(table->isDrawingCards);
    EXPECT_FALSE(table->isCardAnimating);
}

TEST_F(PlayFlowTest, ADirectionChangeReversesTheIndicator) {
    finishTheDeal();
    auto* arrow = dynamic_cast<engine::Sprite*>(
        table->getChildByTag(Table::kDirectionTag)->getChildByTag(QVUIGameDirectn::kArrowTag));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isFlipX());
    table->gameInfo->gameDirection = 1;
    table->onGameDirectionChanged();
    EXPECT_TRUE(arrow->isFlipX());
    const float turned = arrow->getRotation();
    fixture.game.stepSeconds(1.0f);
    EXPECT_LT(arrow->getRotation(), turned);  // anticlockwise now
}

// 29 cards: a red 5, a blue 7 and 27 blue skips. A round that starts on the blue 7 can end; in one
// that starts on the red 5 only the red 5 can ever be played, so the draws empty the pile, and
// after that every draw deals nothing.
std::string deckThatRunsDry() {
    std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (int i = 0; i < 29; ++i) {
        const int value = i == 0 ? kCardValue5 : (i == 1 ? kCardValue7 : kCardValueSkip);
        const int colour = i == 0 ? kCardColorRed : kCardColorBlue;
        plist += "<key>Item" + std::to_string(i) + "</key><dict><key>index</key><integer>" + std::to_string(i) +
                 "</integer><key>cardvalue</key><integer>" + std::to_string(value) +
                 "</integer><key>cardcolor</key><integer>" + std::to_string(colour) + "</integer></dict>";
    }
    return plist + "</dict></plist>";
}

// The human's seat played by the rules a player has: a playable card onto the indicator, else the
// pass when offered, else the pile. A turn of the human that stays for two seconds is stuck: with
// nothing to play, no pile and no pass, only abandon is left.
TEST(PlayFlowDryDeck, AfterADrawThatDealsNothingThePassIsOfferedAndTheMatchGoesOn) {
    ScreenFixture fixture;
    engine::random::seed(23);
    fixture.useCardData(deckThatRunsDry());
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSound(false);
    settings->setSinglePlayerMode(kGameMode2Players);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    // More rounds than are won before one starts on the red 5, which never ends.
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds10);
    fixture.launch();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    fixture.game.stepSeconds(0.6f);
    auto* table = fixture.screen<Table>();
    ASSERT_NE(table, nullptr);
    auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    ASSERT_NE(pile, nullptr);

    constexpr int kMostFrames = 30 * 600;  // ten minutes of play at 30 frames a second
    constexpr int kStuckFrames = 60;       // two seconds
    int passesAfterADryDraw = 0, stillFrames = 0;
    bool drewFromADryPile = false;
    for (int frame = 0; frame < kMostFrames && passesAfterADryDraw < 3 && stillFrames < kStuckFrames; ++frame) {
        fixture.game.step(1, 1.0f / 30.0f);
        ++stillFrames;
        // A round that started on the blue 7 may end: its board goes with a tap.
        if (engine::Node* board = table->getChildByTag(Table::kScoreBoardTag)) {
            fixture.game.tap(board->worldCentre());
            stillFrames = 0;
            continue;
        }
        if (!table->isHumansTurn() || table->isCardAnimating || table->dealQueue) {
            stillFrames = 0;
            continue;
        }
        QVCGameInfo* match = table->gameInfo;
        QVCString* me = match->getPlayerInfoForSeqNo(match->localPlayerSeq)->playerId.get();
        const engine::Array* valid = QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(me, match);
        if (QVUIGameButton* pass = fixture.button(Table::kPassButtonTag)) {
            if (drewFromADryPile) ++passesAfterADryDraw;
            fixture.game.tap(pass->worldCentre());
        } else if (!valid->empty()) {
            for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(me)) {
                auto* card = static_cast<QVUICardLayer*>(item);
                if (valid->containsObject(card->cardInfo)) {
                    dragOntoTheIndicator(fixture, table, card);
                    break;
                }
            }
        } else if (pile->isEnabled()) {
            drewFromADryPile = match->cardManager->getIndexOfCardsInPile().empty();
            fixture.game.tap(pile->worldCentre());
        }
    }
    EXPECT_LT(stillFrames, kStuckFrames) << "the human's turn offers no card, no pile and no pass";
    EXPECT_EQ(passesAfterADryDraw, 3);
}

}  // namespace
