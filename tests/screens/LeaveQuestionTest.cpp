// Asking before the in-game menu ends a match, on the real game screen and through the real touch
// dispatcher and back key: restart and give up ask first, yes acts as the button does, no and
// the back key close the question and leave the match exactly as it stood, and while it is open
// only its two buttons can be pressed, by a finger or by the keyboard's focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/FocusTargets.h"
#include "drive/KeyboardFocus.h"
#include "engine/Director.h"
#include "engine/Key.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCMatchSnapshot.h"
#include "screens/LeaveQuestion.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCSettingManager.h"
#include "tests/screens/Present.h"
#include "tests/support/GameScreenTest.h"
#include "ui/QVUIGameButton.h"

namespace {

using Menu = QVUILSinglePlayerInGameMenu;
using Table = QVUILSinglePlayerGameLayer;

constexpr int kMenuButtons[] = {Menu::kResumeTag, Menu::kRestartTag, Menu::kAbandonTag,
                                Menu::kObjectiveTag, Menu::kScoreTag, Menu::kSoundTag};

class LeaveQuestionTest : public testsupport::GameScreenTest {
protected:
    // The deal over, the in-game menu open by its button, and one of its buttons that end the
    // match tapped.
    void openMenuAndTap(int tag) {
        finishTheDeal();
        fixture.tapButton(Table::kPauseButtonTag);
        menu = engine::RefPtr<Menu>(dynamic_cast<Menu*>(table->getChildren().back().get()));
        ASSERT_NE(menu, nullptr);
        fixture.game.step();
        before = matchAsItStands();
        fixture.game.tap(menu->getChildByTag(tag)->worldCentre());
        fixture.game.step();
    }
    LeaveQuestion* question() const { return dynamic_cast<LeaveQuestion*>(menu->getChildByTag(Menu::kQuestionTag)); }
    engine::Vec2 centreOf(int tag) const { return question()->getChildByTag(tag)->worldCentre(); }
    std::string matchAsItStands() const { return QVCMatchSnapshot::of(*table->getController()).write(); }
    QVUIGameButton* menuButton(int tag) const {
        return screentest::present(dynamic_cast<QVUIGameButton*>(menu->getChildByTag(tag)), "a menu button");
    }

    engine::RefPtr<Menu> menu;  // held: a button that acts takes it off the table
    std::string before;
};

TEST_F(LeaveQuestionTest, OffTheButtonsActAtOnce) {
    openMenuAndTap(Menu::kAbandonTag);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(menu->getParent(), nullptr);
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

TEST_F(LeaveQuestionTest, WhileItIsOpenOnlyItsButtonsCanBePressed) {
    QVCSettingManager::writeOption(kAskBeforeLeavingOption, kComfortOn);
    openMenuAndTap(Menu::kAbandonTag);
    ASSERT_NE(question(), nullptr);
    for (int tag : kMenuButtons) {
        EXPECT_FALSE(menuButton(tag)->isRegisteredForTouches()) << tag;
        EXPECT_FALSE(menuButton(tag)->isVisible()) << tag;
    }
    const std::vector<engine::Node*> targets = focusTargetsOn(engine::Director::shared().getRunningScene()).inOrder();
    EXPECT_EQ(targets, (std::vector<engine::Node*>{question()->getChildByTag(LeaveQuestion::kNoTag),
                                                   question()->getChildByTag(LeaveQuestion::kYesTag)}));
    // Where resume and the sound switch were, a finger finds nothing.
    const bool soundWas = QVCSettingManager::getInstance()->isSoundOn();
    fixture.game.tap(menuButton(Menu::kResumeTag)->worldCentre());
    fixture.game.tap(menuButton(Menu::kSoundTag)->worldCentre());
    EXPECT_NE(question(), nullptr);
    EXPECT_TRUE(table->isPaused);
    EXPECT_EQ(QVCSettingManager::getInstance()->isSoundOn(), soundWas);
}

TEST_F(LeaveQuestionTest, NoAndTheBackKeyLeaveTheMatchAsItStood) {
    QVCSettingManager::writeOption(kAskBeforeLeavingOption, kComfortOn);
    enum class Answer { Tap, BackKey, FocusAndEnter };
    const struct {
        int tag;
        Answer answer;
    } cases[] = {
        {Menu::kAbandonTag, Answer::Tap},     {Menu::kRestartTag, Answer::Tap},
        {Menu::kAbandonTag, Answer::BackKey}, {Menu::kRestartTag, Answer::BackKey},
        {Menu::kAbandonTag, Answer::FocusAndEnter},
    };
    KeyboardFocus focus;
    focus.install();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.tag << ", answer " << static_cast<int>(c.answer));
        openMenuAndTap(c.tag);
        ASSERT_NE(question(), nullptr);
        switch (c.answer) {
            case Answer::Tap: fixture.game.tap(centreOf(LeaveQuestion::kNoTag)); break;
            case Answer::BackKey: EXPECT_TRUE(engine::Director::shared().dispatchBackKey()); break;
            case Answer::FocusAndEnter:  // the focus comes to no first
                engine::Director::shared().dispatchKey(engine::Key::Tab);
                EXPECT_EQ(focus.focused(), question()->getChildByTag(LeaveQuestion::kNoTag));
                engine::Director::shared().dispatchKey(engine::Key::Enter);
                break;
        }
        EXPECT_EQ(question(), nullptr);
        fixture.game.stepSeconds(1.0f);
        EXPECT_EQ(fixture.screen<Table>(), table);
        EXPECT_EQ(table->getChildren().back().get(), menu.get()) << "the menu stays open";
        EXPECT_TRUE(table->isPaused);
        EXPECT_EQ(matchAsItStands(), before) << "the same hands, the same turn";
        for (int tag : kMenuButtons) {
            EXPECT_TRUE(menuButton(tag)->isRegisteredForTouches()) << tag;
            EXPECT_TRUE(menuButton(tag)->isVisible()) << tag;
        }
        // The menu works as before: resume gives the table back.
        fixture.game.tap(menuButton(Menu::kResumeTag)->worldCentre());
        fixture.game.step();
        EXPECT_FALSE(table->isPaused);
    }
}

TEST_F(LeaveQuestionTest, YesGivesUpOrRestarts) {
    QVCSettingManager::writeOption(kAskBeforeLeavingOption, kComfortOn);
    openMenuAndTap(Menu::kRestartTag);
    fixture.game.tap(centreOf(LeaveQuestion::kYesTag));
    fixture.game.stepSeconds(0.6f);
    Table* fresh = fixture.screen<Table>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, table);

    table = fresh;
    openMenuAndTap(Menu::kAbandonTag);
    fixture.game.tap(centreOf(LeaveQuestion::kYesTag));
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

}  // namespace
