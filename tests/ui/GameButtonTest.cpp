// The push button through the real touch dispatcher: what a finger claims, sees and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "services/QVCSettingManager.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using testsupport::AudioCall;
using testsupport::ScreenFixture;

// Keeps the tag of the button behind each click, in order, so comparing the list with {7} checks
// at once which button reported and that it did so exactly once.
class Clicks : public ButtonDelegate {
public:
    void onGameButtonClick(QVUIGameButton* button) override { tags.push_back(button->getTag()); }
    std::vector<int> tags;
};

// Gives each test a running scene with a recording delegate and recorded audio. Tests drive
// touches through fixture.game, then read the outcome from clicks, the audio calls and the frame
// on the background sprite.
class GameButtonTest : public ::testing::Test {
protected:
    // The sheets come first because buttons and checks look their pictures up by frame name. Sound
    // is switched on so that a count of no beeps speaks for the button, not for the setting.
    void SetUp() override {
        fixture.loadSheets();
        QVCSettingManager::getInstance()->setSound(true);
        scene = fixture.game.runScene();
    }

    // A button in the running scene at (200, 150).
    QVUIGameButton* add(const char* background, const char* glow, const char* label, bool overlay = false,
                        const char* mainImage = nullptr, int tag = 7) {
        QVUIGameButton* button =
            QVUIGameButton::create(background, glow, label, true, &clicks, 20.0f, overlay, mainImage);
        EXPECT_NE(button, nullptr);
        button->setPosition(200, 150);
        scene->addChild(button, 10, tag);
        return button;
    }
    // Yields null when there is no such child or it is not a sprite, so callers that dereference
    // it need the child to exist.
    engine::Sprite* backgroundOf(QVUIGameButton* button) {
        return dynamic_cast<engine::Sprite*>(button->getChildByTag(QVUIGameButton::kBackgroundTag));
    }
    // Compares the frame now on the background sprite with the cached one. A button without a
    // background gives false instead of a crash.
    bool shows(QVUIGameButton* button, const char* frame) {
        engine::Sprite* sprite = backgroundOf(button);
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    }
    // Counts over all the calls recorded so far, not since the last look: a count still at 1 after
    // a release means the release added no sound.
    std::size_t beeps() const {
        std::size_t n = 0;
        for (const AudioCall& call : fixture.audio.calls()) n += call == AudioCall::effect("beep.wav") ? 1u : 0u;
        return n;
    }

    ScreenFixture fixture{{480, 320}};
    Clicks clicks;
    engine::Scene* scene = nullptr;
};

TEST_F(GameButtonTest, TouchOutsideIsNotClaimedAndPlaysNothing) {
    QVUIGameButton* button = add("main_btn.png", "main_btn_glow.png", "Play");
    const engine::Size size = button->adjustedContentSize();
    // The button's centre is at (200, 150), so half its size plus 2 lands just outside an edge: a
    // width of 100 would put this tap at x = 252.
    fixture.game.tap({200 + size.width / 2 + 2, 150});
    fixture.game.tap({200, 150 - size.height / 2 - 2});
    EXPECT_TRUE(clicks.tags.empty());
    EXPECT_EQ(beeps(), 0u);
    EXPECT_TRUE(shows(button, "main_btn.png"));
}

TEST_F(GameButtonTest, PressSlideOffAndReleaseStillClicksOnce) {
    QVUIGameButton* button = add("main_btn.png", "main_btn_glow.png", "Play");
    fixture.game.touchBegan({200, 150});
    EXPECT_EQ(beeps(), 1u);  // the sound comes with the press
    EXPECT_TRUE(shows(button, "main_btn_glow.png"));
    EXPECT_TRUE(button->isPressed());
    // Far off the button. The frame stepped next gives a click wrongly tied to the slide time to
    // show up before the list is checked.
    fixture.game.touchMoved({460, 20});
    fixture.game.step();
    EXPECT_TRUE(clicks.tags.empty());
    fixture.game.touchEnded({470, 10});
    EXPECT_EQ(clicks.tags, std::vector<int>{7});
    EXPECT_TRUE(shows(button, "main_btn.png"));
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(GameButtonTest, PressThenCancelReportsNothingAndLeavesNoGlow) {
    QVUIGameButton* button = add("main_btn.png", "main_btn_glow.png", "Play");
    fixture.game.touchBegan({200, 150});
    // Cancelled at the very point of the press, so it is the cancel, not the finger's position,
    // that withholds the click.
    fixture.game.touchCancelled({200, 150});
    EXPECT_TRUE(clicks.tags.empty());
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(shows(button, "main_btn.png"));
}

// Visibility plays no part in claiming touches, so hiding a button does not disable it; it has to
// leave the scene or the dispatcher.
TEST_F(GameButtonTest, HiddenButtonInTheRunningSceneStillReacts) {
    add("main_btn.png", "main_btn_glow.png", "Play")->setVisible(false);
    fixture.game.tap({200, 150});
    EXPECT_EQ(clicks.tags, std::vector<int>{7});
}

// Both buttons share place and z-order, so the order of registration decides. A single entry in
// the list also shows that the second one never got the touch.
TEST_F(GameButtonTest, TheTopButtonSwallowsTheTouch) {
    add("main_btn.png", "main_btn_glow.png", "Play", false, nullptr, 1);
    add("main_btn.png", "main_btn_glow.png", "Play", false, nullptr, 2);
    fixture.game.tap({200, 150});
    EXPECT_EQ(clicks.tags, std::vector<int>{1});  // equal priorities: the first registered
}

TEST_F(GameButtonTest, OverlayReleaseRemovesOnlyTheOverlay) {
    QVUIGameButton* button = add("button_option.png", "button_option_glow.png", "", true, "help.png");
    // Taken before the press, so the later comparisons can tell the same sprite from a replacement
    // showing the same picture.
    engine::Sprite* background = backgroundOf(button);
    fixture.game.touchBegan({200, 150});
    ASSERT_NE(button->getChildByTag(QVUIGameButton::kGlowTag), nullptr);
    EXPECT_EQ(button->getChildByTag(QVUIGameButton::kGlowTag)->getZOrder(), 10);
    EXPECT_EQ(backgroundOf(button), background);
    fixture.game.touchEnded({200, 150});
    EXPECT_EQ(button->getChildByTag(QVUIGameButton::kGlowTag), nullptr);
    EXPECT_EQ(backgroundOf(button), background);  // the same sprite all along
    EXPECT_NE(button->getChildByTag(QVUIGameButton::kMainImageTag), nullptr);
    EXPECT_EQ(clicks.tags, std::vector<int>{7});
}

TEST_F(GameButtonTest, ChildrenFollowTheInitialiser) {
    QVUIGameButton* labelled = add("main_btn.png", "main_btn_glow.png", "Play");
    auto* label = dynamic_cast<engine::Label*>(labelled->getChildByTag(QVUIGameButton::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Play");
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 0, 0}));
    const engine::Sprite* background = backgroundOf(labelled);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(label->getPosition(), background->getPosition());
    EXPECT_EQ(labelled->getContentSize(), background->getContentSize());
    EXPECT_EQ(labelled->getChildByTag(QVUIGameButton::kMainImageTag), nullptr);

    // An empty text still makes a label, while a null text makes none; code that looks the label
    // up by tag must allow for the second case.
    QVUIGameButton* empty = add("main_btn.png", "main_btn_glow.png", "", false, nullptr, 8);
    auto* emptyLabel = dynamic_cast<engine::Label*>(empty->getChildByTag(QVUIGameButton::kLabelTag));
    ASSERT_NE(emptyLabel, nullptr);
    EXPECT_EQ(emptyLabel->getString(), "");
    EXPECT_EQ(add("main_btn.png", "main_btn_glow.png", nullptr, false, nullptr, 9)->getChildByTag(QVUIGameButton::kLabelTag),
              nullptr);
}

// The replacement changes the background sprite's frame but not the stored picture names, so a
// picture meant to last has to be set again after each release.
TEST_F(GameButtonTest, ReplacedPictureLastsUntilTheNextRelease) {
    QVUIGameButton* button = add("soundon.png", "soundon.png", "");
    button->updateMainImage("soundoff.png");
    EXPECT_TRUE(shows(button, "soundoff.png"));
    fixture.game.touchBegan({200, 150});
    EXPECT_TRUE(shows(button, "soundon.png"));  // the glow picture it was made with
    fixture.game.touchEnded({200, 150});
    EXPECT_TRUE(shows(button, "soundon.png"));  // the stored background, until the delegate says otherwise
}

TEST_F(GameButtonTest, LeavingTheSceneUnregistersAndComingBackRegistersAgain) {
    QVUIGameButton* button = add("main_btn.png", "main_btn_glow.png", "Play");
    EXPECT_TRUE(button->isRegisteredForTouches());
    // Leaving the scene drops the parent's hold on the button; this reference keeps it alive until
    // it is added again.
    engine::RefPtr<QVUIGameButton> keep(button);
    button->removeFromParentAndCleanup(false);
    EXPECT_FALSE(button->isRegisteredForTouches());
    fixture.game.tap({200, 150});
    EXPECT_TRUE(clicks.tags.empty());
    scene->addChild(button, 10, 7);
    fixture.game.tap({200, 150});
    // One entry, not two: the tap made while the button was away is not delivered late, and coming
    // back registers it once.
    EXPECT_EQ(clicks.tags, std::vector<int>{7});
}

// The button has to survive its own callback, since the delegate takes it out of the scene while
// the touch is still being handled. It is built by hand because add() always wires in the
// recording delegate.
TEST_F(GameButtonTest, DelegateMayRemoveTheButtonFromItsClick) {
    class Remover : public ButtonDelegate {
    public:
        void onGameButtonClick(QVUIGameButton* button) override { button->removeFromParentAndCleanup(true); }
    } remover;
    QVUIGameButton* button = QVUIGameButton::create("main_btn.png", "main_btn_glow.png", "Play", true, &remover);
    button->setPosition(200, 150);
    scene->addChild(button, 10, 3);
    fixture.game.tap({200, 150});
    fixture.game.step();
    EXPECT_EQ(scene->getChildByTag(3), nullptr);
}

TEST_F(GameButtonTest, PassButtonBlinksEveryHalfSecond) {
    QVUIGameButton* button = add("btn_pass.png", "btn_pass_glow.png", "");
    button->playAnimationOfPassButton();
    // The first frame gets the animation going; from there the plain picture holds for half a
    // second and the glow for the next, a full turn each second.
    fixture.game.step();
    EXPECT_TRUE(shows(button, "btn_pass.png"));
    fixture.game.stepSeconds(0.5f);
    EXPECT_TRUE(shows(button, "btn_pass_glow.png"));
    fixture.game.stepSeconds(0.5f);
    EXPECT_TRUE(shows(button, "btn_pass.png"));
    fixture.game.stepSeconds(10.0f);
    // After some 11 seconds a finite animation would have left 0 running actions, and one
    // restarted on top of itself more than 1.
    EXPECT_EQ(backgroundOf(button)->numberOfRunningActions(), 1u);  // endless
}

// A key click takes the same path to the delegate and the sound as a finger. The return value
// tells the caller whether the key was used.
TEST_F(GameButtonTest, BackKeyClicksOnlyWhileTheButtonTakesTouches) {
    QVUIGameButton* button = add("main_btn.png", "main_btn_glow.png", "Play");
    EXPECT_TRUE(button->clickFromKey());
    EXPECT_EQ(clicks.tags, std::vector<int>{7});
    EXPECT_EQ(beeps(), 1u);
    // The button stays in the scene and visible here, so the refusal that follows comes from the
    // lost registration alone.
    engine::Director::shared().touchDispatcher().removeHandler(button);
    EXPECT_FALSE(button->clickFromKey());
    EXPECT_EQ(clicks.tags.size(), 1u);
}

}  // namespace
