// The move log and the hint button on the game screen, in a real match played through the touch
// dispatcher: absent with the setting off; with it on, the log tells the moves as the match makes
// them, the hint button raises the hard computer's card without playing it, and neither covers a
// card, a seat's badge or a button in any window shape.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drive/SelfPlayingSeat.h"
#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "table/MoveLog.h"
#include "table/QVUICardLayer.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/WindowQuads.h"

namespace {

using testsupport::meet;
using testsupport::Quad;
using testsupport::worldQuad;

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

constexpr int kMostFrames = 60 * 60 * 5;

// Frames of the match, the human's seat played by the self-playing seat, until `until` holds;
// false when it never did.
bool playUntil(ScreenFixture& fixture, Table* table, const std::function<bool()>& until) {
    SelfPlayingSeat seat;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        if (until()) return true;
        if (const Gesture move = seat.nextMove(table)) move.playNow();
        fixture.game.step();
    }
    return false;
}

bool hasAComputersMove(const MoveLog& log) {
    for (const LoggedMove& move : log.moves())
        if (!move.by.you) return true;
    return false;
}

class MoveLogOff : public testsupport::GameScreenTest {};

TEST_F(MoveLogOff, TheTableHasNoLogAndNoHintButton) {
    finishTheDeal();
    EXPECT_EQ(table->moveLog(), nullptr);
    EXPECT_EQ(table->getChildByTag(Table::kMoveLogTag), nullptr);
    EXPECT_EQ(table->getChildByTag(Table::kHintButtonTag), nullptr);
}

class MoveLogOn : public testsupport::GameScreenTest {
protected:
    void SetUp() override {
        QVCSettingManager::writeOption(kMoveLogOption, kComfortOn);
        GameScreenTest::SetUp();
    }
};

TEST_F(MoveLogOn, TheLogTellsTheMovesAsTheMatchMakesThem) {
    finishTheDeal();
    MoveLog* log = table->moveLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(table->getChildByTag(Table::kMoveLogTag), log);
    EXPECT_TRUE(log->moves().empty());
    EXPECT_TRUE(log->shownLines().empty());

    ASSERT_TRUE(playUntil(fixture, table, [&] { return hasAComputersMove(*log); }));
    // The human opens the first round: the first move is theirs.
    const LoggedMove& first = log->moves().front();
    EXPECT_TRUE(first.by.you);
    const LoggedMove newest = log->moves().back();
    EXPECT_FALSE(newest.by.you);
    const QVCPlayerInfo* mover = nullptr;
    for (int seat = 1; seat < table->gameInfo->getTotalPlayerCount(); ++seat) {
        const QVCPlayerInfo* computer = table->gameInfo->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
        if (computer->playerAlias->getString() == newest.by.name) mover = computer;
    }
    ASSERT_NE(mover, nullptr) << newest.by.name << " sits at no computer's seat";
    // A card the computer played is the one on the pile once it has landed (said when it leaves
    // the hand; the flight takes a second, and the next computer thinks a second after it).
    const std::size_t told = log->moves().size();
    fixture.game.stepSeconds(QVUILGameLayer::kDiscardFlightSeconds + 0.2f);
    if (newest.kind == LoggedMove::Kind::Played && log->moves().size() == told) {
        const QVCCardInfo* top = table->gameInfo->cardManager->getCardsDiscarded().front();
        EXPECT_EQ(top->value, newest.value);
        EXPECT_EQ(top->playerId->getString(), mover->playerId->getString());
    }
    // Every move kept is shown, newest at the bottom (the texts are the keys without a host).
    const std::vector<std::string> lines = log->shownLines();
    ASSERT_EQ(lines.size(), log->moves().size());
    EXPECT_EQ(lines.front().rfind("Move", 0), 0u) << lines.front();

    // The oldest go once the log is full.
    ASSERT_TRUE(playUntil(fixture, table, [&] { return log->moves().size() == MoveLog::kMostMoves; }));
    int frames = 0;
    EXPECT_FALSE(playUntil(fixture, table, [&] { return ++frames > 600 || log->moves().size() > MoveLog::kMostMoves; }) &&
                 frames <= 600);
}

TEST_F(MoveLogOn, TheHintButtonRaisesTheHardComputersCardWithoutPlayingIt) {
    finishTheDeal();
    const QVCCardInfo* hinted = nullptr;
    ASSERT_TRUE(playUntil(fixture, table, [&] {
        hinted = table->isHumanToMove() ? table->hardComputersCard() : nullptr;
        return hinted != nullptr;
    }));
    const std::size_t held = table->cardLayerDisplayedForPlayer(table->localPlayerId())->count();
    fixture.tapButton(Table::kHintButtonTag);
    fixture.game.step();
    // A new list each time, gone with the frame.
    const engine::Array* hand = table->cardLayerDisplayedForPlayer(table->localPlayerId());

    const QVUICardLayer* raised = nullptr;
    for (engine::Ref* item : *hand)
        if (static_cast<QVUICardLayer*>(item)->cardInfo == hinted) raised = static_cast<QVUICardLayer*>(item);
    ASSERT_NE(raised, nullptr);
    for (engine::Ref* item : *hand) {
        const auto* card = static_cast<const QVUICardLayer*>(item);
        if (card != raised) {
            EXPECT_LT(card->getPositionY(), raised->getPositionY());
        }
    }
    EXPECT_TRUE(table->isHumanToMove());
    EXPECT_EQ(hand->count(), held);
}

// The node's content and all its children's.
void collectQuads(const engine::Node& node, std::vector<Quad>& out) {
    const engine::Size size = node.getContentSize();
    if (size.width > 0 && size.height > 0) out.push_back(worldQuad(node, {0.0f, 0.0f, size.width, size.height}));
    for (const auto& child : node.getChildren()) collectQuads(*child, out);
}

struct Window {
    const char* name;
    engine::Size size;
};

const Window kWindows[] = {{"480x320", {480, 320}},   {"640x480", {640, 480}},   {"1024x768", {1024, 768}},
                           {"1280x800", {1280, 800}}, {"1366x768", {1366, 768}}, {"1920x1080", {1920, 1080}},
                           {"2048x1536", {2048, 1536}}};

// The room the log may fill and the hint button, against every card (the hands, the discards, a
// card in flight), every seat's badge with its name and count, the pile and the other buttons:
// what one of them covers, and where; "" when clear.
std::string whatTheyCover(Table* table) {
    const MoveLog* log = table->moveLog();
    std::vector<Quad> ours;
    collectQuads(*table->getChildByTag(Table::kHintButtonTag), ours);
    ours.push_back(worldQuad(*log, log->room()));
    std::vector<std::pair<std::string, Quad>> theirs;
    const auto add = [&](const std::string& what, const engine::Node* node) {
        if (!node) return;
        std::vector<Quad> quads;
        collectQuads(*node, quads);
        for (const Quad& quad : quads) theirs.emplace_back(what, quad);
    };
    for (const engine::Array* list : {table->handCardSprites(), table->discardCardSprites()})
        for (const engine::Ref* item : *list) add("a card", static_cast<const engine::Node*>(item));
    for (int seat = 0; seat < table->gameInfo->getTotalPlayerCount(); ++seat)
        add("seat " + std::to_string(seat) + "'s badge", table->getChildByTag(Table::kBadgeTagBase + seat));
    add("the pile", table->getChildByTag(Table::kDrawPileTag));
    add("the pause button", table->getChildByTag(Table::kPauseButtonTag));
    add("the question button", table->getChildByTag(Table::kQuestionButtonTag));
    add("the pass button", table->getChildByTag(Table::kPassButtonTag));
    add("the twister badge", table->getChildByTag(Table::kTwisterProtectionTag));
    for (const Quad& quad : ours)
        for (const auto& [what, other] : theirs)
            if (meet(quad, other)) {
                std::string found = what + " at";
                for (const engine::Vec2& p : other) found += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
                return found;
            }
    return "";
}

class MoveLogWindows : public ::testing::TestWithParam<Window> {};

// Matches of three seeds played for a while, looked at twice a second: the log and the hint
// button stay clear of whatever the table shows, however the hands grow and turn.
TEST_P(MoveLogWindows, TheLogAndTheHintCoverNoCardBadgeOrButton) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        ScreenFixture fixture(GetParam().size);
        QVCSettingManager::getInstance()->setSound(false);
        QVCSettingManager::writeOption(kMoveLogOption, kComfortOn);
        engine::random::seed(seed);
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
        fixture.game.stepSeconds(0.6f);
        Table* table = fixture.screen<Table>();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->moveLog(), nullptr);
        ASSERT_NE(table->getChildByTag(Table::kHintButtonTag), nullptr);
        int frame = 0;
        std::string covered;
        playUntil(fixture, table, [&] {
            if (++frame % 30 == 0 && fixture.screen<Table>() == table) covered = whatTheyCover(table);
            return !covered.empty() || frame > 60 * 60;
        });
        EXPECT_EQ(covered, "") << "seed " << seed << ", frame " << frame;
        EXPECT_EQ(table->moveLog()->moves().size(), MoveLog::kMostMoves) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MoveLogWindows, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& p) { return std::string("w") + p.param.name; });

}  // namespace
