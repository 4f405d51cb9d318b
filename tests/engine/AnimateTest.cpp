// Frame animations: which frame shows when, gaps, restoring the first frame, and repeats on a
// running scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CompositeActions.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "SpriteTestData.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

// Drives frame animations on one sprite that starts on card_a.png and compares the name of the
// displayed frame with the expected timetable. SetUp loads the sheet before it makes the sprite,
// because frames are found by name in the shared cache; walk builds the animation and shown turns
// the displayed frame back into a name. The earlier tests call startWithTarget, step and stop on
// the action by hand. The later ones hand it to runAction on a running scene and let the game's
// frames drive it.
class AnimateTest : public SpriteDataTest {
protected:
    void SetUp() override {
        SpriteDataTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // sprite.
        ASSERT_TRUE(game.loadSheets({"cards.plist"}));
        sprite = Sprite::createWithSpriteFrameName("card_a.png");
        original = frame("card_a.png");
    }
    void TearDown() override {
        // The sprite is let go before the base fixture tears down its own part.
        sprite = nullptr;
        SpriteDataTest::TearDown();
    }

    SpriteFrame* frame(const char* name) { return frames.spriteFrameByName(name); }
    // The three-frame walk of the sheet, 0.1 s a frame.
    Animation* walk(float delay = 0.1f) {
        Animation* animation = Animation::create();
        for (const char* name : {"anim_1.png", "anim_2.png", "anim_3.png"}) animation->addSpriteFrame(frame(name));
        // The delay is per frame: three frames at 0.1 s run for 0.3 s, and at 0.05 s for 0.15 s.
        animation->setDelayPerUnit(delay);
        return animation;
    }
    // Asks the sprite about each known name in turn and returns the first match. A frame outside
    // these four reads as "?", so a wrong frame shows up as a failed comparison.
    std::string shown() const {
        for (const std::string name : {"card_a.png", "anim_1.png", "anim_2.png", "anim_3.png"})
            if (sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(name))) return name;
        return "?";
    }
    // Declared before the two RefPtr members, so it is destroyed after them.
    testsupport::HeadlessGame game;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    RefPtr<Sprite> sprite;
    RefPtr<SpriteFrame> original;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThenRestoresOrKeepsTheLast) {
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        // Each round starts from card_a.png, whatever the round before left on the sprite.
        sprite->setDisplayFrame(original);
        RefPtr<Animate> animate = Animate::create(walk(), restore);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
        animate->startWithTarget(sprite);
        EXPECT_EQ(shown(), "card_a.png") << "nothing changes before the first step";
        // The elapsed times are 0.05, 0.10, 0.15, 0.20 and 0.25 s. A frame takes over on its
        // boundary, so 0.10 already shows anim_2.png and 0.20 shows anim_3.png.
        const std::pair<double, const char*> steps[] = {
            {0.05, "anim_1.png"}, {0.05, "anim_2.png"}, {0.05, "anim_2.png"}, {0.05, "anim_3.png"},
            {0.05, "anim_3.png"},
        };
        for (auto [dt, expected] : steps) {
            EXPECT_EQ(animate->step(dt), 0.0);
            EXPECT_EQ(shown(), expected) << "after " << animate->getElapsed() << " s";
        }
        EXPECT_EQ(sprite->getContentSize(), Size(10, 8)) << "the size follows the frame";
        // 0.25 s have run, so 0.08 more reaches 0.33 and overshoots the 0.3 s run by 0.03.
        EXPECT_NEAR(animate->step(0.08), 0.03, 1e-6) << "the unused time is handed back";
        EXPECT_TRUE(animate->isDone());
        EXPECT_EQ(shown(), "anim_3.png") << "the last step shows the last frame";
        // Restoring belongs to stop, not to the last step: anim_3.png is still up when the action
        // is done, and only now may card_a.png and its 16 by 24 size come back.
        animate->stop();
        EXPECT_EQ(shown(), restore ? "card_a.png" : "anim_3.png");
        EXPECT_EQ(sprite->getContentSize(), restore ? Size(16, 24) : Size(10, 8));
    }
}

TEST_F(AnimateTest, FrameStepsOfASixtiethLandOnEachFrameOnTime) {
    RefPtr<Animate> animate = Animate::create(walk(0.05f), false);
    animate->startWithTarget(sprite);
    const char* names[] = {"anim_1.png", "anim_2.png", "anim_3.png"};
    // Steps 1 and 2 expect index 0, steps 3 to 5 index 1, steps 6 to 8 index 2. Step 9 divides to
    // 3, which the minimum holds at the last frame as the 0.15 s run ends.
    for (int frameNumber = 1; frameNumber <= 9; ++frameNumber) {
        animate->step(1.0 / 60.0);
        // 3 steps of 1/60 make exactly one 0.05 s frame; float sums must not show a frame late.
        int expected = std::min(2, frameNumber / 3);
        EXPECT_EQ(shown(), names[expected]) << "step " << frameNumber;
    }
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, AGapKeepsTheFrameBeforeItAndTakesItsTurn) {
    Animation* animation = Animation::create();
    animation->addSpriteFrame(frame("anim_1.png"));
    {
        engine::LogCapture quiet;
        animation->addSpriteFrame(frames.spriteFrameByName("missing_2.png"));  // null, as the loader may add
    }
    animation->addSpriteFrame(frame("anim_3.png"));
    animation->setDelayPerUnit(0.1f);
    // The null entry counts as a frame, which is why the duration below is 0.3 s and not 0.2.
    ASSERT_EQ(animation->frameCount(), 3u);
    EXPECT_EQ(animation->frameAt(1), nullptr);

    RefPtr<Animate> animate = Animate::create(animation, true);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    animate->startWithTarget(sprite);
    // The three steps reach 0.05, 0.15 and 0.25 s. The middle one falls in the gap's slot from 0.1
    // to 0.2 s; had the gap been dropped, anim_3.png would show there already.
    animate->step(0.05);
    EXPECT_EQ(shown(), "anim_1.png");
    animate->step(0.1);
    EXPECT_EQ(shown(), "anim_1.png");
    animate->step(0.1);
    EXPECT_EQ(shown(), "anim_3.png");
}

TEST_F(AnimateTest, NothingToShowEndsAtOnceAndLeavesTheSprite) {
    engine::LogCapture capture;
    for (Animation* animation : {Animation::create(), static_cast<Animation*>(nullptr)}) {
        RefPtr<Animate> animate = Animate::create(animation, false);
        EXPECT_EQ(animate->getDuration(), 0.0f);
        animate->startWithTarget(sprite);
        // A run of no length uses up nothing, so the whole 0.02 s comes back.
        EXPECT_NEAR(animate->step(0.02), 0.02, 1e-9);
        EXPECT_TRUE(animate->isDone());
        animate->stop();
        EXPECT_EQ(shown(), "card_a.png");
    }
    EXPECT_EQ(capture.messages().size(), 1u) << "only the missing animation is worth a line";

    // A node that is not a sprite is left alone.
    RefPtr<engine::Node> node = engine::Node::create();
    RefPtr<Animate> animate = Animate::create(walk(), true);
    animate->startWithTarget(node);
    animate->step(0.15);
    animate->stop();
    // The capture still holds the line for the null animation; the target that is no sprite adds
    // the second.
    EXPECT_EQ(capture.messages().size(), 2u);
}

TEST_F(AnimateTest, RepeatedOnARunningSceneLoopsAndAStopRestores) {
    game.runScene()->addChild(sprite);
    sprite->runAction(engine::RepeatForever::create(Animate::create(walk(), false)));
    // One frame of the given length each time: the totals are 0.05, 0.25 and 0.35 s.
    game.step(1, 0.05f);
    EXPECT_EQ(shown(), "anim_1.png");
    game.step(1, 0.2f);
    EXPECT_EQ(shown(), "anim_3.png");
    game.step(1, 0.1f);  // 0.35 s: the second run's first frame
    EXPECT_EQ(shown(), "anim_1.png");

    // The looping run was made without restoring, so anim_1.png stays on the sprite and becomes
    // the frame that the next run has to bring back.
    sprite->stopAllActions();
    sprite->runAction(Animate::create(walk(), true));
    game.step(1, 0.15f);
    EXPECT_EQ(shown(), "anim_2.png");
    // Stops the run halfway, at 0.15 of 0.3 s: restoring must not depend on the animation having
    // finished.
    sprite->stopAllActions();
    EXPECT_EQ(shown(), "anim_1.png") << "the frame it had when this run began";
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ASpriteThatDiesMidRunTakesItsAnimationAlong) {
    engine::Scene* scene = game.runScene();
    scene->addChild(sprite);
    // Held here so that the action outlives the sprite and can still be asked for its target.
    RefPtr<engine::Action> repeat = engine::RepeatForever::create(Animate::create(walk(), true));
    sprite->runAction(repeat);
    game.step(1, 0.15f);
    sprite->removeFromParentAndCleanup(false);  // leaves without stopping its actions
    sprite = nullptr;                           // and dies here
    // Further frames must get by without the dead sprite, and the target must read as null
    // afterwards instead of pointing at it.
    game.step(3);
    EXPECT_EQ(repeat->getTarget(), nullptr);
}

}  // namespace
