// The credits: the wheel on the left edge, three texts to its right, and the way back.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SceneTransition.h"
#include "engine/Sprite.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/QVCGameManager.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

using testsupport::ScreenFixture;

// True while the running scene is itself a SceneTransition; an ordinary scene makes the cast null,
// which reads as false.
bool inTransition() { return dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene()); }

// Each test runs once per screen size listed at the end of the file, so expected places are worked
// out from GetParam() and not written as fixed numbers.
class CreditLayerTest : public ::testing::TestWithParam<engine::Size> {
protected:
    // The order matters: the launch comes first, then the switch to the credits, then 0.6 s of
    // frames so that the transition is over before the screen is looked up. If the assertion
    // fails, the test body is skipped, so the tests may use credits unchecked.
    void SetUp() override {
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneCredits);
        fixture.game.stepSeconds(0.6f);
        credits = fixture.screen<QVUILCreditLayer>();
        ASSERT_NE(credits, nullptr);
    }
    // Looks at direct children only and keeps their order, which the layout test relies on when it
    // takes the texts by index.
    std::vector<const engine::Label*> labels() const {
        std::vector<const engine::Label*> out;
        for (const auto& child : credits->getChildren())
            if (auto* label = dynamic_cast<const engine::Label*>(child.get())) out.push_back(label);
        return out;
    }
    // Returns the first direct child that is a Sprite, or null if there is none. A sprite placed
    // ahead of the wheel would be measured in its stead.
    const engine::Sprite* wheel() const {
        for (const auto& child : credits->getChildren())
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) return sprite;
        return nullptr;
    }

    ScreenFixture fixture{GetParam()};
    QVUILCreditLayer* credits = nullptr;
};

TEST_P(CreditLayerTest, WheelTurnsWithItsCentreOnTheLeftEdgeHalfWayUp) {
    const engine::Sprite* sprite = wheel();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(0.0f, GetParam().height / 2.0f));
    EXPECT_FLOAT_EQ(sprite->getScale(), QVUIObject::getFinalScaleFactor(true));
    const float start = sprite->getRotation();
    fixture.game.stepSeconds(1.0f);
    // 36 degrees a second is one full turn in ten seconds. The tolerance is a little more than one
    // frame at 60 a second, which is worth 0.6 degrees.
    EXPECT_NEAR(sprite->getRotation() - start, 36.0f, 0.7f);
    EXPECT_NE(dynamic_cast<const QVUILBackgroundLayer*>(credits->getChildByTag(QVUILCreditLayer::kBackgroundTag)),
              nullptr);
}

TEST_P(CreditLayerTest, TextsStackRightOfTheWheel) {
    const float W = GetParam().width;
    const float H = GetParam().height;
    const float s = QVUIObject::getFinalScaleFactor(true);
    const engine::Sprite* sprite = wheel();
    ASSERT_NE(sprite, nullptr);
    const float wheelWidth = sprite->getContentSize().width;
    // L is the left bound of the text area and X the middle between it and the right edge. With a
    // scaled wheel width of 200 on a 480 wide screen, L = 60 + 24 = 84 and X = 282.
    const float L = 0.3f * wheelWidth * s + 0.05f * W;
    const float X = (W + L) / 2.0f;
    const std::vector<const engine::Label*> texts = labels();
    ASSERT_EQ(texts.size(), 3u);
    const engine::Label* heading = texts[0];
    const engine::Label* thanks = texts[1];
    const engine::Label* rights = texts[2];
    EXPECT_EQ(heading->getString(), "CreditsHeading");
    EXPECT_EQ(thanks->getString(), "CreditsThanks");
    EXPECT_EQ(rights->getString(), "CreditsRightsNotice");
    for (const engine::Label* label : texts) {
        EXPECT_FLOAT_EQ(label->getPositionX(), X);
        EXPECT_EQ(label->getColor(), (engine::Color3B{255, 255, 255}));
        // Half the wheel lies off screen, so only half its width is taken away. In the same
        // example the width is 0.95 * (480 - 100) = 361.
        EXPECT_FLOAT_EQ(label->getDimensions().width, 0.95f * (W - 0.5f * wheelWidth * s));
    }
    const float headingHeight = heading->getContentSize().height;
    // The top edge of the heading lies at three quarters of the height, 240 on a 320 high screen,
    // whatever the height of the text.
    EXPECT_FLOAT_EQ(heading->getPositionY(), 0.75f * H - headingHeight / 2.0f);
    EXPECT_FLOAT_EQ(thanks->getPositionY(),
                    heading->getPositionY() - headingHeight / 2.0f - 0.02f * H - thanks->getContentSize().height / 2.0f);
    // A centre at 0.6 of its own height leaves a gap of a tenth of that height below the text.
    EXPECT_FLOAT_EQ(rights->getPositionY(), 0.6f * rights->getContentSize().height);
}

TEST_P(CreditLayerTest, BackLeadsToTheMenuAndASecondTapDuringTheTransitionDoesNothing) {
    QVUIGameButton* back = fixture.button(QVUILCreditLayer::kBackButtonTag);
    ASSERT_NE(back, nullptr);
    const engine::Size size = back->adjustedContentSize();
    EXPECT_FLOAT_EQ(back->getPositionX(), 0.05f * GetParam().width + size.width / 2.0f);
    EXPECT_FLOAT_EQ(back->getPositionY(), 0.02f * GetParam().height + size.height / 2.0f);
    EXPECT_EQ(back->getZOrder(), 10);

    // Taken before the first tap, so the second tap can hit the same spot without asking the
    // button again once its screen is being left.
    const engine::Vec2 place = back->worldCentre();
    fixture.game.tap(place);
    fixture.game.step();
    ASSERT_TRUE(inTransition());
    const auto* transition = dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene());
    ASSERT_NE(transition, nullptr);
    // Kept to compare after the transition: had the second tap or the back key started another
    // switch, a different scene would be running in the end.
    const engine::Scene* arriving = transition->inScene();
    fixture.game.tap(place);
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());  // taken, and does nothing
    fixture.game.stepSeconds(0.5f);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(engine::Director::shared().getRunningScene(), arriving);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

TEST_P(CreditLayerTest, BackKeyPressesTheBackButton) {
    fixture.audio.clearCalls();
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
    fixture.game.step();
    ASSERT_TRUE(inTransition());
    fixture.game.stepSeconds(0.5f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, CreditLayerTest,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{2048, 1536}));

}  // namespace
