// The monkey soak: a player who taps, drags, long-presses, cancels touches and presses Escape
// anywhere at any moment, on every screen, and now and then makes a real move at the table, for
// half an hour of game time per seed on the headless game (every other seed with every house rule
// on from the start). After every frame: the table agrees with the match record, on every fresh
// menu the only nodes alive are the menu's (each scene that went took its nodes with it), and the
// game moves on (the screen waits only where it offers the player something to do).
//
// SPECTRA_MONKEY_SEEDS (a count, default 24) and SPECTRA_MONKEY_MINUTES (default 30) set the run;
// scripts/monkey-soak.sh runs a long one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "drive/SelfPlayingSeat.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/SceneTransition.h"
#include "engine/TouchHandler.h"
#include "engine/core/Random.h"
#include "rules/QVCCardManager.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/QVCSettingManager.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableAgreement.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

constexpr float kFrame = 1.0f / 30.0f;
// Game seconds the table may sit still, neither paused nor waiting for the human, before the
// game is taken to be stuck: far more than any animation or computer's thought takes.
constexpr float kStillestSeconds = 60.0f;

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

const int kSeeds = fromEnvironment("SPECTRA_MONKEY_SEEDS", 24);
const int kMinutes = fromEnvironment("SPECTRA_MONKEY_MINUTES", 30);

// Every node of the running scene that takes touches now, for taps where a player would aim.
void collectTouchable(engine::Node* node, std::vector<engine::Node*>* found) {
    if (!node->isVisible()) return;
    if (auto* handler = dynamic_cast<engine::TouchHandler*>(node); handler && handler->isRegisteredForTouches()) {
        found->push_back(node);
    }
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) collectTouchable(child.get(), found);
}

// The node and everything under it.
std::size_t treeSize(const engine::Node* node) {
    std::size_t size = 1;
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) size += treeSize(child.get());
    return size;
}

struct Touch {
    enum Kind { Began, Moved, Ended, Cancelled } kind;
    engine::Vec2 at;
    int id;
};

class Monkey {
public:
    Monkey(ScreenFixture& fixture, unsigned seed) : fixture_(fixture), random_(seed) {}

    // One frame's worth of mischief: a new gesture now and then, the steps of those under way, and
    // sometimes the real move the table waits for.
    void act() {
        if (!pending_.empty()) {
            for (const Touch& touch : pending_.front()) send(touch);
            pending_.pop_front();
        }
        // Calmer at the table, so that matches also get played to their end.
        Table* table = fixture_.screen<Table>();
        const std::size_t roll = below(table ? 10000 : 1000);
        if (roll < 30) {
            tapAnywhere();
        } else if (roll < 55) {
            tapSomethingTouchable();
        } else if (roll < 62) {
            drag();
        } else if (roll < 66) {
            longPress();
        } else if (roll < 70) {
            cancelled();
        } else if (roll < 73) {
            engine::Director::shared().dispatchBackKey();
        }
        table = fixture_.screen<Table>();
        if (table && below(2) == 0) {
            if (const Gesture move = seat_.nextMove(table)) {
                move.playNow();
                ++moves;
            }
        }
    }

    long touches = 0;
    long moves = 0;

private:
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(random_()) % bound; }
    engine::Vec2 anywhere() {
        const engine::Size size = engine::Director::shared().winSize();
        return {static_cast<float>(below(static_cast<std::size_t>(size.width))),
                static_cast<float>(below(static_cast<std::size_t>(size.height)))};
    }
    void send(const Touch& touch) {
        engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
        const engine::Vec2 inView = engine::Director::shared().convertToUI(touch.at);
        switch (touch.kind) {
        case Touch::Began: dispatcher.touchBegan(touch.id, inView); ++touches; break;
        case Touch::Moved: dispatcher.touchMoved(touch.id, inView); break;
        case Touch::Ended: dispatcher.touchEnded(touch.id, inView); break;
        case Touch::Cancelled: dispatcher.touchCancelled(touch.id, inView); break;
        }
    }
    // Steps from the next frame on, one list a frame.
    void later(std::size_t frame, Touch touch) {
        if (pending_.size() <= frame) pending_.resize(frame + 1);
        pending_[frame].push_back(touch);
    }
    void tapAt(engine::Vec2 at) {
        send({Touch::Began, at, 1});
        send({Touch::Ended, at, 1});
    }
    void tapAnywhere() { tapAt(anywhere()); }
    void tapSomethingTouchable() {
        std::vector<engine::Node*> targets;
        if (engine::Scene* scene = fixture_.game.runningScene()) collectTouchable(scene, &targets);
        if (targets.empty()) return tapAnywhere();
        tapAt(targets[below(targets.size())]->worldCentre());
    }
    void drag() {
        const engine::Vec2 from = anywhere();
        const engine::Vec2 to = anywhere();
        send({Touch::Began, from, 2});
        const std::size_t frames = 1 + below(20);
        for (std::size_t i = 1; i <= frames; ++i)
            later(i - 1, {Touch::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), 2});
        later(frames, {Touch::Ended, to, 2});
    }
    void longPress() {
        const engine::Vec2 at = anywhere();
        send({Touch::Began, at, 3});
        later(30 + below(90), {Touch::Ended, at, 3});
    }
    void cancelled() {
        const engine::Vec2 at = anywhere();
        send({Touch::Began, at, 4});
        later(below(10), {Touch::Moved, anywhere(), 4});
        later(10, {Touch::Cancelled, at, 4});
    }

    ScreenFixture& fixture_;
    std::mt19937 random_;
    SelfPlayingSeat seat_;
    std::deque<std::vector<Touch>> pending_;
};

// What has happened at a table, to see that it moves on.
using Progress = std::tuple<int, int, int, const void*, int>;
Progress progressOf(const Table* table) {
    const QVCGameInfo* match = table->gameInfo;
    if (!match) return {};
    int cards = 0;
    for (const engine::Ref* item : *match->players)
        cards += match->cardManager->getTotalNumberOfCardsForPlayer(static_cast<const QVCPlayerInfo*>(item)->playerId.get());
    return {match->roundNumber, match->currentPlayerSeq, static_cast<int>(match->gameState),
            match->cardManager->getTopDiscardedCard(), cards};
}

class MonkeySoak : public ::testing::TestWithParam<int> {};

TEST_P(MonkeySoak, EveryScreenHoldsUpForHalfAnHour) {
    ScreenFixture fixture{{480, 320}};
    QVCSettingManager::getInstance()->setSound(false);
    // Every other seed opens with every house rule on; the monkey may turn any of them off or on.
    if (GetParam() % 2 == 0) {
        QVCSettingManager::getInstance()->setHouseRules(
            {.drawToPlay = true, .stacking = true, .jumpIn = true, .sevenZero = true, .challenge = true});
    }
    engine::random::seed(static_cast<std::uint64_t>(GetParam()));
    fixture.launch();
    Monkey monkey(fixture, static_cast<unsigned>(GetParam()));

    const int frames = static_cast<int>(static_cast<float>(kMinutes) * 60.0f / kFrame);
    bool wasMenu = false, wasTable = false;
    int menus = 0, tables = 0, matchesFinished = 0;
    Progress progress{};
    float still = 0.0f;
    std::set<std::string> screens;      // the layers seen as screens
    std::set<std::string> tableStates;  // what was seen over or on the table
    for (int frame = 0; frame < frames; ++frame) {
        monkey.act();
        fixture.game.step(1, kFrame);

        const bool inTransition = dynamic_cast<engine::SceneTransition*>(fixture.game.runningScene()) != nullptr;
        if (engine::Scene* scene = fixture.game.runningScene(); scene && !inTransition) {
            for (const engine::RefPtr<engine::Node>& child : scene->getChildren()) screens.insert(typeid(*child).name());
        }
        const bool menu = !inTransition && fixture.screen<QVUILSinglePlayerMenuLayer>();
        if (menu && !wasMenu) {
            ++menus;
            ASSERT_EQ(engine::Node::liveCount(), treeSize(fixture.game.runningScene()))
                << "a scene left nodes behind: menu " << menus << ", frame " << frame;
        }
        wasMenu = menu;

        Table* table = inTransition ? nullptr : fixture.screen<Table>();
        if (table && !wasTable) ++tables;
        wasTable = table != nullptr;
        if (!table) continue;
        ASSERT_TRUE(testsupport::tableShowsTheMatch(table)) << "frame " << frame;
        if (table->dealQueue) tableStates.insert("deal");
        if (table->getChildByTag(Table::kColourChooserTag)) tableStates.insert("colour chooser");
        if (table->getChildByTag(Table::kScoreBoardTag)) tableStates.insert("board");
        if (table->getChildByTag(Table::kTipsTag)) tableStates.insert("tips");
        if (table->isPaused) tableStates.insert("paused");
        if (table->gameInfo && table->gameInfo->stackedDraw > 0) tableStates.insert("owed draw");
        if (table->gameInfo && table->gameInfo->swapAsked) tableStates.insert("swap to choose");
        if (table->gameInfo && table->gameInfo->jumpInOpen) tableStates.insert("jump-in open");
        if (auto* pass = dynamic_cast<engine::TouchHandler*>(table->getChildByTag(Table::kPassButtonTag));
            pass && pass->isRegisteredForTouches())
            tableStates.insert("pass");
        if (table->gameInfo && table->gameInfo->gameState == kGameStateEnded && progressOf(table) != progress)
            ++matchesFinished;
        // The table may wait for the human or under an overlay; anything else must move.
        const bool waitsForThePlayer =
            table->isPaused || table->getChildByTag(Table::kScoreBoardTag) || SelfPlayingSeat().nextMove(table);
        const Progress now = progressOf(table);
        still = now != progress || waitsForThePlayer ? 0.0f : still + kFrame;
        progress = now;
        ASSERT_LT(still, kStillestSeconds) << "the table stopped in round " << std::get<0>(now) << ", seat "
                                           << std::get<1>(now) << ", frame " << frame;
    }
    std::string states;
    for (const std::string& state : tableStates) states += (states.empty() ? "" : ", ") + state;
    std::printf("monkey seed %d: %d simulated minutes, %ld touches, %ld real moves, %zu kinds of screen, table states "
                "(%s), %d menus, %d tables, %d matches finished\n",
                GetParam(), kMinutes, monkey.touches, monkey.moves, screens.size(), states.c_str(), menus, tables,
                matchesFinished);
    EXPECT_GT(menus, 1) << "the monkey never left the menu and came back";
    EXPECT_GT(tables, 0) << "the monkey never reached the table";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySoak, ::testing::Range(1, kSeeds + 1));

}  // namespace
