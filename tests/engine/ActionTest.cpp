// Timed actions on the fake clock: exact ends, hand-over of unused time, composition, pause, and
// call-backs that change what is running.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionInstant.h"
#include "engine/CompositeActions.h"
#include "engine/core/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransformActions.h"
#include "engine/VisibilityActions.h"
#include "tests/engine/Probes.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::CallFunc;
using engine::Node;
using engine::RefPtr;
using engine::Sequence;
using engine::Vec2;

// Each test gets a fresh game with a running scene and one node in it. The node has to be in that
// scene for its actions to advance, and being its child keeps it alive, as the pointers here own
// nothing.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = game.runScene();
        node = Node::create();
        scene->addChild(node);
    }

    testsupport::HeadlessGame game;
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

// A step without a time is a sixtieth of a second, so 30 of them make the half second.
TEST_F(ActionTest, AHalfSecondMoveLandsAfterThirtyFramesAndCallsBackOnce) {
    int calls = 0;
    node->setPosition(10, 10);
    node->runAction(Sequence::create({engine::MoveTo::create(0.5f, {100, 40}), CallFunc::create([&] { ++calls; })}));

    game.step(15);
    // Halfway in time is halfway in space: x is (10 + 100) / 2 = 55 and y is (10 + 40) / 2 = 25.
    EXPECT_NEAR(node->getPositionX(), 55.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 25.0f, 1e-3);
    game.step(14);
    // After 29 frames the move must still be short of its end, which shows that frame 30 is the
    // one that finishes it.
    EXPECT_NE(node->getPosition(), Vec2(100, 40));
    EXPECT_EQ(calls, 0);
    game.step(1);
    // Compared exactly: the last step has to land on the target itself, not on a sum of rounded
    // parts.
    EXPECT_EQ(node->getPosition(), Vec2(100, 40));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    game.step(30);
    EXPECT_EQ(calls, 1);
}

// One frame length and the number of such frames that make up a second, the length of the whole
// sequence under test.
struct StepCase {
    const char* name;
    float dt;
    int framesPerSecond;
};

class SequenceTimingTest : public ActionTest, public ::testing::WithParamInterface<StepCase> {};

// Frame times that float rounds up or down must not shift the end by a frame.
TEST_P(SequenceTimingTest, EndsOnTheFrameItsPartsAddUpTo) {
    const StepCase& c = GetParam();
    int calls = 0;
    node->runAction(Sequence::create({
        engine::MoveBy::create(0.5f, {10, 0}), engine::MoveBy::create(0.25f, {0, 10}),
        engine::DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }),
    }));
    // One frame short of 0.5 + 0.25 + 0.25 s. Both moves are over by then, even with
    // quarter-second frames, where three steps make exactly 0.75 s; only the delay is left.
    game.step(c.framesPerSecond - 1, c.dt);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    game.step(1, c.dt);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, SequenceTimingTest, ::testing::Values(
    StepCase{"sixtieth", 1.0f / 60.0f, 60}, StepCase{"fiftiethRoundedDown", 0.02f, 50},
    StepCase{"twentyFifthRoundedDown", 0.04f, 25}, StepCase{"quarter", 0.25f, 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ActionTest, MoveAndRotateTogetherEndTogether) {
    bool landed = false;
    node->runAction(Sequence::create({
        engine::Spawn::create({engine::MoveTo::create(1.0f, {240, 160}), engine::RotateBy::create(1.0f, 180)}),
        CallFunc::create([&] { landed = true; }),
    }));
    game.step(30);
    // After 30 of 60 frames both are halfway: 90 of 180 degrees, and x at 120 of 240.
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 120.0f, 1e-3);
    game.step(29);
    EXPECT_FALSE(landed);
    game.step(1);
    EXPECT_TRUE(landed);
    EXPECT_EQ(node->getRotation(), 180.0f);
    EXPECT_EQ(node->getPosition(), Vec2(240, 160));
}

TEST_F(ActionTest, TenBlinksOverTwoSecondsThenAFadeOutOverOne) {
    node->runAction(Sequence::create({engine::Blink::create(2.0f, 10), engine::FadeOut::create(1.0f)}));
    // Counts changes from visible to hidden, not hidden frames, so a blink counts once however
    // many frames it stays hidden. Ten blinks in two seconds take 12 frames each.
    int hides = 0;
    bool wasVisible = true;
    for (int frame = 1; frame <= 120; ++frame) {
        game.step();
        if (wasVisible && !node->isVisible()) ++hides;
        wasVisible = node->isVisible();
        // Frame 120 is left out, as it is where the blink ends and the fade takes over; before it
        // the opacity must be untouched.
        if (frame < 120) {
            EXPECT_EQ(node->getOpacity(), 255) << frame;
        }
    }
    EXPECT_EQ(hides, 10);
    EXPECT_TRUE(node->isVisible());  // the blinking gives back the visibility it found
    game.step(30);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_TRUE(node->isVisible());
    game.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnEndlessTurnEverySixSecondsKeepsItsPace) {
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360)));
    game.step(180);
    // Three of the six seconds are half a turn.
    EXPECT_NEAR(node->getRotation(), 180.0f, 1e-2);
    game.step(180);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-2);
    game.step(60 * 60);  // a minute later: ten more turns, no drift
    // The angle keeps adding up and is not wrapped at 360: one turn before and ten in this minute
    // make 3960 degrees. The tolerance is wider because floats are coarser at that size.
    EXPECT_NEAR(node->getRotation(), 11 * 360.0f, 1e-1);
    game.step(90);
    // Ninety frames are 1.5 s, a quarter of a turn.
    EXPECT_NEAR(node->getRotation(), 11 * 360.0f + 90.0f, 1e-1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, UnusedTimePassesFromPartToPartWithinOneStep) {
    // Three 0.1 s moves and a call-back, stepped 0.25 s at a time: the second step (0.5 s in)
    // finishes all of them; the repeat carries its remainder into the next run.
    int calls = 0;
    node->runAction(Sequence::create({
        engine::MoveBy::create(0.1f, {1, 0}), engine::MoveBy::create(0.1f, {1, 0}),
        engine::MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++calls; }),
    }));
    game.step(1, 0.25f);
    // 0.25 s covers two whole moves and half of the third, hence 2.5; with one part per step x
    // would be no more than 1.
    EXPECT_NEAR(node->getPositionX(), 2.5f, 1e-4);
    EXPECT_EQ(calls, 0);
    game.step(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    EXPECT_EQ(calls, 1);

    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {10, 0})));
    // A single step of 2.5 s holds two full runs and half of a third, so 10 + 10 + 5 = 25.
    game.step(1, 2.5f);
    EXPECT_NEAR(other->getPositionX(), 25.0f, 1e-3);
}

TEST_F(ActionTest, APausedNodeResumesWhereItStopped) {
    node->runAction(engine::MoveTo::create(1.0f, {60, 0}));
    Node* sibling = Node::create();
    scene->addChild(sibling);
    sibling->runAction(engine::MoveTo::create(1.0f, {60, 0}));

    game.step(20);
    node->pauseSchedulerAndActions();
    game.step(100);
    // Still the 20 frames' worth from before the pause; the 100 frames in between must not count.
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3);
    EXPECT_EQ(sibling->getPositionX(), 60.0f);  // only the paused node stands still
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    node->runAction(engine::RotateBy::create(1.0f, 90));  // added while paused: waits too
    game.step(10);
    EXPECT_EQ(node->getRotation(), 0.0f);
    node->resumeSchedulerAndActions();
    // The move has 40 of its 60 frames left and ends exactly now. The turn starts only with the
    // resume, so it reaches 40/60 of 90 degrees, which is 60.
    game.step(40);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_NEAR(node->getRotation(), 60.0f, 1e-3);
}

// Removal with cleanup also stops the node's actions, here from inside the very sequence that is
// being stepped.
TEST_F(ActionTest, ACallBackMayRemoveItsOwnNode) {
    probes::Journal journal;
    probes::ProbeNode* probe = probes::ProbeNode::create(&journal, "card");
    scene->addChild(probe);
    probe->runAction(Sequence::create({
        engine::MoveBy::create(0.5f, {10, 0}),
        CallFunc::create([probe] { probe->removeFromParentAndCleanup(true); }),
        CallFunc::create([&journal] { journal.push_back("after removal"); }),
    }));
    game.step(30);
    EXPECT_TRUE(probes::contains(journal, "card destroyed"));
    EXPECT_FALSE(probes::contains(journal, "after removal"));  // the cleanup stopped the sequence
    EXPECT_EQ(game.director().actionManager().numberOfRunningActions(), 0u);
}

// Without cleanup the actions go on, so the node must outlive its removal from the scene until the
// current step is done with it.
TEST_F(ActionTest, ANodeLetGoByItsOwnCallBackLivesUntilTheStepEnds) {
    probes::Journal journal;
    probes::ProbeNode* probe = probes::ProbeNode::create(&journal, "card");
    scene->addChild(probe);
    game.step();  // the pool lets go: the scene alone holds the probe
    probe->runAction(Sequence::create({
        CallFunc::create([probe] { probe->removeFromParentAndCleanup(false); }),
        CallFunc::create([&journal] { journal.push_back("rest of the step"); }),
        engine::MoveBy::create(1.0f, {10, 0}),
    }));
    game.step();
    // The order is the point: the second call-back still runs after the exit, and the node is
    // destroyed after that.
    EXPECT_EQ(journal, (probes::Journal{"card enter", "card exit", "rest of the step", "card destroyed"}));
    // The one-second move had barely begun; it went with its node instead of running on without a
    // target.
    EXPECT_EQ(game.director().actionManager().numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallBackMayStopOrReplaceTheActionsOfItsNode) {
    int later = 0;
    // Held by a RefPtr so that its target can still be read after the node has dropped it.
    RefPtr<engine::Action> sequence(Sequence::create({
        CallFunc::create([this] {
            // Stops the sequence that is running this call-back as well as the turn added after
            // it; the move started next must survive as the single action left.
            node->stopAllActions();
            node->runAction(engine::MoveTo::create(0.5f, {5, 5}));
        }),
        CallFunc::create([&later] { ++later; }),
    }));
    node->runAction(sequence);
    node->runAction(engine::RotateBy::create(1.0f, 90));
    game.step();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(sequence->getTarget(), nullptr);
    game.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getRotation(), 0.0f);  // stopped before its first step
}

TEST_F(ActionTest, StoppingABlinkEarlyRestoresVisibilityAndTagsFindActions) {
    auto* blink = engine::Blink::create(1.0f, 2);
    blink->setTag(42);
    node->runAction(blink);
    // Two blinks in a second take 30 frames each, the first 15 of them hidden, so frame 10 falls
    // where the node is invisible.
    game.step(10);  // a sixth of the way: inside the first hidden half
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getActionByTag(42), blink);
    node->stopActionByTag(42);
    // Stopped while hidden, the action has to restore the visibility itself, as its normal end
    // will not come.
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getActionByTag(42), nullptr);
}

TEST_F(ActionTest, ARunningActionIsNotStartedOnASecondNode) {
    engine::LogCapture log;
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = engine::MoveBy::create(1.0f, {10, 0});
    node->runAction(move);
    other->runAction(move);
    // The second node refuses the action, and the first keeps it as its target; one action object
    // carries the progress of a single run.
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), node);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitForItToEnter) {
    // The RefPtr keeps the node alive, as it has no parent yet to hold it.
    RefPtr<Node> loose(Node::create());
    loose->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    game.step(30);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    scene->addChild(loose);
    // The full half second is still needed after entering, so the 30 frames spent outside took
    // nothing off the move.
    game.step(30);
    EXPECT_EQ(loose->getPositionX(), 10.0f);
}

TEST_F(ActionTest, ANodeThatDiesDropsItsActions) {
    RefPtr<Node> loose(Node::create());
    loose->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 10)));
    // The action is registered although its node is in no scene; it waits, but it counts.
    EXPECT_EQ(game.director().actionManager().numberOfRunningActions(), 1u);
    // Gives up the test's hold on the node. The step that follows lets the pool release its share,
    // and an endless action must not be what keeps the node alive.
    loose = nullptr;
    game.step();
    EXPECT_EQ(game.director().actionManager().numberOfRunningActions(), 0u);
}

}  // namespace
