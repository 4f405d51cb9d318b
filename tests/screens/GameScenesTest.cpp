// The table of screens: every screen in it is registered with the scene switcher, is reached from
// the menu by its own button, and is then the one the table says is showing.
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

TEST(GameScenesTest, EveryScreenIsReachedFromTheMenuByItsButtonAndKnownAsShowing) {
    for (const GameScene& row : gameScenes()) {
        ScreenFixture fixture{{480, 320}};
        QVCSettingManager::getInstance()->setSound(false);
        fixture.launch();
        ASSERT_NE(fixture.showing(), nullptr);
        EXPECT_EQ(fixture.showing()->number, kSceneSinglePlayerMenu);
        if (row.menuButton != kNoMenuButton) {
            fixture.tapButton(row.menuButton);
            fixture.game.step();
            EXPECT_EQ(fixture.showing(), nullptr) << "a transition shows no screen of its own";
            fixture.game.stepSeconds(0.6f);
        }
        ASSERT_NE(fixture.showing(), nullptr) << row.name;
        EXPECT_EQ(fixture.showing(), &row) << row.name << " showed " << fixture.showing()->name;
    }
}

}  // namespace
