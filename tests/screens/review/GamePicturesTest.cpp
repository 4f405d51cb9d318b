// Offscreen pictures of the real game screen in every state a player meets, for a person to look
// at in every family: a seeded four-player match from the deal to the final board, the human's
// seat played by a finger through the touch dispatcher and each state caught when it occurs (the
// deal, the human's turn, a drag, the colour chooser, a computer's flip, the colour-changed
// sign, each seat message, a reverse's indicator, the boards, and the menu, the options, the menu's board and the tips
// over the table). The frames between pictures run headless, as fast as the rules allow. With
// SPECTRA_REVIEW_DIR naming a folder the pictures are written there; without, every state must
// still be reached and its frame drawn.
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "drive/SelfPlayingSeat.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/GameApplication.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "tests/support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;
using Table = QVUILSinglePlayerGameLayer;

// A reverse shows no message (the indicator turns instead): its picture is the indicator's.
constexpr const char* kMessageKeys[] = {"Draw2", "Draw4", "Skip", "Pass"};
// How long the finger waits before each action: longer than any state takes to settle for its
// picture, so that every state it ends is seen first.
constexpr int kThinkFrames = 40;
constexpr int kMostFrames = 60 * 60 * 30;  // half an hour of play

class GamePictures : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        if (const char* review = std::getenv("SPECTRA_REVIEW_DIR"); review && *review) {
            out = review;
            fs::create_directories(out);
        }
        game = std::make_unique<testsupport::InProcessGame>("game-pictures");
        engine::random::seed(16);
    }
    void TearDown() override {
        runner.shutdown();
        game.reset();
        engine::random::seedFromSystem();
    }

    static Table* gameScreen() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Table*>(scene->getChildren().front().get());
    }
    static bool backAtTheMenu() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        return scene && scene->getChildrenCount() > 0 &&
               dynamic_cast<QVUILSinglePlayerMenuLayer*>(scene->getChildren().front().get());
    }

    // A frame the player does not see: the director's whole frame with nothing drawn.
    void unseenFrames(int count) {
        engine::Director& director = engine::Director::shared();
        director.setRenderer(nullptr);
        for (int i = 0; i < count; ++i) director.mainLoop(static_cast<float>(director.animationInterval()));
        director.setRenderer(&runner.renderer());
        played += count;
    }

    // One drawn frame, kept as the state's picture: drawn (the centre is not the clear colour)
    // and written when there is a folder.
    void shoot(const std::string& what) {
        const engine::Size size = GetParam();
        runner.captureNextFrame();
        runner.frame();
        ++played;
        shot.insert(what);
        const platform::Screenshot& picture = runner.lastCapture();
        ASSERT_EQ(picture.width(), static_cast<int>(size.width)) << what;
        // Drawn: hardly any of a grid of points is left in the clear colour (black).
        int clear = 0;
        for (int gy = 0; gy < 16; ++gy)
            for (int gx = 0; gx < 16; ++gx) {
                const platform::Rgba p = picture.at((2 * gx + 1) * picture.width() / 32, (2 * gy + 1) * picture.height() / 32);
                clear += p.r == 0 && p.g == 0 && p.b == 0;
            }
        EXPECT_LT(clear, 16) << what << " was not drawn";
        if (out.empty()) return;
        const std::string name = what + "-" + std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height)) + "-" + SPECTRA_TEST_LANGUAGE + ".png";
        EXPECT_TRUE(picture.savePng((out / name).string())) << name;
    }
    // Shoots the state once it has held for `settle` frames in a row, the first time only.
    void shootWhen(const std::string& what, bool holds, int settle) {
        int& held = heldFor[what];
        held = holds ? held + 1 : 0;
        if (held >= settle && !shot.count(what)) shoot(what);
    }

    // What a player notices on the table this frame.
    void look(Table* t) {
        shootWhen("deal", t->dealQueue && t->dealQueue->count() < 12, 1);
        const QVUICardLayer* top = t->topDiscardSprite();
        const bool calm = !t->dealQueue && !t->isCardAnimating && !t->isDrawingCards && !t->isPaused && top &&
                          top->numberOfRunningActions() == 0;
        shootWhen("turn", calm && t->isHumansTurn() && hasPlayableCard(t), 20);
        shootWhen("colour-chooser", t->getChildByTag(Table::kColourChooserTag) != nullptr, 10);
        shootWhen("colour-sign", t->getChildByTag(Table::kColourChangedSignTag) != nullptr, 12);
        const bool flying = !t->dealQueue && top && top->numberOfRunningActions() > 0 &&
                            t->gameInfo->getPlayerInfoForPlayerId(top->cardInfo->playerId.get()) &&
                            !t->isLocalPlayer(top->cardInfo->playerId.get());
        shootWhen("computer-flip", flying, 30);
        const auto* message = dynamic_cast<const engine::Label*>(t->getChildByTag(Table::kMessageTag));
        for (const char* key : kMessageKeys)
            shootWhen(std::string("message-") + key,
                      message && message->isVisible() && message->getOpacity() == 255 &&
                          message->getString() == QVCLocalizabaleString::create()->getStringForKey(key),
                      2);
        if (t->gameInfo->gameDirection != direction) {
            direction = t->gameInfo->gameDirection;
            sinceReverse = 0;
        }
        shootWhen("reverse", sinceReverse >= 0 && ++sinceReverse >= 20, 1);
        const bool board = t->getChildByTag(Table::kScoreBoardTag) != nullptr;
        shootWhen("round-board", board && t->gameInfo->gameState != kGameStateEnded && !t->isPaused, 10);
        shootWhen("match-board", board && t->gameInfo->gameState == kGameStateEnded, 10);
    }

    // Asked of the rules: the table's own question lifts the card it is asked about.
    static bool hasPlayableCard(Table* t) {
        return !QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(t->localPlayerId(), t->gameInfo)->empty();
    }

    static QVUILSinglePlayerInGameMenu* inGameMenu(Table* t) {
        for (const engine::RefPtr<engine::Node>& child : t->getChildren())
            if (auto* menu = dynamic_cast<QVUILSinglePlayerInGameMenu*>(child.get())) return menu;
        return nullptr;
    }

    // The overlays over the table, once, on the human's turn: the in-game menu, the read-only
    // options from it, the score board from it, and the tips; each closed as a player would and
    // the table running again after each.
    void visitTheOverlays(Table* t) {
        Gesture::tap(Gesture::Move::None, t->getChildByTag(Table::kPauseButtonTag), 0.0f).playNow();
        unseenFrames(30);
        shoot("ingame-menu");
        QVUILSinglePlayerInGameMenu* menu = inGameMenu(t);
        ASSERT_NE(menu, nullptr);
        Gesture::tap(Gesture::Move::None, menu->getChildByTag(QVUILSinglePlayerInGameMenu::kObjectiveTag), 0.0f).playNow();
        unseenFrames(30);
        shoot("options-overlay");
        ASSERT_TRUE(engine::Director::shared().dispatchBackKey());
        unseenFrames(5);
        EXPECT_FALSE(t->isPaused);

        Gesture::tap(Gesture::Move::None, t->getChildByTag(Table::kPauseButtonTag), 0.0f).playNow();
        unseenFrames(30);
        menu = inGameMenu(t);
        ASSERT_NE(menu, nullptr);
        Gesture::tap(Gesture::Move::None, menu->getChildByTag(QVUILSinglePlayerInGameMenu::kScoreTag), 0.0f).playNow();
        unseenFrames(10);
        ASSERT_NE(t->getChildByTag(Table::kScoreBoardTag), nullptr);
        shoot("menu-board");
        Gesture::tap(Gesture::Move::None, t->getChildByTag(Table::kScoreBoardTag), 0.0f).playNow();
        unseenFrames(5);
        EXPECT_FALSE(t->isPaused);

        Gesture::tap(Gesture::Move::None, t->getChildByTag(Table::kQuestionButtonTag), 0.0f).playNow();
        unseenFrames(30);
        ASSERT_NE(t->getChildByTag(Table::kTipsTag), nullptr);
        shoot("tips-overlay");
        ASSERT_TRUE(engine::Director::shared().dispatchBackKey());
        unseenFrames(5);
        EXPECT_FALSE(t->isPaused);
        overlaysVisited = true;
    }

    // The gesture's steps at once; the first drag is drawn with its card half way to the indicator.
    void play(const Gesture& move) {
        const std::vector<FingerStep>& steps = move.steps();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Gesture::send(steps[i]);
            if (move.move() == Gesture::Move::Play && 2 * (i + 1) == steps.size() && !shot.count("drag")) shoot("drag");
        }
    }

    fs::path out;
    std::unique_ptr<testsupport::InProcessGame> game;
    platform::DesktopRunner runner{platform::DesktopOptions{GetParam(), true, 0, "", "review", {}, 1.0, false}};
    std::map<std::string, int> heldFor;
    std::set<std::string> shot;
    bool overlaysVisited = false;
    int direction = 0;      // of play, as last seen
    int sinceReverse = -1;  // frames since it changed; -1: never
    int played = 0;
};

TEST_P(GamePictures, EveryStateOfAMatchIsDrawn) {
    ASSERT_TRUE(runner.open());
    QVCSettingManager* options = QVCSettingManager::getInstance();
    options->setSound(false);
    options->setSinglePlayerMode(kGameMode4Players);
    options->setDrawMode(kGameDrawModeDrawAndPlay);
    options->setTwisterMode(kGameTwisterEnabled);
    options->setWinCondition(kGameWinConditionScore);
    options->setTypeDetails(kGameScore250);
    options->setGameComplexity(kGameComplexityHard);
    GameApplication app;
    ASSERT_TRUE(runner.launch(app));
    unseenFrames(1);
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    while (played < kMostFrames && !gameScreen()) unseenFrames(1);

    SelfPlayingSeat finger;
    int waited = 0;
    while (played < kMostFrames && !backAtTheMenu()) {
        unseenFrames(1);
        Table* t = gameScreen();
        if (!t) continue;
        look(t);
        if (::testing::Test::HasFatalFailure()) return;
        if (!overlaysVisited && shot.count("turn")) {
            visitTheOverlays(t);
            if (::testing::Test::HasFatalFailure()) return;
            continue;
        }
        finger.preferWilds = !shot.count("colour-chooser");  // until the chooser has been seen
        const Gesture move = finger.nextMove(t);
        waited = move ? waited + 1 : 0;
        if (waited >= kThinkFrames) {
            play(move);
            waited = 0;
        }
    }
    ASSERT_LT(played, kMostFrames) << "the match never ended";
    for (const char* state :
         {"deal", "turn", "drag", "colour-chooser", "colour-sign", "computer-flip", "reverse", "round-board", "match-board",
          "ingame-menu", "options-overlay", "menu-board", "tips-overlay"})
        EXPECT_TRUE(shot.count(state)) << state << " never occurred";
    for (const char* key : kMessageKeys) EXPECT_TRUE(shot.count(std::string("message-") + key)) << key << " never shown";
}

INSTANTIATE_TEST_SUITE_P(Families, GamePictures,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

}  // namespace
