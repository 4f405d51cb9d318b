// The director: the first scene, replacement at the next frame, the shrink-and-grow transition,
// and ending.
#include <gtest/gtest.h>

#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/TransformActions.h"
#include "tests/engine/Probes.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Director;
using probes::Journal;
using probes::ProbeScene;

// Steps the director frame by frame and compares the journal that probe scenes write as they
// enter, exit, are cleaned up and die. A replacement waits for the next step. With a transition, a
// scene of its own runs for half a second while the old scene shrinks and the new one grows, and
// then gives way to the new one. Destruction lines come at the right moment only if the director
// alone holds the scene, which is why runFirst steps once before a test goes on.
class DirectorTest : public ::testing::Test {
protected:
    // Runs a first scene and lets the pool go, so that only the director holds it.
    ProbeScene* runFirst(const char* name) {
        ProbeScene* scene = ProbeScene::create(&journal, name);
        game.runScene(scene);
        game.step();
        return scene;
    }

    Journal journal;  // outlives the game, whose teardown still writes to it
    testsupport::HeadlessGame game;
};

TEST_F(DirectorTest, TheFirstSceneEntersAtOnce) {
    ProbeScene* scene = ProbeScene::create(&journal, "menu");
    game.director().runWithScene(scene);
    EXPECT_EQ(game.director().getRunningScene(), scene);
    // No step is needed: unlike a replacement, the first scene enters inside the call.
    EXPECT_EQ(journal, (Journal{"menu enter"}));
    EXPECT_EQ(scene->getContentSize(), game.director().winSize());
}

TEST_F(DirectorTest, ReplacingTakesEffectAtTheNextFrame) {
    runFirst("old");
    ProbeScene* next = ProbeScene::create(&journal, "new");
    // Drops the lines of the first scene's start, so the comparisons see the replacement alone.
    journal.clear();
    game.director().replaceScene(next);
    EXPECT_EQ(journal, Journal{});
    EXPECT_NE(game.director().getRunningScene(), next);

    game.step();
    EXPECT_EQ(game.director().getRunningScene(), next);
    // In a plain replacement the old scene is gone entirely before the new one enters, so the two
    // never run side by side.
    EXPECT_EQ(journal, (Journal{"old exit", "old cleanup", "old destroyed", "new enter"}));
}

TEST_F(DirectorTest, ATransitionAskedForInACallBackShowsTheNewSceneAfterHalfASecond) {
    ProbeScene* old = runFirst("old");
    engine::Node* mover = engine::Node::create();
    old->addChild(mover);
    ProbeScene* next = ProbeScene::create(&journal, "new");
    mover->runAction(engine::CallFunc::create([next] { Director::shared().replaceSceneWithTransition(next); }));
    // Serves as a clock for the old scene: 60 units in one second is one unit per frame of a
    // sixtieth.
    mover->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    game.step();  // the call-back asks; the old scene finishes its frame undisturbed
    EXPECT_EQ(game.director().getRunningScene(), old);
    journal.clear();

    game.step();  // the transition starts: the new scene enters and starts growing
    EXPECT_EQ(journal, (Journal{"new enter"}));
    auto* transition = dynamic_cast<engine::SceneTransition*>(game.director().getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->inScene(), next);
    EXPECT_EQ(transition->outScene(), old);
    const float k = engine::SceneTransition::kSmallestScale;
    // Half a second is 30 frames, so after the first one the growth from k to 1 is a thirtieth
    // done, and the old scene has shrunk by the same amount.
    EXPECT_NEAR(next->getScale(), k + (1.0f - k) / 30.0f, 1e-5);
    EXPECT_NEAR(old->getScale(), 1.0f - (1.0f - k) / 30.0f, 1e-5);

    game.step(28);
    EXPECT_TRUE(old->isRunning());  // still on screen: its actions go on while it shrinks
    // One frame before the transition, its first frame and these 28 make 30 frames, hence 30
    // units.
    EXPECT_NEAR(mover->getPositionX(), 30.0f, 1e-3);
    EXPECT_FALSE(probes::contains(journal, "old exit"));

    game.step();  // 0.5 s after the transition started
    EXPECT_EQ(game.director().getRunningScene(), next);
    // Exactly 1, not nearly: the scene must not keep a rounding error from its growth.
    EXPECT_EQ(next->getScale(), 1.0f);
    EXPECT_EQ(journal, (Journal{"new enter", "old exit", "old cleanup", "old destroyed"}));
}

TEST_F(DirectorTest, AReplacementDuringATransitionEndsItFirst) {
    runFirst("first");
    ProbeScene* second = ProbeScene::create(&journal, "second");
    game.director().replaceSceneWithTransition(second);
    // A third of the way: second is still only partly grown when the next request comes.
    game.step(10);
    ProbeScene* third = ProbeScene::create(&journal, "third");
    journal.clear();
    game.director().replaceSceneWithTransition(third);
    game.step();
    // The interrupted transition is wound up for first only. There is no exit line for second,
    // which goes straight on as the outgoing scene of the next transition.
    EXPECT_EQ(journal, (Journal{"first exit", "first cleanup", "first destroyed", "third enter"}));
    const float k = engine::SceneTransition::kSmallestScale;
    EXPECT_NEAR(second->getScale(), 1.0f - (1.0f - k) / 30.0f, 1e-5);  // shrinking from full size
    // With the frame above this makes the full 30.
    game.step(29);
    EXPECT_EQ(game.director().getRunningScene(), third);
    EXPECT_TRUE(probes::contains(journal, "second destroyed"));
}

TEST_F(DirectorTest, ATransitionWhoseGrowthIsStoppedEndsAtOnce) {
    runFirst("old");
    ProbeScene* next = ProbeScene::create(&journal, "new");
    game.director().replaceSceneWithTransition(next);
    game.step(5);
    // Takes away the growing action five frames in. The transition has to notice at the next frame
    // and finish, setting the full size itself instead of leaving the scene small.
    next->stopAllActions();
    game.step();
    EXPECT_EQ(game.director().getRunningScene(), next);
    EXPECT_EQ(next->getScale(), 1.0f);
    EXPECT_TRUE(probes::contains(journal, "old destroyed"));
}

TEST_F(DirectorTest, EndReleasesTheScenesAndEverythingRegistered) {
    runFirst("old");
    game.director().replaceSceneWithTransition(ProbeScene::create(&journal, "new"));
    // Pausing and switching the depth test off give end something to undo; both must be back at
    // their defaults afterwards.
    game.director().pause();
    game.director().setDepthTest(false);
    game.step(5);
    // Has to let go of both the old scene and the one asked for in its place, along with the
    // actions still registered.
    game.director().end();
    EXPECT_TRUE(probes::contains(journal, "old destroyed"));
    EXPECT_TRUE(probes::contains(journal, "new destroyed"));
    EXPECT_EQ(game.director().getRunningScene(), nullptr);
    EXPECT_EQ(game.director().actionManager().numberOfRunningActions(), 0u);
    EXPECT_FALSE(game.director().isPaused());
    EXPECT_TRUE(game.director().isDepthTestEnabled());
}

}  // namespace
