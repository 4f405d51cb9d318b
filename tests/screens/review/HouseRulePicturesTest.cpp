// Offscreen pictures of each house rule's moment at the table, for a person to look at in the
// smallest and the largest family: a seeded four-player match with every house rule on, the
// human's seat played by the self-playing finger, and the first time each moment holds it is
// pictured (a draw owed to the human with its answers, the challenge asked, the lit drop target
// of a jump-in, the seats offered for a seven, each house rule's seat message). Only when
// SPECTRA_REVIEW_DIR names a folder; skipped otherwise.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "drive/SelfPlayingSeat.h"
#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/core/Random.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/GameApplication.h"
#include "services/QVCGameManager.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "tests/screens/review/ReviewPictures.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;

constexpr const char* kHouseMessages[] = {"HouseStacked",         "HouseChallengeAsk", "HouseCaught",
                                          "HouseChallengeFailed", "HouseJumpIn",       "HouseSwap",
                                          "HouseHandsPassed",     "HouseChooseSwap"};
constexpr int kThinkFrames = 40;
constexpr int kMostFrames = 60 * 60 * 40;

class HouseRulePictures : public reviewtest::ReviewPictures {
protected:
    HouseRulePictures() : ReviewPictures("house-rule-pictures") {}

    static Table* gameScreen() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Table*>(scene->getChildren().front().get());
    }
    // Frames the player does not see: the director's whole frame with nothing drawn.
    void unseenFrames(int count) {
        engine::Director& director = engine::Director::shared();
        director.setRenderer(nullptr);
        for (int i = 0; i < count; ++i) director.mainLoop(static_cast<float>(director.animationInterval()));
        director.setRenderer(&runner.renderer());
        played += count;
    }
    void shootWhen(const std::string& what, bool holds, int settle) {
        int& held = heldFor[what];
        held = holds ? held + 1 : 0;
        if (held >= settle && !shot.count(what)) {
            shoot(what);
            shot.insert(what);
        }
    }
    void look(Table* t) {
        const TableMoves moves = movesOn(t);
        shootWhen("owed-draw", moves.take && !moves.challenge, 30);
        shootWhen("challenge-asked", moves.challenge != nullptr, 10);
        shootWhen("jump-in-open", t->isDropTargetLit(), 5);
        shootWhen("swap-choice", !moves.seats.empty(), 10);
        const auto* message = dynamic_cast<const engine::Label*>(t->getChildByTag(Table::kMessageTag));
        for (const char* key : kHouseMessages)
            shootWhen(std::string("message-") + key,
                      message && message->isVisible() && message->getOpacity() == 255 &&
                          message->getString() == QVCLocalizabaleString::create()->getStringForKey(key),
                      2);
    }

    std::map<std::string, int> heldFor;
    std::set<std::string> shot;
    int played = 0;
};

TEST_P(HouseRulePictures, EachHouseRulesMomentAtTheTable) {
    ASSERT_TRUE(runner.open());
    QVCSettingManager* options = QVCSettingManager::getInstance();
    options->setSound(false);
    options->setSinglePlayerMode(kGameMode4Players);
    options->setDrawMode(kGameDrawModeDrawOnly);
    options->setWinCondition(kGameWinConditionScore);
    options->setTypeDetails(kGameScore500);
    options->setGameComplexity(kGameComplexityHard);
    for (const HouseRuleEntry& rule : kHouseRuleEntries) QVCSettingManager::writeOption(rule.option, kHouseRuleOn);
    engine::random::seed(5);
    GameApplication app;
    ASSERT_TRUE(runner.launch(app));
    unseenFrames(1);
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
    while (played < kMostFrames && !gameScreen()) unseenFrames(1);

    SelfPlayingSeat finger;
    int waited = 0;
    while (played < kMostFrames && gameScreen()) {
        unseenFrames(1);
        Table* t = gameScreen();
        if (!t) break;
        look(t);
        const Gesture move = finger.nextMove(t);
        waited = move ? waited + 1 : 0;
        if (waited >= kThinkFrames) {
            move.playNow();
            waited = 0;
        }
    }
    EXPECT_TRUE(shot.count("owed-draw")) << "no draw was owed to the human";
    std::string seen;
    for (const std::string& what : shot) seen += " " + what;
    RecordProperty("moments", seen);
    std::printf("house rule moments:%s\n", seen.c_str());
}

INSTANTIATE_TEST_SUITE_P(Families, HouseRulePictures,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{2048, 1536}),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

}  // namespace
