// Per-frame updates and interval call-backs on the fake clock, and the director's pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionInstant.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/CompositeActions.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransformActions.h"
#include "tests/engine/Probes.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Node;
using probes::Journal;
using probes::ProbeNode;

// Drives the scheduler through a headless game whose steps have a known length, and checks which
// call-backs ran, in what order and at which frame. The fixture starts a scene, and probe nodes
// added to it write their events to a shared journal. Most tests schedule something, clear the
// journal, step the game and compare. Interval timers are checked with counters or the frame
// numbers at which they fired.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scene = game.runScene(); }

    // The scene is already running, so adding the probe writes an enter line at once; tests that
    // compare the whole journal clear it first.
    ProbeNode* probe(const char* name) {
        ProbeNode* p = ProbeNode::create(&journal, name);
        scene->addChild(p);
        return p;
    }

    Journal journal;  // outlives the game, whose teardown still writes to it
    testsupport::HeadlessGame game;
    engine::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    ProbeNode* a = probe("a");
    ProbeNode* b = probe("b");
    ProbeNode* c = probe("c");
    ProbeNode* d = probe("d");
    a->scheduleUpdateWithPriority(5);
    b->scheduleUpdateWithPriority(-1);
    c->scheduleUpdateWithPriority(5);
    // Scheduling without a priority counts as 0, which places d between b at -1 and the two at 5.
    // Those two keep their scheduling order, a before c.
    d->scheduleUpdate();
    journal.clear();
    game.step();
    EXPECT_EQ(journal, (Journal{"b update", "d update", "a update", "c update"}));
    EXPECT_FLOAT_EQ(a->lastDt, testsupport::HeadlessGame::kFrame);

    // Scheduling again moves c to the new priority and doesn't add a second entry: it appears once
    // in the next frame.
    c->scheduleUpdateWithPriority(-10);
    a->unscheduleUpdate();
    journal.clear();
    game.step();
    EXPECT_EQ(journal, (Journal{"c update", "b update", "d update"}));
}

// Counts its updates; its first update unschedules a victim and schedules a newcomer.
class Meddler : public Node {
public:
    static Meddler* create() {
        auto* m = new Meddler();
        m->autorelease();
        return m;
    }
    void update(float) override {
        ++updates;
        // Acts in the first update only, so the second frame shows the settled result. Both
        // pointers must be set before that first update.
        if (updates == 1) {
            victim->unscheduleUpdate();
            // Priority 100 comes after this node's own turn, so the newcomer would still run in
            // this frame if it were admitted at once.
            newcomer->scheduleUpdateWithPriority(100);
        }
    }
    int updates = 0;
    Node* victim = nullptr;
    Node* newcomer = nullptr;
};

TEST_F(SchedulerTest, ChangesDuringTheUpdatesTakeEffectSafely) {
    Meddler* m = Meddler::create();
    scene->addChild(m);
    m->victim = probe("victim");
    m->newcomer = probe("newcomer");
    m->scheduleUpdateWithPriority(0);
    // Priority 1 puts the victim after the meddler at 0, so its update is still due when it is
    // unscheduled.
    m->victim->scheduleUpdateWithPriority(1);
    journal.clear();
    game.step();
    EXPECT_EQ(journal, Journal{});  // the victim was unscheduled before its turn; the newcomer waits
    game.step();
    EXPECT_EQ(journal, (Journal{"newcomer update"}));
    EXPECT_EQ(m->updates, 2);
}

struct IntervalCase {
    const char* name;
    float dt;
    int framesPerSecond;  // frames after which each whole second is reached
};

class IntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, FiresOnEachWholeSecond) {
    const IntervalCase& c = GetParam();
    Node* node = probe("timer");
    std::vector<int> firedAtFrame;
    int frame = 0;
    node->schedule("tick", 1.0f, [&](float dt) {
        firedAtFrame.push_back(frame);
        // The call-back receives the interval, not the length of the frame that triggered it.
        EXPECT_FLOAT_EQ(dt, 1.0f);
    });
    // Assigns the outer variable, which the call-back captured by reference; a new loop variable
    // would leave the recorded frames at 0.
    for (frame = 1; frame <= 3 * c.framesPerSecond; ++frame) game.step(1, c.dt);
    EXPECT_EQ(firedAtFrame, (std::vector<int>{c.framesPerSecond, 2 * c.framesPerSecond, 3 * c.framesPerSecond}));
}

// Most of these steps have no exact float value. 0.04f lies slightly below 0.04, so 25 of them add
// up to just under 1, and a strict comparison would fire one frame late.
INSTANTIATE_TEST_SUITE_P(Steps, IntervalTest, ::testing::Values(
    IntervalCase{"sixtiethOfASecond", 1.0f / 60.0f, 60},
    IntervalCase{"tenthOfASecond", 0.1f, 10},
    IntervalCase{"thirdOfASecond", 1.0f / 3.0f, 3},
    IntervalCase{"twentyFifthRoundedDownInFloat", 0.04f, 25},
    IntervalCase{"wholeSecond", 1.0f, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SchedulerTest, ALongStepCatchesUpOncePerSecond) {
    Node* node = probe("timer");
    int fired = 0;
    node->schedule("tick", 1.0f, [&](float) { ++fired; });
    // 3.5 seconds hold three whole intervals and leave 0.5 over. The remainder is kept, so the
    // next half second completes the fourth.
    game.step(1, 3.5f);
    EXPECT_EQ(fired, 3);
    game.step(1, 0.5f);
    EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, ACallBackMayUnscheduleOrReplaceItself) {
    Node* node = probe("timer");
    int once = 0;
    int replaced = 0;
    int replacement = 0;
    node->schedule("once", 1.0f, [&](float) {
        ++once;
        node->unschedule("once");
    });
    node->schedule("swap", 1.0f, [&](float) {
        ++replaced;
        // Reusing the key from inside the running call-back replaces it: the old timer loses the
        // firings it had left in this step.
        node->schedule("swap", 0.5f, [&](float) { ++replacement; });
    });
    game.step(1, 5.0f);  // would fire five times each
    EXPECT_EQ(once, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(replacement, 0);  // scheduled during the step: its clock starts next frame
    // One second at an interval of 0.5 fires the replacement twice.
    game.step(1, 1.0f);
    EXPECT_EQ(replacement, 2);
    EXPECT_EQ(once, 1);
}

// An action's call-back runs in the frame's action step, before the updates of the same frame:
// what it schedules must not be handed the time the action has just used.
TEST_F(SchedulerTest, WhatAnActionsCallBackSchedulesStartsItsClockNextFrame) {
    ProbeNode* node = probe("node");
    ProbeNode* later = probe("later");
    std::vector<int> firedAtFrame;
    int frame = 0;
    node->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([&] {
            later->scheduleUpdate();
            node->schedule("tick", 0.5f, [&](float) { firedAtFrame.push_back(frame); });
        }),
    }));
    // The delay of 0.5 is used up after two steps of 0.25. The loop leaves the frame number at 3,
    // where the next loop goes on.
    for (frame = 1; frame <= 2; ++frame) game.step(1, 0.25f);  // the call-back runs in frame 2
    EXPECT_FALSE(probes::contains(journal, "later update"));
    for (; frame <= 6; ++frame) game.step(1, 0.25f);
    EXPECT_TRUE(probes::contains(journal, "later update"));
    // The clock starts with frame 3, so 0.5 is reached in frame 4 and again in frame 6. Counting
    // frame 2 as well would give 3 and 5.
    EXPECT_EQ(firedAtFrame, (std::vector<int>{4, 6}));  // every half second after frame 2
}

TEST_F(SchedulerTest, APausedNodeGetsNoUpdatesAndItsClockStops) {
    ProbeNode* node = probe("paused");
    int fired = 0;
    node->scheduleUpdate();
    node->schedule("tick", 1.0f, [&](float) { ++fired; });
    game.step(30);
    node->pauseSchedulerAndActions();
    journal.clear();
    game.step(120);
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(fired, 0);
    node->resumeSchedulerAndActions();
    // With the 30 frames before the pause this makes 59, one short of a second; the 120 paused
    // frames count for nothing.
    game.step(29);
    EXPECT_EQ(fired, 0);
    game.step(1);
    EXPECT_EQ(fired, 1);  // half a second before the pause, half after
}

TEST_F(SchedulerTest, ThePausedDirectorStopsTimeButStillDrainsThePool) {
    ProbeNode* node = probe("node");
    node->scheduleUpdate();
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    game.step(30);
    game.director().pause();
    journal.clear();
    // The pool has the only reference, so the destroyed line shows that the drain still happens.
    // No node update line may join it while time stands still.
    ProbeNode::create(&journal, "loose");  // autoreleased, held by nobody
    game.step(60);
    EXPECT_EQ(journal, (Journal{"loose destroyed"}));
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(engine::AutoreleasePool::shared().pendingCount(), 0u);

    game.director().resume();
    game.step(30);
    // Exact, unlike the check halfway: a finished move must end on its target without leftover
    // rounding.
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_TRUE(probes::contains(journal, "node update"));
}

}  // namespace
