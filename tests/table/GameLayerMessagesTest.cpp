// The table's seat messages and twister badge, shown as the controller reports them on the game
// screen.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "tests/support/GameScreenTest.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;

// Both tests use the table, the fixture and finishTheDeal() inherited from the game screen fixture
// and call the table's report methods directly. They count children by tag as well as looking one
// up, since a lookup alone would not reveal a second node with the same tag.
class MessagesTest : public testsupport::GameScreenTest {};

TEST_F(MessagesTest, ASecondMessageReplacesTheFirstAtOnce) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    QVCString* someone = match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(1))->playerId.get();
    table->showInGameMessage(kInfoMessageSkip, someone);
    fixture.game.stepSeconds(1.0f);
    // No frame is stepped between this call and the count, so the first label has to go within the
    // call itself.
    table->showInGameMessage(kInfoMessageDraw2, someone);
    int labels = 0;
    for (const auto& child : table->getChildren()) labels += child->getTag() == Table::kMessageTag ? 1 : 0;
    EXPECT_EQ(labels, 1);
    const auto* label = dynamic_cast<const engine::Label*>(table->getChildByTag(Table::kMessageTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Draw2");
    // The value 9 is cast in to reach a type without a text: the label must still exist and be
    // blank, so that "Draw2" does not linger.
    table->showInGameMessage(static_cast<InfoMessageType>(9), someone);
    const auto* empty = dynamic_cast<const engine::Label*>(table->getChildByTag(Table::kMessageTag));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "");
}

TEST_F(MessagesTest, ASecondTwisterPlayMovesTheOneBadge) {
    finishTheDeal();
    QVCGameInfo* match = table->gameInfo;
    QVCString* first = match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(0))->playerId.get();
    QVCString* second = match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(1))->playerId.get();
    table->onUserUnderTwisterProtection(first);
    // The position is copied by value, because the second call may move this very node.
    const engine::Vec2 before = table->getChildByTag(Table::kTwisterProtectionTag)->getPosition();
    table->onUserUnderTwisterProtection(second);
    int badges = 0;
    for (const auto& child : table->getChildren()) badges += child->getTag() == Table::kTwisterProtectionTag ? 1 : 0;
    EXPECT_EQ(badges, 1);
    EXPECT_NE(table->getChildByTag(Table::kTwisterProtectionTag)->getPosition(), before);
}

}  // namespace
