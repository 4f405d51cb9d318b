// A match on the game screen as quick play opens it: the application launched headless, the
// table's scene running, and a wait for the end of the deal. For the screen's tests and the
// table's play flow under the real controller.
#pragma once

#include <gtest/gtest.h>

#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/support/ScreenFixture.h"

namespace testsupport {

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVCSettingManager::getInstance()->setSound(false);
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
        fixture.game.stepSeconds(0.6f);
        table = fixture.screen<QVUILSinglePlayerGameLayer>();
        ASSERT_NE(table, nullptr);
    }
    // Frames until the deal is over and its start card has landed.
    void finishTheDeal() {
        for (int i = 0; i < 60 * 60 && (table->dealQueue || table->isCardAnimating); ++i) fixture.game.step();
        fixture.game.stepSeconds(1.1f);
    }

    ScreenFixture fixture{{1024, 768}};
    QVUILSinglePlayerGameLayer* table = nullptr;
};

}  // namespace testsupport
