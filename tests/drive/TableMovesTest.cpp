// The moves open at the real game table: the human's playable cards only while the human is to
// move, and the pass button and the pile only while they take a touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drive/TableMoves.h"
#include "engine/core/Random.h"
#include "rules/QVCGameLogic.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;

// The human's cards that the rules let them play and that a finger can take, in the hand's order.
std::vector<QVUICardLayer*> playableByTheRules(Table* table) {
    const std::vector<QVCCardInfo*>& valid =
        QVCGameLogic::getInstance()->validCardsThatCanBePlayed(table->localPlayerId(), table->gameInfo);
    std::vector<QVUICardLayer*> cards;
    for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(table->localPlayerId())) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (card->isRegisteredForTouches() && std::find(valid.begin(), valid.end(), card->cardInfo) != valid.end())
            cards.push_back(card);
    }
    return cards;
}

TEST(TableMovesTest, TheHumansCardsOnlyWhileTheyAreToMove) {
    testsupport::ScreenFixture fixture{{1024, 768}};
    QVCSettingManager::getInstance()->setSound(false);
    engine::random::seed(3);
    fixture.launch();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    fixture.game.stepSeconds(0.6f);
    auto* table = fixture.screen<Table>();
    ASSERT_NE(table, nullptr);

    // While the cards are dealt, nothing of the human's can be played.
    EXPECT_TRUE(movesOn(table).playable.empty());
    for (int frame = 0; frame < 60 * 60 && !(table->isHumanToMove() && !playableByTheRules(table).empty()); ++frame) {
        if (!table->isHumansTurn()) {
            EXPECT_TRUE(movesOn(table).playable.empty()) << "a card offered on another player's turn";
        }
        fixture.game.step();
    }
    ASSERT_TRUE(table->isHumanToMove()) << "the human never had a card to play";
    TableMoves moves = movesOn(table);
    EXPECT_EQ(moves.playable, playableByTheRules(table));
    EXPECT_EQ(moves.board, nullptr);
    EXPECT_EQ(moves.chooser, nullptr);
    const auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(moves.pile != nullptr, pile->isEnabled());

    fixture.tapButton(Table::kPauseButtonTag);
    moves = movesOn(table);
    EXPECT_TRUE(moves.playable.empty()) << "a card offered on the paused table";
    EXPECT_EQ(moves.pass, nullptr);
}

}  // namespace
