// Offscreen pictures of the statistics screen with thirty made-up matches, drawn with the real
// fonts and the host's texts, for a person to look at in every family: the figures, both pages
// of last matches, the question before the reset and the screen after it. Only when SPECTRA_REVIEW_DIR
// names a folder; skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/LeaveQuestion.h"
#include "screens/QVUILStatsLayer.h"
#include "services/GameApplication.h"
#include "services/QVCGameManager.h"
#include "tests/screens/review/ReviewPictures.h"
#include "tests/support/SampleRecords.h"

namespace {

namespace fs = std::filesystem;
using Stats = QVUILStatsLayer;

class StatsPictures : public reviewtest::ReviewPictures {
protected:
    StatsPictures() : ReviewPictures("review-stats") {}
    // The button of that tag on the screen, or on the question over it when there is one.
    void press(int tag, bool onTheQuestion = false) {
        const engine::Node* stats = engine::Director::shared().getRunningScene()->getChildren()[0].get();
        const engine::Node* on = onTheQuestion ? stats->getChildByTag(Stats::kQuestionTag) : stats;
        ASSERT_NE(on, nullptr);
        const engine::Node* button = on->getChildByTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        engine::Director& director = engine::Director::shared();
        const engine::Vec2 at = director.convertToUI(button->worldCentre());
        director.touchDispatcher().touchBegan(0, at);
        director.touchDispatcher().touchEnded(0, at);
        frames(2);
    }
};

TEST_P(StatsPictures, FiguresMatchesTheQuestionAndTheEmptyScreen) {
    ASSERT_TRUE(testsupport::recordAll(testsupport::sampleRecords(30)));
    ASSERT_TRUE(runner.open());
    GameApplication app;
    ASSERT_TRUE(runner.launch(app));
    QVCGameManager::getInstance()->runSceneWithID(kSceneStats);
    frames(40);
    shoot("stats-figures");
    press(Stats::kNextPageTag);
    shoot("stats-matches-1");
    press(Stats::kNextPageTag);
    shoot("stats-matches-2");
    press(Stats::kResetTag);
    shoot("stats-question");
    press(LeaveQuestion::kYesTag, true);
    shoot("stats-forgotten");
}

INSTANTIATE_TEST_SUITE_P(Families, StatsPictures,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

}  // namespace
