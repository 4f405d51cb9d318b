// The single-player menu as a player meets it: what is where, the sound switch, the wheel, and
// the buttons that lead on (or, for the game table still to come, stay).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Label.h"
#include "screens/MatchRefusal.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUITipSprite.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

using Menu = QVUILSinglePlayerMenuLayer;
using testsupport::AudioCall;
using testsupport::ScreenFixture;

// During a change of scene the director runs the transition in place of either screen, so its type
// tells whether a change is under way. Without a running scene the answer is false.
bool inTransition() { return dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene()); }

// Looks at the frame on the button's background sprite, not at the setting, so that a test can
// check the two separately. A button without that sprite shows nothing and gives false.
bool shows(QVUIGameButton* button, const char* frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(button->getChildByTag(QVUIGameButton::kBackgroundTag));
    return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
}

// The game is built inside the test body, because its window comes from the parameter.
class MenuLayout : public ::testing::TestWithParam<engine::Size> {};

TEST_P(MenuLayout, EveryChildHasItsTagDepthAndPlace) {
    ScreenFixture fixture(GetParam());
    fixture.launch();
    const Menu* menu = fixture.screen<Menu>();
    ASSERT_NE(menu, nullptr);
    const float w = GetParam().width;
    const float h = GetParam().height;
    // The entries may stand in any order here, as each is found by its tag; drawing order is
    // checked further down. At 480 by 320, for example, quick play belongs at 240, 192 and help at
    // 456, 192.
    const struct {
        int tag;
        int z;
        float x, y;  // fractions of the window
    } children[] = {
        {Menu::kWheelTag, 5, 0.0f, 0.5f},     {Menu::kBackgroundTag, 0, 0.5f, 0.5f}, {Menu::kQuickPlayTag, 10, 0.5f, 0.6f},
        {Menu::kCustomiseTag, 10, 0.5f, 0.4f}, {Menu::kHelpTag, 10, 0.95f, 0.6f},     {Menu::kCreditsTag, 10, 0.95f, 0.4f},
        {Menu::kStatsTag, 10, 0.95f, 0.25f},  {Menu::kSoundTag, 10, 0.95f, 0.1f},
    };
    for (const auto& c : children) {
        const engine::Node* child = menu->getChildByTag(c.tag);
        // Stops the test at a missing child, since the lines after it read through the pointer.
        ASSERT_NE(child, nullptr) << c.tag;
        EXPECT_EQ(child->getZOrder(), c.z) << c.tag;
        EXPECT_NEAR(child->getPositionX(), c.x * w, 1e-3) << c.tag;
        EXPECT_NEAR(child->getPositionY(), c.y * h, 1e-3) << c.tag;
    }
    // The loop finds only what is listed, so the count is what catches an extra child.
    EXPECT_EQ(menu->getChildrenCount(), std::size(children));
    EXPECT_NE(dynamic_cast<const QVUILBackgroundLayer*>(menu->getChildByTag(Menu::kBackgroundTag)), nullptr);
    EXPECT_FLOAT_EQ(menu->getChildByTag(Menu::kWheelTag)->getScale(), QVUIObject::getFinalScaleFactor(true));
    // Buttons are drawn in the order credits, help, record, sound, quick play, customise.
    std::vector<int> buttons;
    // Depth 10 picks out the buttons and leaves aside the wheel at 5 and the background at 0.
    for (const auto& child : menu->getChildren())
        if (child->getZOrder() == 10) buttons.push_back(child->getTag());
    EXPECT_EQ(buttons, (std::vector<int>{Menu::kCreditsTag, Menu::kHelpTag, Menu::kStatsTag, Menu::kSoundTag,
                                         Menu::kQuickPlayTag, Menu::kCustomiseTag}));
    // The two main buttons carry their texts (the keys, with no host to ask).
    EXPECT_NE(menu->getChildByTag(Menu::kQuickPlayTag)->getChildByTag(QVUIGameButton::kLabelTag), nullptr);
    EXPECT_NE(menu->getChildByTag(Menu::kHelpTag)->getChildByTag(QVUIGameButton::kMainImageTag), nullptr);
    EXPECT_NE(menu->getChildByTag(Menu::kStatsTag)->getChildByTag(QVUIGameButton::kMainImageTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Families, MenuLayout,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

// The game is made anew for each test but not launched, so a test can still set the sound, the
// music or the card data that the menu will meet when it opens.
class MenuTest : public ::testing::Test {
protected:
    // The setting is stored before the launch, so the menu is built with it. One frame then passes
    // before the test begins to tap.
    void launchWithSound(bool on) {
        QVCSettingManager::getInstance()->setSound(on);
        fixture.launch();
        fixture.game.step();
    }
    ScreenFixture fixture{{1024, 768}};
};

TEST_F(MenuTest, SoundButtonTogglesTheStoredSettingAndItsPictureAndStartsNoMusic) {
    launchWithSound(false);
    QVUIGameButton* sound = fixture.button(Menu::kSoundTag);
    EXPECT_TRUE(shows(sound, "soundoff.png"));
    // Drops whatever the launch itself caused, so that the list at the end covers the two taps
    // alone.
    fixture.audio.clearCalls();
    fixture.tapButton(Menu::kSoundTag);
    EXPECT_TRUE(QVCSettingManager::getInstance()->isSoundOn());
    EXPECT_TRUE(shows(sound, "soundon.png"));
    fixture.tapButton(Menu::kSoundTag);
    EXPECT_FALSE(QVCSettingManager::getInstance()->isSoundOn());
    EXPECT_TRUE(shows(sound, "soundoff.png"));
    // The only sound: the button's beep on the press that found sound on.
    EXPECT_EQ(fixture.audio.calls(), std::vector<AudioCall>{AudioCall::effect("beep.wav")});
    EXPECT_FALSE(inTransition());
}

TEST_F(MenuTest, TheMenuIsSilentWhenSoundIsOn) {
    QVCSettingManager::getInstance()->setSound(true);
    // Music is started before the launch to give the menu something to silence. Without it, the
    // final check could pass on a menu that leaves music alone.
    fixture.audio.playMusic("BasicThemeBackgroundSound.mp3", true);
    fixture.launch();
    EXPECT_EQ(fixture.audio.musicState(), testsupport::MusicState::Stopped);
}

TEST_F(MenuTest, WheelTurnsThirtySixDegreesASecondForever) {
    launchWithSound(false);
    const engine::Node* wheel = fixture.screen<Menu>()->getChildByTag(Menu::kWheelTag);
    const float start = wheel->getRotation();
    fixture.game.stepSeconds(1.0f);
    // The tolerance allows for time passing in whole frames, so the turn need not come to exactly
    // 36 degrees.
    EXPECT_NEAR(wheel->getRotation() - start, 36.0f, 0.7f);
    fixture.game.stepSeconds(25.0f);
    // After 26 seconds in all the wheel has turned 936 degrees, which is two full turns and 216
    // degrees. A wheel that stopped after one turn would not stand there.
    EXPECT_NEAR(std::fmod(wheel->getRotation() - start, 360.0f), 36.0f + 180.0f, 1.0f);
}

TEST_F(MenuTest, QuickPlayStartsAMatchAndASecondTapDuringTheTransitionDoesNothing) {
    launchWithSound(false);
    // Read before the first tap, because during the transition the menu is no longer the running
    // scene to look for the button in.
    const engine::Vec2 quickPlay = fixture.button(Menu::kQuickPlayTag)->worldCentre();
    fixture.game.tap(quickPlay);
    fixture.game.step();
    ASSERT_TRUE(inTransition());
    // Lands on the same spot while the change is under way. Had it reached the button, the two
    // counts below would be 2.
    fixture.game.tap(quickPlay);
    fixture.game.stepSeconds(0.5f);
    EXPECT_EQ(fixture.log.countOf("Quick Play Clicked"), 1u);
    EXPECT_EQ(fixture.log.countOf("runSceneWithID:kSceneSinglePlayer"), 1u);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerGameLayer>(), nullptr);
}

TEST_F(MenuTest, QuickPlayWithUnusableCardDataStaysAndSaysWhy) {
    // A well-formed property list with an empty dictionary, so it can be parsed but yields 0
    // cards. It has to be in place before the launch and the tap that starts the match.
    fixture.useCardData("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    launchWithSound(false);
    fixture.tapButton(Menu::kQuickPlayTag);
    fixture.game.step();
    EXPECT_FALSE(inTransition());
    // The button still listens, so the player is not stuck on a menu that has stopped answering.
    EXPECT_TRUE(fixture.button(Menu::kQuickPlayTag)->isRegisteredForTouches());
    const auto* why = dynamic_cast<const engine::Label*>(fixture.screen<Menu>()->getChildByTag(kMatchRefusalTag));
    ASSERT_NE(why, nullptr);
    // A search backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with these words. The message is streamed in to show what was there instead.
    EXPECT_EQ(why->getString().rfind("MatchDataRefused\ncard data ", 0), 0u) << why->getString();
    EXPECT_NE(why->getString().find("GameCardsData.plist: 0 cards"), std::string::npos) << why->getString();
    EXPECT_EQ(fixture.log.countOf("runSceneWithID:kSceneSinglePlayer"), 0u);
}

TEST_F(MenuTest, CustomiseAndHelpOpenTheirScreens) {
    launchWithSound(false);
    fixture.tapButton(Menu::kCustomiseTag);
    fixture.game.stepSeconds(0.6f);
    EXPECT_TRUE(fixture.log.contains("Customize Clicked"));
    EXPECT_NE(fixture.screen<QVUILGameOptionsLayer>(), nullptr);
    // Goes back through the game manager, not through a button of the options screen, so this test
    // depends only on the menu's own buttons. The wait lets the change finish before the menu is
    // tapped again.
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
    fixture.game.stepSeconds(0.6f);
    fixture.tapButton(Menu::kHelpTag);
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUITipSprite>(), nullptr);
}

TEST_F(MenuTest, CreditsLeadOnAndASecondTapDuringTheTransitionDoesNothing) {
    launchWithSound(false);
    const engine::Vec2 credits = fixture.button(Menu::kCreditsTag)->worldCentre();
    // Sound starts off, so a tap that got through to this button during the change would leave it
    // on.
    const engine::Vec2 sound = fixture.button(Menu::kSoundTag)->worldCentre();
    fixture.game.tap(credits);
    EXPECT_TRUE(fixture.log.contains("Credits Button Clicked"));
    fixture.game.step();
    ASSERT_TRUE(inTransition());
    fixture.game.tap(credits);
    fixture.game.tap(sound);
    // Half a second is enough to see the transition through, as the check for none below confirms.
    fixture.game.stepSeconds(0.5f);
    EXPECT_EQ(fixture.log.countOf("Credits Button Clicked"), 1u);
    EXPECT_FALSE(QVCSettingManager::getInstance()->isSoundOn());
    EXPECT_FALSE(inTransition());
    EXPECT_NE(fixture.screen<QVUILCreditLayer>(), nullptr);
}

TEST_F(MenuTest, BackKeyOnTheMenuIsLeftToTheGameWhichQuits) {
    launchWithSound(false);
    // False means that no screen took the key, which leaves it to the caller. The pause menu, by
    // contrast, answers true.
    EXPECT_FALSE(engine::Director::shared().dispatchBackKey());
}

}  // namespace
