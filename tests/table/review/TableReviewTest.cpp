// The laid-out table drawn by the offscreen software renderer in every resolution family: two and
// four players mid-round (hands, pile, a discard pile of four, the indicator, the seats with one
// highlighted, a twister badge, the colour chooser open) and the score board of a round and of a
// match. With SPECTRA_REVIEW_DIR set the frames are written there as PNGs to look at; without,
// each frame must still render the table's pieces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "rules/QVCPlayerInfo.h"
#include "services/QVCGameUtils.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUIGameScore.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerPlayArea.h"
#include "table/QVUITwisterProtection.h"
#include "table/TableLayout.h"
#include "tests/support/ForgetArt.h"
#include "tests/support/TableStaging.h"

namespace {

struct Shot {
    engine::Size window;
    int players;
    const char* board;  // none, "round" or "match"
};

std::string nameOf(const Shot& s) {
    return "table_" + std::to_string(static_cast<int>(s.window.width)) + "x" +
           std::to_string(static_cast<int>(s.window.height)) + "_" + std::to_string(s.players) + "p" +
           (s.board ? std::string("_") + s.board : std::string());
}

class TableReview : public ::testing::TestWithParam<Shot> {};

TEST_P(TableReview, TheLaidOutTableRenders) {
    const Shot& shot = GetParam();
    engine::Director::shared().end();
    const auto store = std::filesystem::temp_directory_path() / ("spectra-review-" + nameOf(shot) + ".sqlite");
    engine::SettingsStore::shared().setPath(store.string());
    platform::DesktopRunner runner(platform::DesktopOptions{shot.window, true, 0, "", "review", {}, 1.0, false});
    ASSERT_TRUE(runner.open());
    engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
    QVCGameUtils::resetInstanceForTesting();
    QVCGameUtils::getInstance()->loadImagesForCurrDeviceType();
    {
        rules_test::FixedSettings settings;
        engine::RefPtr<QVCGameInfo> match = testsupport::dealtMatch(shot.players, settings);
        engine::Scene* scene = engine::Scene::create();
        QVUILGameLayer* table = testsupport::stagedTable(match.get());
        ASSERT_NE(table, nullptr);
        scene->addChild(table);
        engine::Director::shared().runWithScene(scene);

        const QVCString* opponent = match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(1))->playerId.get();
        for (int play = 0; play < 3; ++play)
            testsupport::playOntoDiscardPile(
                table, table->cardSpritesDisplayedForPlayer(opponent)->objectAtIndexAs<QVUICardLayer>(0));
        dynamic_cast<QVUIPlayerPlayArea*>(table->getChildByTag(kSpaceBottom))->turnState = QVUIPlayerPlayArea::kHumansTurn;
        // A protected opponent: the badge beside their seat's player badge.
        const int space = table->getPlayerSpaceTagForPlayerSeqNo(static_cast<PlayerSequence>(1));
        QVUITwisterProtection* twister = QVUITwisterProtection::create();
        twister->setPosition(twisterProtectionPosition(space, table->getChildByTag(701)->getPosition(),
                                                       twister->adjustedContentSize()));
        table->addChild(twister, QVUILGameLayer::kTwisterProtectionZOrder, QVUILGameLayer::kTwisterProtectionTag);
        if (!shot.board) {
            QVCChangeColorOption* chooser = QVCChangeColorOption::create(nullptr);
            chooser->setPosition(shot.window.width / 2, shot.window.height / 2);
            table->addChild(chooser, 300, 301);
        } else {
            for (int seat = 0; seat < shot.players; ++seat)
                match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->score = 35 * seat;
            QVUIGameScore* board = QVUIGameScore::create(
                match.get(), nullptr, std::string(shot.board) == "match" ? ScoreTypeGameWon : ScoreTypeLostScore);
            board->setPosition(shot.window.width / 2, board->adjustedContentSize().height / 2);
            table->addChild(board, 802, 300);
        }
        for (int f = 0; f < 50; ++f) runner.frame();  // the highlights under way, the prompt in its shown half
        runner.captureNextFrame();
        runner.frame();
        const platform::Screenshot& picture = runner.lastCapture();
        ASSERT_EQ(picture.width(), static_cast<int>(shot.window.width));
        // The indicator's centre is not the clear colour: the table was drawn.
        const platform::Rgba centre = picture.at(picture.width() / 2, picture.height() / 2);
        EXPECT_FALSE(centre.r == 0 && centre.g == 0 && centre.b == 0);
        if (const char* folder = std::getenv("SPECTRA_REVIEW_DIR")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(picture.savePng((std::filesystem::path(folder) / (nameOf(shot) + ".png")).string()));
        }
        engine::Director::shared().end();
    }
    runner.shutdown();
    engine::AutoreleasePool::shared().drain();
    testsupport::forgetTheArt();
    std::filesystem::remove(store);
}

const Shot kShots[] = {
    {{480, 320}, 2, nullptr},   {{480, 320}, 4, nullptr},   {{480, 320}, 4, "round"},  {{480, 320}, 2, "match"},
    {{960, 640}, 2, nullptr},   {{960, 640}, 4, nullptr},   {{960, 640}, 4, "round"},  {{960, 640}, 2, "match"},
    {{1024, 768}, 2, nullptr},  {{1024, 768}, 4, nullptr},  {{1024, 768}, 4, "round"}, {{1024, 768}, 2, "match"},
    {{2048, 1536}, 2, nullptr}, {{2048, 1536}, 4, nullptr}, {{2048, 1536}, 4, "round"}, {{2048, 1536}, 2, "match"},
};

INSTANTIATE_TEST_SUITE_P(Families, TableReview, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& p) { return nameOf(p.param); });

}  // namespace
