// The table of screens: every screen in it is registered with the scene switcher, is reached from
// the menu by the buttons of its way in, and is then the one the table says is showing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::ScreenFixture;

TEST(GameScenesTest, EveryScreenHasItsOwnNumberAndNameAndIsRegistered) {
    ScreenFixture fixture;
    std::set<int> numbers;
    std::set<std::string> names;
    for (const GameScene& row : gameScenes()) {
        EXPECT_TRUE(numbers.insert(row.number).second) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(QVCGameManager::getInstance()->hasSceneForID(row.number)) << row.name;
        EXPECT_EQ(&gameScene(row.number), &row);
        EXPECT_EQ(gameSceneNamed(row.name), &row);
    }
    EXPECT_EQ(gameSceneNamed("nowhere"), nullptr);
}

TEST(GameScenesTest, EveryScreenIsReachedFromTheMenuByItsWayInAndKnownAsShowing) {
    for (const GameScene& row : gameScenes()) {
        ScreenFixture fixture{{480, 320}};
        QVCSettingManager::getInstance()->setSound(false);
        fixture.launch();
        ASSERT_NE(fixture.showing(), nullptr);
        EXPECT_EQ(fixture.showing()->number, kSceneSinglePlayerMenu);
        // Each screen on the way shows the next one's button.
        for (int taps = 0; fixture.showing() != &row && taps < 4; ++taps) {
            const GameScene* step = stepTowards(row.number, fixture.showing()->number);
            ASSERT_NE(step, nullptr) << row.name << " from " << fixture.showing()->name;
            EXPECT_EQ(step->from, fixture.showing()->number);
            fixture.tapButton(step->button);
            fixture.game.step();
            EXPECT_EQ(fixture.showing(), nullptr) << "a transition shows no screen of its own";
            fixture.game.stepSeconds(0.6f);
            ASSERT_NE(fixture.showing(), nullptr) << row.name;
            EXPECT_EQ(fixture.showing(), &gameScene(step->number)) << row.name << " showed " << fixture.showing()->name;
        }
        EXPECT_EQ(fixture.showing(), &row) << row.name << " showed " << fixture.showing()->name;
    }
    EXPECT_EQ(stepTowards(kSceneComfort, kSceneSinglePlayerMenu), &gameScene(kSceneGameOptions));
    EXPECT_EQ(stepTowards(kSceneComfort, kSceneCredits), nullptr);
    EXPECT_EQ(stepTowards(kSceneSinglePlayerMenu, kSceneGameOptions), nullptr);
}

}  // namespace
