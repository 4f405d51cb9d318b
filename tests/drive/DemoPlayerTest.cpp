// The demo on the headless game: whole matches from the menu back to the menu, played only through
// the touch dispatcher, the same seed giving the same run frame for frame, and a screen that stops
// moving ending the demo as failed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drive/DemoPlayer.h"
#include "engine/Director.h"
#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;
using DemoRun = std::vector<std::pair<int, std::string>>;  // each state and the frame it showed first

// Coarser frames than the game's own, as a fast-forwarded demo steps them: an hour of game time.
constexpr float kStep = 1.0f / 20.0f;
constexpr int kMostFrames = 20 * 60 * 60;

void shortMatches(GameSinglePlayerMode players) {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSound(false);
    settings->setSinglePlayerMode(players);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    settings->setTwisterMode(kGameTwisterEnabled);
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds3);
}

// No wild card of the human's hand has a colour before it is played: the seat asks the hard
// computer's choice, which names one, and must give the card back as it was.
void expectHandUncoloured(ScreenFixture& fixture) {
    const Table* table = fixture.screen<Table>();
    if (!table || !table->gameInfo) return;
    for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(table->localPlayerId())) {
        const QVCCardInfo* card = static_cast<QVUICardLayer*>(item)->cardInfo;
        if (card->isSpecialColorCard()) {
            EXPECT_EQ(card->color, kCardColorBlack) << "a wild card in the hand was coloured";
        }
    }
}

DemoRun playDemo(std::uint64_t seed, int matches, GameSinglePlayerMode players, DemoPlayer* result = nullptr) {
    ScreenFixture fixture{{480, 320}};
    shortMatches(players);
    engine::random::seed(seed);
    fixture.launch();
    DemoPlayer demo(matches);
    DemoRun run;
    int frame = 0;
    for (; frame < kMostFrames && demo.step(kStep); ++frame) {
        if (run.empty() || run.back().second != demo.state()) run.emplace_back(frame, demo.state());
        fixture.game.step(1, kStep);
        expectHandUncoloured(fixture);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_LT(frame, kMostFrames) << "the demo never ended; last on " << demo.state();
    if (result) *result = demo;
    return run;
}

bool shows(const DemoRun& run, const std::string& part) {
    for (const auto& [frame, state] : run)
        if (state.find(part) != std::string::npos) return true;
    return false;
}

TEST(DemoPlayerTest, PlaysWholeMatchesFromTheMenuBackToTheMenu) {
    for (GameSinglePlayerMode players : {kGameMode2Players, kGameMode4Players}) {
        DemoPlayer demo(0);
        const DemoRun run = playDemo(5, 2, players, &demo);
        EXPECT_FALSE(demo.failed());
        EXPECT_EQ(demo.matchesPlayed(), 2);
        ASSERT_FALSE(run.empty());
        EXPECT_EQ(run.front().second, "menu");
        EXPECT_EQ(run.back().second, "menu");
        for (const char* part : {"-deal", "-turn-1", "-turn-2", "round-3", "-board"})
            EXPECT_TRUE(shows(run, part)) << part << " never showed with " << players << " players";
        EXPECT_EQ(shows(run, "-turn-4"), players == kGameMode4Players);
    }
}

TEST(DemoPlayerTest, TheSameSeedPlaysTheSameRunFrameForFrame) {
    const DemoRun first = playDemo(11, 1, kGameMode4Players);
    EXPECT_EQ(playDemo(11, 1, kGameMode4Players), first);
    EXPECT_NE(playDemo(12, 1, kGameMode4Players), first);
}

TEST(DemoPlayerTest, AScreenThatStopsMovingEndsTheDemoAsFailed) {
    ScreenFixture fixture{{480, 320}};
    shortMatches(kGameMode2Players);
    fixture.launch();
    DemoPlayer demo(1);
    float seconds = 0.0f;
    while (demo.step(0.25f) && seconds < 2 * DemoPlayer::kStuckSeconds) {
        // The player's own Escape opens the in-game menu over the table; the demo does not close it.
        if (Table* table = fixture.screen<Table>(); table && !table->isPaused && table->gameInfo &&
                                                    table->gameInfo->roundNumber == 1 && !table->dealQueue)
            engine::Director::shared().dispatchBackKey();
        fixture.game.step(1, 0.25f);
        seconds += 0.25f;
    }
    EXPECT_TRUE(demo.failed());
    EXPECT_LT(seconds, 2 * DemoPlayer::kStuckSeconds);
    EXPECT_NE(demo.state().find("-paused"), std::string::npos) << demo.state();
    EXPECT_TRUE(fixture.log.contains("demo: nothing has changed for 120 s of game time on the screen \"" + demo.state() + "\""));
}

}  // namespace
