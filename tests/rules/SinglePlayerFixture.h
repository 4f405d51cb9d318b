// The single-player controller against a screen that only records what it is told, on hands
// chosen card by card: the test plays the screen's part by hand, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "tests/support/RecordingScreen.h"
#include "RulesFixtures.h"

namespace rules_test {

// What these tests assume unless they say otherwise: easy computers and a long score match.
inline rules_test::FixedSettings controllerDefaults() {
    rules_test::FixedSettings settings;
    settings.complexity = kGameComplexityEasy;
    settings.target = kGameScore1000;
    return settings;
}

class RecordingEvents : public QVCMatchEvents {
public:
    void eventGameStarted(GameSinglePlayerMode mode, GameTwisterMode twisterMode, GameTypeDetails target,
                          GameWinConditionType winCondition, GameComplexity complexity,
                          GameDrawMode drawMode) override {
        started.push_back({mode, twisterMode, target, winCondition, complexity, drawMode});
    }
    std::vector<std::vector<int>> started;
};

class SinglePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules_test::useGameAssets();
        engine::random::seed(20240607);
    }
    void TearDown() override {
        controller = nullptr;
        screen.computerCard = nullptr;
        screen.drawn = nullptr;
        engine::AutoreleasePool::shared().drain();
        engine::random::seedFromSystem();
        rules_test::useGameAssets();
    }

    void start(GameSinglePlayerMode mode) {
        settings.mode = mode;
        controller = QVCSinglePlayerGameController::create(settings, &events);
        screen.controller = controller;
        ASSERT_TRUE(controller->initWithDelegate(&screen, false));
        game = controller->getGameInfo();
    }

    // Takes the random deal back: a full deck again, every hand empty, nothing on the pile.
    void freshDeck() {
        game->cardManager->removeAllCardsUnderPlay();
        game->cardManager = QVCCardManager::create();
        game->cardManager->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    }
    QVCString* idOf(int seat) const {
        return game->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->playerId;
    }
    QVCCardInfo* give(int seat, CardValue value, CardColor color, int copy = 0) {
        QVCCardInfo* card = game->cardManager->dealCardWithIndex(entryOf(value, color, copy), idOf(seat));
        EXPECT_NE(card, nullptr);
        return card;
    }
    void topCard(CardValue value, CardColor color, int copy = 0) {
        QVCCardInfo* card =
            game->cardManager->dealCardWithIndex(entryOf(value, color, copy), QVCString::create("table"));
        ASSERT_NE(card, nullptr);
        game->updateCardToDicardPile(card);
    }
    // A two-player match dealt afresh and under way: a red 9 on the pile, the human (to move)
    // holding a red 5 and a red 6, the computer nothing yet. Returns the red 5.
    QVCCardInfo* humanToPlayOnRedNine() {
        start(kGameMode2Players);
        controller->onAllCardDistributionComplete();
        freshDeck();
        topCard(kCardValue9, kCardColorRed);
        QVCCardInfo* red5 = give(0, kCardValue5, kCardColorRed);
        give(0, kCardValue6, kCardColorRed);
        return red5;
    }
    // Only these entries stay in the pile, so that draws are known in advance.
    void pileHoldsOnly(const std::set<int>& keep) {
        QVCString* elsewhere = QVCString::create("elsewhere");
        std::vector<int> pile;
        for (const CardIndex index : game->cardManager->getIndexOfCardsInPile()) {
            pile.push_back(index);
        }
        for (int index : pile) {
            if (!keep.count(index)) game->cardManager->dealCardWithIndex(index, elsewhere);
        }
    }
    // Steps frames of dt until the screen has been told something; the number of frames stepped.
    int framesUntilReport(float dt, int limit = 100) {
        const std::size_t before = screen.reports.size();
        for (int frame = 1; frame <= limit; ++frame) {
            controller->update(dt);
            if (screen.reports.size() > before) return frame;
        }
        return -1;
    }
    std::vector<std::string> takeReports() {
        std::vector<std::string> out;
        out.swap(screen.reports);
        return out;
    }

    rules_test::FixedSettings settings = controllerDefaults();
    RecordingEvents events;
    testsupport::RecordingScreen screen;
    engine::RefPtr<QVCSinglePlayerGameController> controller;
    QVCGameInfo* game = nullptr;  // the controller's
};

}  // namespace rules_test
