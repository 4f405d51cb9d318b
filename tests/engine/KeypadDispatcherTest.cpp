// The back key: newest handler first, the first taker ends it, and a list that changes under the
// dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Scene.h"
#include "engine/SceneTransition.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::KeypadDispatcher;
using engine::KeypadHandler;

// Checks which handlers are asked about the back key and in what order. Each handler writes its id
// to a log owned by the test, may run an action while it is being asked, and answers whether it
// takes the key. The log thus gives the order, and the dispatch's result tells whether somebody
// took it. The last test goes through the director, which keeps the key to itself while a
// transition runs.
class Handler : public KeypadHandler {
public:
    Handler(std::vector<int>& log, int id, bool takes) : log_(log), id_(id), takes_(takes) {}
    bool onBackKey() override {
        log_.push_back(id_);
        if (then) then();
        return takes_;
    }
    std::function<void()> then;

private:
    // A reference, so the log must outlive the handler; the tests declare it first.
    std::vector<int>& log_;
    int id_;
    bool takes_;
};

TEST(KeypadDispatcherTest, NewestFirstAndTheFirstTakerEndsIt) {
    KeypadDispatcher dispatcher;
    std::vector<int> asked;
    Handler screen(asked, 1, true), overlay(asked, 2, false), top(asked, 3, true);
    dispatcher.addHandler(&screen);
    dispatcher.addHandler(&overlay);
    EXPECT_TRUE(dispatcher.dispatchBackKey());
    // The overlay is newer and is asked first, but it declines, so the key goes on to the screen.
    EXPECT_EQ(asked, (std::vector<int>{2, 1}));
    dispatcher.addHandler(&top);
    dispatcher.addHandler(&top);  // once only
    asked.clear();
    EXPECT_TRUE(dispatcher.dispatchBackKey());
    EXPECT_EQ(asked, std::vector<int>{3});
    EXPECT_EQ(dispatcher.handlerCount(), 3u);
}

TEST(KeypadDispatcherTest, NobodyTakingItMeansQuit) {
    KeypadDispatcher dispatcher;
    std::vector<int> asked;
    Handler declines(asked, 1, false);
    // With no handlers at all the answer is the same as when each one declines.
    EXPECT_FALSE(dispatcher.dispatchBackKey());
    dispatcher.addHandler(&declines);
    EXPECT_FALSE(dispatcher.dispatchBackKey());
    EXPECT_EQ(asked, std::vector<int>{1});
}

TEST(KeypadDispatcherTest, AHandlerRemovedDuringTheDispatchIsNotAskedAndADeadOneLeaves) {
    KeypadDispatcher dispatcher;
    std::vector<int> asked;
    Handler below(asked, 1, true);
    Handler leaving(asked, 2, false);
    // Changes the list in the middle of the dispatch. below would have taken the key, so the false
    // result proves that it was not asked.
    leaving.then = [&] { dispatcher.removeHandler(&below); };
    dispatcher.addHandler(&below);
    dispatcher.addHandler(&leaving);
    EXPECT_FALSE(dispatcher.dispatchBackKey());
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_FALSE(below.isRegisteredForKeys());
    {
        // Never removed by hand: its destruction at the end of the block must take it off the
        // list, or the dispatcher would keep a dangling pointer. The count goes from 2 back to 1.
        Handler shortLived(asked, 3, true);
        dispatcher.addHandler(&shortLived);
        EXPECT_EQ(dispatcher.handlerCount(), 2u);
    }
    EXPECT_EQ(dispatcher.handlerCount(), 1u);
}

TEST(KeypadDispatcherTest, DuringATransitionTheKeyIsTakenAndNobodyIsAsked) {
    testsupport::HeadlessGame game;
    std::vector<int> asked;
    // Declines on purpose, so a true result during the transition can only come from the director.
    Handler handler(asked, 1, false);
    game.director().keypadDispatcher().addHandler(&handler);
    game.runScene();
    game.director().replaceSceneWithTransition(engine::Scene::create(), 0.5f);
    // The replacement starts with the next frame, so one step is needed before the transition is
    // the running scene.
    game.step();
    ASSERT_NE(dynamic_cast<engine::SceneTransition*>(game.runningScene()), nullptr);
    EXPECT_TRUE(game.director().dispatchBackKey());
    EXPECT_TRUE(asked.empty());
    // Outlasts the rest of the transition; from then on the key reaches the handler again.
    game.stepSeconds(0.5f);
    EXPECT_FALSE(game.director().dispatchBackKey());
    EXPECT_EQ(asked, std::vector<int>{1});
}

}  // namespace
