// The game speed on the game screen, counted in frames of a fixed step: the deal's flights and a
// computer's turn (its thinking and its card's flight) take a third of the frames at three times
// the pace, and a match saved at that pace while a computer thinks plays on when continued.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "drive/SelfPlayingSeat.h"
#include "engine/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCMatchSnapshot.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "services/SavedMatch.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

constexpr int kMostFrames = 60 * 120;

void useOptions(ComfortGameSpeed speed) {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSound(false);
    settings->setSinglePlayerMode(kGameMode4Players);
    settings->setDrawMode(kGameDrawModeDrawOnly);
    QVCSettingManager::writeOption(kGameSpeedOption, speed);
}

// A seeded match's table, made and shown as quick play shows it.
engine::RefPtr<Table> startAMatch() {
    engine::random::seed(7);
    engine::RefPtr<Table> table(Table::create());
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(table.get());
    QVCGameManager::getInstance()->runSceneWithScene(scene);
    return table;
}

// The human's part, then one frame.
void stepPlaying(ScreenFixture& fixture, SelfPlayingSeat& seat, Table* table) {
    if (const Gesture move = seat.nextMove(table)) move.playNow();
    fixture.game.step();
}

// Frames from a computer's first moment of thinking until the turn is someone else's.
int framesOfTheComputersTurn(ScreenFixture& fixture, Table* table) {
    const PlayerSequence thinker = table->gameInfo->currentPlayerSeq;
    int frames = 0;
    for (; frames < kMostFrames && table->gameInfo->currentPlayerSeq == thinker; ++frames) fixture.game.step();
    return frames;
}

struct Pace {
    int deal = 0;           // from the table's making until the last dealt card lands
    int computersTurn = 0;  // the first computer's turn after the deal
};

Pace paceAt(ComfortGameSpeed speed) {
    ScreenFixture fixture{{1024, 768}};
    useOptions(speed);
    fixture.launch();
    const engine::RefPtr<Table> table = startAMatch();
    Pace pace;
    for (; pace.deal < kMostFrames && table->dealQueue; ++pace.deal) fixture.game.step();
    SelfPlayingSeat seat;
    for (int i = 0; i < kMostFrames && table->getController()->getComputerTurnState() != kComputerThinking; ++i)
        stepPlaying(fixture, seat, table.get());
    pace.computersTurn = framesOfTheComputersTurn(fixture, table.get());
    std::printf("at %d%%: deal %d frames, a computer's turn %d frames\n", static_cast<int>(speed), pace.deal,
                pace.computersTurn);
    return pace;
}

TEST(GameSpeed, AtThreeTimesThePaceTheDealAndAComputersTurnTakeAThirdOfTheFrames) {
    const Pace usual = paceAt(kComfortSpeed100);
    const Pace fast = paceAt(kComfortSpeed300);
    // Four hands of seven cards at half a second a card, as ever; a second's thinking, a frame for
    // each step of the computer's turn, and a second's flight.
    EXPECT_EQ(usual.deal, 28 * 30);
    EXPECT_NEAR(usual.computersTurn, 120, 3);
    EXPECT_EQ(3 * fast.deal, usual.deal);
    // The turn's steps take a frame at any pace.
    EXPECT_NEAR(3 * fast.computersTurn, usual.computersTurn, 3);
}

TEST(GameSpeed, AMatchSavedAtThreeTimesThePaceWhileAComputerThinksGoesOnWhenContinued) {
    ScreenFixture fixture{{1024, 768}};
    useOptions(kComfortSpeed300);
    fixture.launch();
    engine::RefPtr<Table> table = startAMatch();
    SelfPlayingSeat seat;
    std::optional<std::string> thinking;
    for (int i = 0; i < kMostFrames && !thinking; ++i) {
        stepPlaying(fixture, seat, table.get());
        const std::optional<std::string> text = engine::SettingsStore::shared().document(kSavedMatchDocument);
        QVCMatchSnapshot snapshot;
        if (text && QVCMatchSnapshot::read(*text, snapshot).empty() && snapshot.computerTurnState == kComputerThinking)
            thinking = text;
    }
    ASSERT_TRUE(thinking) << "no computer was ever saved thinking";

    table = Table::createContinuing(*thinking);
    ASSERT_NE(table, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(table.get());
    QVCGameManager::getInstance()->runSceneWithScene(scene);
    EXPECT_FLOAT_EQ(table->gameSpeed(), 3.0f);
    // It thinks again from the start, at the faster pace: a third of a second's thinking and a
    // third of a second's flight, or a draw's shorter one.
    EXPECT_LE(framesOfTheComputersTurn(fixture, table.get()), 45);
    // And the match plays on to the human's move.
    bool humanMoved = false;
    for (int i = 0; i < kMostFrames && !humanMoved; ++i) {
        humanMoved = table->isHumanToMove();
        stepPlaying(fixture, seat, table.get());
    }
    EXPECT_TRUE(humanMoved);
}

}  // namespace
