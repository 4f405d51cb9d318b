// The house rules' words at the table in the host's language of this binary (one binary in
// English, one in German), at the smallest and the largest family: the answers to an owed draw
// on one line inside their buttons, and each house rule's seat message inside the window and
// clear of the seat's badge and name, at every seat of a table of four; with larger text too.
#include <gtest/gtest.h>

#include "drive/FocusTargets.h"
#include "engine/Label.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "table/QVUIPlayerDetails.h"
#include "tests/screens/Present.h"
#include "tests/screens/WholeText.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

// These are text keys, not texts: the seat test hands each one to showHouseRuleMessage and expects
// the label to read differently, so a key that shows up as itself fails there.
constexpr const char* kSeatMessages[] = {"HouseStacked",         "HouseChallengeAsk", "HouseCaught",
                                         "HouseChallengeFailed", "HouseJumpIn",       "HouseSwap",
                                         "HouseHandsPassed",     "HouseChooseSwap"};

class HouseRulesTableWords : public ::testing::TestWithParam<engine::Size> {
protected:
    // The mode is set before the launch and before the scene is run, so the table is already built
    // for four players. The tests then work on that one table and never rebuild it.
    void SetUp() override {
        QVCSettingManager* settings = QVCSettingManager::getInstance();
        settings->setSound(false);
        settings->setSinglePlayerMode(kGameMode4Players);
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
        fixture.game.stepSeconds(0.6f);
        table = screentest::present(fixture.screen<Table>(), "the table");
        // The measuring waits until dealQueue and isCardAnimating are both clear. The count caps
        // the wait at 60 * 60 = 3600 steps, so a deal that did not finish could not hang the
        // binary.
        for (int i = 0; i < 60 * 60 && (table->dealQueue || table->isCardAnimating); ++i) fixture.game.step();
    }
    // Half a unit of slack on each side absorbs rounding in the layout: in a window 480 wide, a
    // box from -0.4 to 480.4 passes and one that ends at 480.6 fails.
    void expectInside(const engine::Rect& box, const std::string& what) const {
        EXPECT_GE(box.minX(), -0.5f) << what;
        EXPECT_LE(box.maxX(), GetParam().width + 0.5f) << what;
        EXPECT_GE(box.minY(), -0.5f) << what;
        EXPECT_LE(box.maxY(), GetParam().height + 0.5f) << what;
    }

    ScreenFixture fixture{GetParam()};
    Table* table = nullptr;
};

// The table stays up while the text size changes, so each pass writes the option first, then
// offers the answers again, and only then looks the two buttons up by tag. No pointer is carried
// from one pass to the next.
TEST_P(HouseRulesTableWords, TheAnswerButtonsHoldTheirWordsOnOneLine) {
    for (const ComfortSwitch larger : {kComfortOff, kComfortOn}) {
        SCOPED_TRACE(larger);
        QVCSettingManager::writeOption(kLargerTextOption, larger);
        table->offerDrawAnswer(12, true);
        for (int tag : {Table::kTakeDrawTag, Table::kChallengeTag}) {
            const auto* button =
                screentest::present(dynamic_cast<const QVUIGameButton*>(table->getChildByTag(tag)), "a button");
            const auto* word = screentest::present(
                dynamic_cast<const engine::Label*>(button->getChildByTag(QVUIGameButton::kLabelTag)), "its word");
            // Digits and blanks alone do not count as words: a caption of "12" gives npos and
            // fails, while one letter anywhere gives a position and passes.
            EXPECT_NE(word->getString().find_first_not_of("0123456789 "), std::string::npos) << "no text in the host";
            screentest::expectWhole(word);
            // A caption broken over two lines could still pass the width checks below, so the line
            // count is asserted on its own.
            ASSERT_EQ(word->getLines().size(), 1u) << word->getString();
            const engine::Rect around = worldRectOf(button);
            const engine::Rect inside = worldRectOf(word);
            // The width is compared without slack, the edges with half a unit. Both are needed: a
            // word narrower than its button still sticks out on one side when it stands off
            // centre.
            EXPECT_LE(inside.size.width, around.size.width) << word->getString();
            EXPECT_GE(inside.minX(), around.minX() - 0.5f) << word->getString();
            EXPECT_LE(inside.maxX(), around.maxX() + 0.5f) << word->getString();
            expectInside(around, word->getString());
        }
    }
}

// With four seats, eight keys and two text sizes this measures 64 messages in each family. The
// table is reused throughout, and each message is looked up by tag again after the call that shows
// it.
TEST_P(HouseRulesTableWords, EachSeatMessageStandsInsideTheWindowBesideTheBadgeAndName) {
    for (const ComfortSwitch larger : {kComfortOff, kComfortOn}) {
        SCOPED_TRACE(larger);
        QVCSettingManager::writeOption(kLargerTextOption, larger);
        for (const engine::Ref* item : *table->gameInfo->players) {
            const auto* player = static_cast<const QVCPlayerInfo*>(item);
            // The badge is found by the player's own seqNo, not by the position in the loop, so
            // the order of the players array does not matter here.
            const engine::Node* badge =
                screentest::present(table->getChildByTag(Table::kBadgeTagBase + player->seqNo), "a badge");
            const engine::Node* name = screentest::present(badge->getChildByTag(QVUIPlayerDetails::kNameTag), "a name");
            for (const char* key : kSeatMessages) {
                table->showHouseRuleMessage(key, player->playerId.get());
                const auto* message = screentest::present(
                    dynamic_cast<const engine::Label*>(table->getChildByTag(Table::kMessageTag)), "the message");
                EXPECT_NE(message->getString(), key) << "no text in the host";
                const engine::Rect box = worldRectOf(message);
                expectInside(box, message->getString());
                // The name is a child of the badge, but a child may reach past its parent's
                // rectangle, so a message clear of the badge could still touch the name. Both are
                // tested.
                EXPECT_FALSE(box.intersectsRect(worldRectOf(badge)))
                    << message->getString() << " covers the badge of seat " << player->seqNo;
                EXPECT_FALSE(box.intersectsRect(worldRectOf(name)))
                    << message->getString() << " covers the name of seat " << player->seqNo;
            }
        }
    }
}

// Each of the two tests runs once per size, four runs in all, and each run has a fixture and a
// table of its own.
INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, HouseRulesTableWords,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{2048, 1536}));

}  // namespace
