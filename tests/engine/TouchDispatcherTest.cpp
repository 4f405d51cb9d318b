// Targeted touch dispatch: priorities, swallowing, claims, changes during an event, and the
// conversion from view coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"
#include "tests/engine/Probes.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Touch;
using engine::Vec2;
using probes::Journal;

// A node that handles touches, writing "<name> began|moved|ended|cancelled" lines; `claims`
// decides began's answer and `onEvent` lets a test act from inside a call-back.
class Handler : public engine::Node, public engine::TouchHandler {
public:
    // The handler is autoreleased, so the pool owns it at first and it lives on only if something,
    // such as the scene, retains it before the pool drains.
    static Handler* create(Journal* journal, std::string name, bool claims) {
        auto* h = new Handler(journal, std::move(name), claims);
        h->autorelease();
        return h;
    }

    bool onTouchBegan(Touch* touch) override {
        // Noted before the answer is read, so an onEvent call-back can still change claims for
        // this very touch.
        note("began", touch);
        return claims;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }

    bool claims;
    std::function<void(const std::string& event)> onEvent;
    Vec2 lastLocation, lastPrevious, lastStart;

protected:
    Handler(Journal* journal, std::string name, bool claim) : claims(claim), journal_(journal), name_(std::move(name)) {}
    ~Handler() override { journal_->push_back(name_ + " destroyed"); }

private:
    void note(const char* event, Touch* touch) {
        journal_->push_back(name_ + " " + event);
        // Locations are copied before the call-back runs, so onEvent can decide by the place of
        // the current touch.
        lastLocation = touch->getLocation();
        lastPrevious = touch->getPreviousLocation();
        lastStart = touch->getStartLocation();
        if (onEvent) onEvent(event);
    }
    Journal* journal_;
    std::string name_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { scene = game.runScene(); }

    Handler* add(const char* name, int priority, bool claims, bool swallows) {
        Handler* h = Handler::create(&journal, name, claims);
        // The scene retains the handler and so keeps it alive after the pool drains; the
        // dispatcher is then given its priority and whether it swallows.
        scene->addChild(h);
        dispatcher().addTargetedHandler(h, priority, swallows);
        return h;
    }
    engine::TouchDispatcher& dispatcher() { return game.director().touchDispatcher(); }

    Journal journal;  // outlives the game, whose teardown still writes to it
    testsupport::HeadlessGame game{{480, 320}};
    engine::Scene* scene = nullptr;
};

TEST_F(TouchDispatcherTest, LowerPrioritiesAreAskedFirstEqualOnesInRegistrationOrder) {
    // Registered out of priority order, and all declining, so that each is asked. The swallow flag
    // has no effect without a claim. The two with priority 0 keep their order, a before b.
    add("c", 5, false, true);
    add("a", 0, false, true);
    add("b", 0, false, true);
    add("p", -1, false, true);
    game.touchBegan({1, 1});
    EXPECT_EQ(journal, (Journal{"p began", "a began", "b began", "c began"}));
}

TEST_F(TouchDispatcherTest, ASwallowingClaimerKeepsTheTouchFromLaterHandlers) {
    // This one claims without swallowing, so the touch travels on. The next has the swallow flag
    // but declines, so it stops nothing. The third claims and swallows, and "behind" is never
    // asked. Moves and the end then go only to the two claimers.
    add("sharer", -1, true, false);
    add("declines", 0, false, true);
    add("swallower", 1, true, true);
    add("behind", 2, true, true);
    game.touchBegan({1, 1});
    game.touchMoved({2, 2});
    game.touchEnded({3, 3});
    EXPECT_EQ(journal, (Journal{"sharer began", "declines began", "swallower began",
                                "sharer moved", "swallower moved", "sharer ended", "swallower ended"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TouchesArriveInEngineCoordinates) {
    Handler* h = add("h", 0, true, true);
    // Sent straight to the dispatcher in view coordinates, where y grows downwards. With a view
    // 320 high, 300 becomes 320 - 300 = 20. The game helper used below takes engine coordinates.
    game.director().touchDispatcher().touchBegan(0, {10, 300});  // view: origin top left
    EXPECT_EQ(h->lastLocation, Vec2(10, 20));
    game.touchMoved({40, 60});
    EXPECT_EQ(h->lastLocation, Vec2(40, 60));
    EXPECT_EQ(h->lastPrevious, Vec2(10, 20));
    game.touchEnded({50, 70});
    EXPECT_EQ(h->lastPrevious, Vec2(40, 60));
    // The start stays at the first place while the previous location follows each event.
    EXPECT_EQ(h->lastStart, Vec2(10, 20));
}

TEST_F(TouchDispatcherTest, TwoFingersAreClaimedSeparately) {
    Handler* left = add("left", 0, false, true);
    add("right", 1, true, true);
    // The claim is decided inside began, by place: x 10 is below 100 and is claimed, x 300 is
    // declined and passes on to the right handler.
    left->onEvent = [left](const std::string&) { left->claims = left->lastLocation.x < 100; };
    game.touchBegan({10, 10}, 1);   // left claims it
    game.touchBegan({300, 10}, 2);  // left declines, right claims
    // The fingers end in the opposite order, so each end has to be matched to its claimer by touch
    // id.
    game.touchEnded({300, 10}, 2);
    game.touchEnded({10, 10}, 1);
    EXPECT_EQ(journal, (Journal{"left began", "left began", "right began", "right ended", "left ended"}));
}

TEST_F(TouchDispatcherTest, HandlersAddedOrRemovedDuringAnEventCountFromTheNextOne) {
    Handler* first = add("first", 0, false, false);
    Handler* second = add("second", 1, false, false);
    // In the scene but not yet registered, so it stays alive without hearing any touches.
    Handler* late = Handler::create(&journal, "late", false);
    scene->addChild(late);
    first->onEvent = [&](const std::string&) {
        dispatcher().removeHandler(second);
        dispatcher().addTargetedHandler(late, -5, false);
        first->onEvent = nullptr;
    };
    game.touchBegan({1, 1}, 1);
    // The removal takes effect at once, as second is not asked even for this touch. The addition
    // waits: late has the lowest priority but hears nothing until the next touch.
    EXPECT_EQ(journal, (Journal{"first began"}));
    journal.clear();
    game.touchBegan({1, 1}, 2);
    EXPECT_EQ(journal, (Journal{"late began", "first began"}));
    EXPECT_EQ(dispatcher().handlerCount(), 2u);
}

TEST_F(TouchDispatcherTest, AHandlerRemovedWhileHoldingATouchHearsNoMoreOfIt) {
    Handler* holder = add("holder", 0, true, true);
    game.touchBegan({1, 1});
    dispatcher().removeHandler(holder);
    dispatcher().addTargetedHandler(holder, 0, true);  // back again, but without the old claim
    // The claim went with the old registration, so neither the move nor the end reaches the holder
    // although it is registered again.
    game.touchMoved({2, 2});
    game.touchEnded({2, 2});
    EXPECT_EQ(journal, (Journal{"holder began"}));

    // Removed by another claimer in the middle of delivering a move.
    Handler* sharer = add("sharer", -1, true, false);
    journal.clear();
    game.touchBegan({1, 1}, 3);
    // The sharer has the lower priority and hears the move first. It removes the holder before the
    // holder's turn, so the holder gets neither this move nor the end.
    sharer->onEvent = [&](const std::string& event) {
        if (event == "moved") dispatcher().removeHandler(holder);
    };
    game.touchMoved({2, 2}, 3);
    game.touchEnded({2, 2}, 3);
    EXPECT_EQ(journal, (Journal{"sharer began", "holder began", "sharer moved", "sharer ended"}));
}

TEST_F(TouchDispatcherTest, AHandlerMayRemoveItsOwnNodeInItsCallBack) {
    Handler* button = add("button", 0, true, false);
    add("other", 1, true, true);
    // Without this step the pool would still hold the button, and removing it from the scene would
    // not destroy it during the tap.
    game.step();  // the pool lets go: the scene alone holds the handlers
    button->onEvent = [button](const std::string& event) {
        if (event == "ended") button->removeFromParentAndCleanup(true);
    };
    game.tap({5, 5});
    // The button is destroyed before the other handler hears the end, so delivery must carry on
    // past a handler that has gone.
    EXPECT_EQ(journal, (Journal{"button began", "other began", "button ended", "button destroyed", "other ended"}));
    EXPECT_EQ(dispatcher().handlerCount(), 1u);  // the destructor unregistered it
    journal.clear();
    game.tap({5, 5});
    EXPECT_EQ(journal, (Journal{"other began", "other ended"}));
}

TEST_F(TouchDispatcherTest, RegisteringTwiceKeepsOneRegistration) {
    Handler* h = add("h", 0, true, true);
    // Registering again under another priority must not add a second entry, or one tap would be
    // heard twice.
    dispatcher().addTargetedHandler(h, -3, true);
    EXPECT_EQ(dispatcher().handlerCount(), 1u);
    EXPECT_TRUE(h->isRegisteredForTouches());
    game.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"h began", "h ended"}));
}

TEST_F(TouchDispatcherTest, ACancelledTouchReachesOnlyItsClaimer) {
    add("claimer", 0, true, false);
    add("bystander", 1, false, false);
    game.touchBegan({1, 1});
    // Both handlers were asked, but only the one that claimed the touch is told of the cancel,
    // which also ends the touch.
    game.touchCancelled({1, 1});
    game.touchEnded({1, 1});  // already over: ignored
    EXPECT_EQ(journal, (Journal{"claimer began", "bystander began", "claimer cancelled"}));
}

}  // namespace
