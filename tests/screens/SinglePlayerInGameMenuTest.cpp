// The pause menu over a stand-in for the game table: what it holds, the order of its calls to the
// table, the sound switch, and the ways it leaves the match.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/QVCSettingManager.h"
#include "tests/screens/Present.h"
#include "tests/screens/StandInTable.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

using Menu = QVUILSinglePlayerInGameMenu;
using screentest::StandInTable;
using testsupport::AudioCall;
using testsupport::ScreenFixture;

using Calls = std::vector<std::string>;

// While one scene gives way to the next, the running scene is the transition itself, so the type
// of that scene answers the question. A cast from a null scene gives null, which reads as false.
bool inTransition() { return dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene()); }

// A test calls open() before anything else, because table and menu are null until then. Both are
// borrowed pointers into the running scene, so they hold only until the scene is replaced or
// open() runs again.
class InGameMenuTest : public ::testing::Test {
protected:
    void open(engine::Size window = {1024, 768}) {
        fixture.reset();  // one game at a time: the old one ends the director when it goes
        fixture = std::make_unique<ScreenFixture>(window);
        fixture->loadSheets();
        fixture->game.runScene(StandInTable::scene());
        table = fixture->screen<StandInTable>();
        menu = table->openMenu();
        fixture->game.step();
    }
    // The cast gives null both for a missing child and for a child of another type, and present()
    // receives that result with a name for it.
    QVUIGameButton* button(int tag) const {
        return screentest::present(dynamic_cast<QVUIGameButton*>(menu->getChildByTag(tag)), "a menu button");
    }
    engine::Vec2 centreOf(int tag) const { return button(tag)->worldCentre(); }
    // The place is looked up in the menu at the moment of the tap, so this works only while the
    // menu is there. A test that taps after the menu has gone must read the centre beforehand.
    void tap(int tag) { fixture->game.tap(centreOf(tag)); }

    std::unique_ptr<ScreenFixture> fixture;
    StandInTable* table = nullptr;
    Menu* menu = nullptr;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class InGameMenuLayout : public InGameMenuTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(InGameMenuLayout, EveryChildHasItsTagDepthAndPlace) {
    open(GetParam());
    EXPECT_EQ(menu->getZOrder(), StandInTable::kMenuZ);
    const float w = GetParam().width;
    const float h = GetParam().height;
    // Places are fractions of the window: at 1024 by 768 the sound button belongs at 972.8, 230.4.
    // The order of the entries counts as well, since it is compared with the order of the menu's
    // children.
    const struct {
        int tag;
        int z;
        float x, y;
    } children[] = {
        {Menu::kBackgroundTag, 0, 0.5f, 0.5f}, {Menu::kWheelTag, 5, 0.0f, 0.5f},     {Menu::kSoundTag, 10, 0.95f, 0.3f},
        {Menu::kResumeTag, 10, 0.5f, 0.7f},    {Menu::kRestartTag, 10, 0.5f, 0.5f},  {Menu::kAbandonTag, 10, 0.5f, 0.3f},
        {Menu::kObjectiveTag, 10, 0.95f, 0.7f}, {Menu::kScoreTag, 10, 0.95f, 0.5f},
    };
    std::vector<int> order;
    for (const auto& child : menu->getChildren()) order.push_back(child->getTag());
    std::vector<int> expected;
    for (const auto& c : children) {
        expected.push_back(c.tag);
        const engine::Node* child = menu->getChildByTag(c.tag);
        ASSERT_NE(child, nullptr) << c.tag;
        EXPECT_EQ(child->getZOrder(), c.z) << c.tag;
        EXPECT_NEAR(child->getPositionX(), c.x * w, 1e-3) << c.tag;
        EXPECT_NEAR(child->getPositionY(), c.y * h, 1e-3) << c.tag;
    }
    // Comparing the whole lists also catches a child that is not in the table above, or one added
    // twice.
    EXPECT_EQ(order, expected);
    EXPECT_NE(dynamic_cast<const QVUILBackgroundLayer*>(menu->getChildByTag(Menu::kBackgroundTag)), nullptr);
    EXPECT_FLOAT_EQ(menu->getChildByTag(Menu::kWheelTag)->getScale(), QVUIObject::getFinalScaleFactor(true));
    EXPECT_EQ(button(Menu::kObjectiveTag)->isGlowOverlay(), true);
    EXPECT_NE(button(Menu::kScoreTag)->getChildByTag(QVUIGameButton::kMainImageTag), nullptr);
    EXPECT_NE(button(Menu::kResumeTag)->getChildByTag(QVUIGameButton::kLabelTag), nullptr);
}

// Each size runs as a test of its own, so a wrong place is reported for the window it occurs in.
INSTANTIATE_TEST_SUITE_P(Families, InGameMenuLayout,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

TEST_F(InGameMenuTest, EachButtonCallsTheTableInItsOrderThenTheMenuGoes) {
    const struct {
        int tag;
        Calls calls;
    } cases[] = {
        {Menu::kResumeTag, {"onResume", "enableCardInteraction"}},
        {Menu::kScoreTag, {"enableCardInteraction", "showScore"}},
        {Menu::kObjectiveTag, {"showGameObjective"}},
    };
    // A fresh game for each button, as the tap removes the menu and the recorded calls must start
    // empty.
    for (const auto& c : cases) {
        open();
        // The tap takes the menu off the table, so the test holds a reference of its own to be
        // able to ask it for its parent afterwards.
        const engine::RefPtr<Menu> watched(menu);
        std::vector<QVUIGameButton*> buttons;
        // Collected before the tap, while the menu is still on the table. They are asked
        // afterwards whether they still listen for touches.
        for (int tag : {Menu::kResumeTag, Menu::kRestartTag, Menu::kAbandonTag, Menu::kObjectiveTag, Menu::kScoreTag})
            buttons.push_back(button(tag));
        tap(c.tag);
        EXPECT_EQ(table->calls, c.calls) << c.tag;
        EXPECT_EQ(watched->getParent(), nullptr) << c.tag;
        for (const QVUIGameButton* b : buttons) EXPECT_FALSE(b->isRegisteredForTouches()) << c.tag << ": " << b->getTag();
        // A scene change shows as the running scene only once a frame has passed, so the check for
        // none waits for that frame.
        fixture->game.step();
        EXPECT_FALSE(inTransition()) << c.tag;
    }
}

TEST_F(InGameMenuTest, ASecondTapInTheSameFrameReachesNothing) {
    open();
    // Both centres are read while the menu is still up, since the first tap takes it away.
    const engine::Vec2 score = centreOf(Menu::kScoreTag);
    const engine::Vec2 sound = centreOf(Menu::kSoundTag);
    // With sound off, a tap that still reached the sound button would turn it on and show in the
    // last check.
    QVCSettingManager::getInstance()->setSound(false);
    tap(Menu::kResumeTag);
    fixture->game.tap(score);
    fixture->game.tap(sound);
    EXPECT_EQ(table->calls, (Calls{"onResume", "enableCardInteraction"}));
    EXPECT_FALSE(QVCSettingManager::getInstance()->isSoundOn());
}

TEST_F(InGameMenuTest, TheObjectiveOverlayClosesBackToTheTable) {
    open();
    tap(Menu::kObjectiveTag);
    // The menu has left by now and the overlay was added last, at depth 500, so it is the table's
    // last child.
    auto* overlay = dynamic_cast<QVUILGameOptionsLayer*>(table->getChildren().back().get());
    ASSERT_NE(overlay, nullptr);
    fixture->game.step();
    fixture->game.tap(overlay->getChildByTag(QVUILGameOptionsLayer::kContinueTag)->worldCentre());
    EXPECT_EQ(table->calls, (Calls{"showGameObjective", "onGameOptionsDismissed"}));
}

TEST_F(InGameMenuTest, SoundOffStopsTheThemeAtOnceAndOnRestartsItFromTheBeginning) {
    // Set before open(), so that the menu is built with sound on and the first tap is the one that
    // turns it off.
    QVCSettingManager::getInstance()->setSound(true);
    open();
    QVUIGameButton* sound = button(Menu::kSoundTag);
    // Compares the frame on the button's background sprite with the named frame from the cache. A
    // button without such a sprite counts as not showing it.
    auto shows = [sound](const char* frame) {
        auto* picture = dynamic_cast<engine::Sprite*>(sound->getChildByTag(QVUIGameButton::kBackgroundTag));
        return picture && picture->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    };
    // Started by hand so that there is a theme to stop. The call list is then cleared, as it is
    // again before the second tap.
    fixture->audio.playMusic("BasicThemeBackgroundSound.mp3", true);
    fixture->audio.clearCalls();
    tap(Menu::kSoundTag);
    EXPECT_FALSE(QVCSettingManager::getInstance()->isSoundOn());
    EXPECT_EQ(fixture->audio.musicState(), testsupport::MusicState::Stopped);
    EXPECT_TRUE(shows("soundoff.png"));
    fixture->audio.clearCalls();
    tap(Menu::kSoundTag);
    EXPECT_TRUE(QVCSettingManager::getInstance()->isSoundOn());
    // The list must match exactly: a stop and then the theme from its start. A beep from the
    // button on this press would fail the test too.
    EXPECT_EQ(fixture->audio.calls(), (std::vector<AudioCall>{AudioCall::stop(),
                                                              AudioCall::music("BasicThemeBackgroundSound.mp3", true)}));
    EXPECT_TRUE(shows("soundon.png"));
    // The sound button is the one that leaves the menu open, and the table hears nothing of it.
    EXPECT_EQ(menu->getParent(), table);
    EXPECT_TRUE(table->calls.empty());
}

TEST_F(InGameMenuTest, AbandonGoesBackToTheMenuAndRestartStartsANewTable) {
    open();
    tap(Menu::kAbandonTag);
    // The calls are read before time moves on, because the table belongs to the scene that is
    // about to be replaced.
    EXPECT_EQ(table->calls, std::vector<std::string>{"onMatchGivenUp"});
    fixture->game.stepSeconds(0.6f);
    EXPECT_NE(fixture->screen<QVUILSinglePlayerMenuLayer>(), nullptr);

    open();
    const screentest::StandInTableScene tables;  // after open(), whose new fixture registers the real table
    // Kept only to compare addresses with the table that restart brings up.
    StandInTable* old = table;
    tap(Menu::kRestartTag);
    // The match left behind goes into the player's record as given up.
    EXPECT_EQ(table->calls, std::vector<std::string>{"onMatchGivenUp"});
    fixture->game.stepSeconds(0.6f);
    StandInTable* fresh = fixture->screen<StandInTable>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
}

TEST_F(InGameMenuTest, TheBackKeyResumes) {
    open();
    // True means that the key was taken. The calls that follow are the same two, in the same
    // order, as for the resume button.
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
    EXPECT_EQ(table->calls, (Calls{"onResume", "enableCardInteraction"}));
}

}  // namespace
