// One frame of the four-player table laid out mid-round with every widget animating: the draw
// pile's loop, a seat's turn highlight, the spinning indicator, a twister badge, a card spinning
// to its new colour and the blinking board prompt. First the director's update alone (headless,
// as the game steps it), then the same frame drawn by the software renderer at 1024x768.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "rules/QVCPlayerInfo.h"
#include "services/QVCGameUtils.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerPlayArea.h"
#include "table/QVUITwisterProtection.h"
#include "table/TableLayout.h"
#include "tests/support/ForgetArt.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TableStaging.h"

namespace {

// The card data and the window's sheets, once the window has its size.
void loadTableAssets() {
    engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
    QVCGameUtils::resetInstanceForTesting();
    QVCGameUtils::getInstance()->loadImagesForCurrDeviceType();
}

// The staged table with every widget set going; returns the scene to run.
engine::Scene* animatedTable(QVCGameInfo* match) {
    engine::Scene* scene = engine::Scene::create();
    QVUILGameLayer* table = testsupport::stagedTable(match);
    scene->addChild(table);
    const QVCString* opponent = match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(2))->playerId.get();
    for (int play = 0; play < 3; ++play)
        testsupport::playOntoDiscardPile(table,
                                         table->cardSpritesDisplayedForPlayer(opponent)->objectAtIndexAs<QVUICardLayer>(0));
    static_cast<QVUICardPile*>(table->getChildByTag(QVUILGameLayer::kDrawPileTag))->enableCardsPile(true);
    static_cast<QVUIPlayerPlayArea*>(table->getChildByTag(kSpaceBottom))->turnState = QVUIPlayerPlayArea::kHumansTurn;
    static_cast<QVUIPlayerPlayArea*>(table->getChildByTag(kSpaceLeft))->turnState = QVUIPlayerPlayArea::kComputersTurn;
    QVUITwisterProtection* twister = QVUITwisterProtection::create();
    twister->setPosition(twisterProtectionPosition(kSpaceLeft, table->getChildByTag(701)->getPosition(),
                                                   twister->adjustedContentSize()));
    table->addChild(twister, QVUILGameLayer::kTwisterProtectionZOrder, QVUILGameLayer::kTwisterProtectionTag);
    return scene;
}

// The top discard card spins to its colour again whenever its last spin has ended.
void keepRecolouring(engine::Scene* scene) {
    auto* table = static_cast<QVUILGameLayer*>(scene->getChildren().front().get());
    auto* top = table->discardCardSprites()->objectAtIndexAs<QVUICardLayer>(0);
    if (top->numberOfRunningActions() == 0) top->updateCardImage();
}

void tableFrameUpdate(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    rules_test::FixedSettings settings;
    {
        testsupport::HeadlessGame game({1024, 768});
        loadTableAssets();
        engine::RefPtr<QVCGameInfo> match = testsupport::dealtMatch(4, settings);
        engine::Scene* scene = game.runScene(animatedTable(match.get()));
        game.step(30);
        for (auto _ : state) {
            keepRecolouring(scene);
            game.step();
        }
        state.counters["nodes"] = static_cast<double>(scene->getChildren().front()->getChildrenCount());
    }
    QVCGameUtils::resetInstanceForTesting();
}

void tableFrameRendered(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    const auto store = std::filesystem::temp_directory_path() / "spectra-bench-table.sqlite";
    engine::SettingsStore::shared().setPath(store.string());
    rules_test::FixedSettings settings;
    engine::Director::shared().end();
    platform::DesktopRunner runner(platform::DesktopOptions{{1024, 768}, true, 0, "", "bench", {}, 1.0, false});
    if (!runner.open()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        loadTableAssets();
        engine::RefPtr<QVCGameInfo> match = testsupport::dealtMatch(4, settings);
        engine::RefPtr<engine::Scene> scene = animatedTable(match.get());
        engine::Director::shared().runWithScene(scene.get());
        for (int f = 0; f < 30; ++f) runner.frame();
        for (auto _ : state) {
            keepRecolouring(scene.get());
            runner.frame();
        }
        engine::Director::shared().end();
    }
    runner.shutdown();
    engine::AutoreleasePool::shared().drain();
    testsupport::forgetTheArt();
    std::filesystem::remove(store);
}

}  // namespace

BENCHMARK(tableFrameUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(tableFrameRendered)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
