// The screens' analytics against the real Java host: giving up a match sends one quit event and
// restarting none; every opening of the tips, from the menu or the table's question button,
// sends one help event. The texts are the host's too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "services/QVCGameManager.h"
#include "services/UtilsJNIFunctions.h"
#include "tests/screens/StandInTable.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestJavaVm.h"
#include "ui/QVUIGameButton.h"

namespace {

using Menu = QVUILSinglePlayerInGameMenu;
using screentest::StandInTable;
using testsupport::ScreenFixture;

// The events of lines written after the first `from`.
std::vector<std::string> eventsSince(std::size_t from) {
    // The log is read whole each time, so `from` has to be a line count taken earlier from the
    // same call. If nothing was written since, the loop does not run and the result is empty.
    const std::vector<std::string> lines = testvm::flushedAnalyticsLines(kHostActivityClass);
    std::vector<std::string> events;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::size_t start = lines[i].find("\"event\":\"");
        if (start == std::string::npos) continue;
        // 9 is the length of the searched text, so `begin` is the first letter of the name. With a
        // match at 0 and the name gameQuit, the closing quote is at 17 and 17 - 9 = 8 characters
        // are taken.
        const std::size_t begin = start + 9;
        events.push_back(lines[i].substr(begin, lines[i].find('"', begin) - begin));
    }
    return events;
}

class ScreenEventsHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.loadSheets();
        fixture.game.runScene(StandInTable::scene());
        table = fixture.screen<StandInTable>();
        // Counted last, once the scene runs, so that lines logged by the setup or by earlier tests
        // are not taken for this test's.
        linesBefore = testvm::flushedAnalyticsLines(kHostActivityClass).size();
    }
    // The child is dereferenced unchecked: the tag must belong to a direct child of an open menu.
    void tapInMenu(Menu* menu, int tag) { fixture.game.tap(menu->getChildByTag(tag)->worldCentre()); }

    ScreenFixture fixture{{480, 320}};
    // Not owned; it has to be looked up again once the scene may have changed.
    StandInTable* table = nullptr;
    std::size_t linesBefore = 0;
};

TEST_F(ScreenEventsHostTest, GivingUpSendsOneQuitEventAndRestartingNone) {
    const screentest::StandInTableScene tables;
    Menu* menu = table->openMenu();
    fixture.game.step();
    tapInMenu(menu, Menu::kRestartTag);
    fixture.game.stepSeconds(0.6f);
    EXPECT_EQ(eventsSince(linesBefore), std::vector<std::string>{});

    // Looked up afresh after the restart, since the old pointer may no longer be the table on
    // screen.
    table = fixture.screen<StandInTable>();
    ASSERT_NE(table, nullptr);
    menu = table->openMenu();
    fixture.game.step();
    // The point is taken before the first tap because the menu may not outlive it. The second tap
    // lands on the same spot and must not send a second event.
    const engine::Vec2 abandon = menu->getChildByTag(Menu::kAbandonTag)->worldCentre();
    fixture.game.tap(abandon);
    fixture.game.tap(abandon);
    fixture.game.stepSeconds(0.6f);
    // Still counted from the setup, so this covers the restart and both taps together: one event
    // in all.
    EXPECT_EQ(eventsSince(linesBefore), std::vector<std::string>{"gameQuit"});
}

TEST_F(ScreenEventsHostTest, EachOpeningOfTheTipsSendsOneHelpEvent) {
    table->openTips();
    QVCGameManager::getInstance()->runSceneWithID(kSceneHelp);
    fixture.game.stepSeconds(0.6f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(eventsSince(linesBefore), (std::vector<std::string>{"gameHelp", "gameHelp"}));
}

TEST(ScreenEventsHostTableTest, TheTablesQuestionButtonSendsOneHelpEvent) {
    ScreenFixture fixture{{480, 320}};
    fixture.launch();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    fixture.game.stepSeconds(0.6f);
    auto* table = fixture.screen<QVUILSinglePlayerGameLayer>();
    ASSERT_NE(table, nullptr);
    const std::size_t before = testvm::flushedAnalyticsLines(kHostActivityClass).size();
    fixture.tapButton(QVUILSinglePlayerGameLayer::kQuestionButtonTag);
    // Checked first, so that a tap that opened nothing is told apart from an opening that sent no
    // event.
    ASSERT_NE(table->getChildByTag(QVUILSinglePlayerGameLayer::kTipsTag), nullptr);
    EXPECT_EQ(eventsSince(before), std::vector<std::string>{"gameHelp"});
}

TEST_F(ScreenEventsHostTest, TheMenuLabelsAreTheHostsTexts) {
    Menu* menu = table->openMenu();
    const auto* resume = dynamic_cast<const engine::Label*>(
        menu->getChildByTag(Menu::kResumeTag)->getChildByTag(QVUIGameButton::kLabelTag));
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->getString(), "Resume");
}

}  // namespace
