// One frame of the real game screen mid-round with cards in flight (a card dealt, drawn or played
// on its way): a seeded four-player match at 1024x768 played on by a finger at the human's seat,
// and only frames that begin with a card flying are timed. First the director's update alone
// (nothing drawn, as the game steps it headless), then update and drawing by the software
// renderer through the offscreen desktop runner.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "drive/SelfPlayingSeat.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/GameApplication.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "tests/support/ForgetArt.h"

namespace {

namespace fs = std::filesystem;
using Table = QVUILSinglePlayerGameLayer;

Table* gameScreen() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Table*>(scene->getChildren().front().get());
}

bool cardsInFlight(const Table* table) {
    const QVUICardLayer* top = table->topDiscardSprite();
    return table->dealQueue || table->drawAnimationsInFlight > 0 || (top && top->numberOfRunningActions() > 0);
}

// The match on the offscreen runner, kept going: the finger acts a third of a second after it
// can, and a match that ends gives way to the next.
class RunningMatch {
public:
    RunningMatch()
        : folder_(fs::temp_directory_path() / ("spectra-bench-game-" + std::to_string(::getpid()))),
          runner_(platform::DesktopOptions{{1024, 768}, true, 0, "", "bench", {}, 1.0, false}) {
        engine::log::setThreshold(engine::LogLevel::Off);
        fs::create_directories(folder_);
        engine::SettingsStore::shared().setPath((folder_ / "settings.sqlite").string());
        engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
        engine::Director::shared().end();
        QVCGameUtils::resetInstanceForTesting();
        registerGameScenes();
        engine::random::seed(16);
        if (!runner_.open()) return;
        QVCSettingManager* options = QVCSettingManager::getInstance();
        options->setSound(false);
        options->setSinglePlayerMode(kGameMode4Players);
        options->setDrawMode(kGameDrawModeDrawAndPlay);
        options->setTwisterMode(kGameTwisterEnabled);
        options->setGameComplexity(kGameComplexityHard);
        started_ = runner_.launch(app_);
    }
    ~RunningMatch() {
        runner_.shutdown();
        testsupport::forgetTheArt();
        engine::random::seedFromSystem();
        fs::remove_all(folder_);
    }
    bool started() const { return started_; }
    platform::DesktopRunner& runner() { return runner_; }

    // Undrawn frames until a card is in flight at the start of the next.
    void untilCardsFly() {
        for (;;) {
            Table* table = gameScreen();
            if (table && cardsInFlight(table)) return;
            if (!table && !switching_) {
                QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
                switching_ = true;
            }
            if (table) {
                switching_ = false;
                const Gesture move = finger_.nextMove(table);
                waited_ = move ? waited_ + 1 : 0;
                if (waited_ >= kThinkFrames) {
                    move.playNow();
                    waited_ = 0;
                }
            }
            undrawnFrame();
        }
    }
    static void undrawnFrame() {
        engine::Director& director = engine::Director::shared();
        engine::Renderer* drawing = &director.renderer();
        director.setRenderer(nullptr);
        director.mainLoop(static_cast<float>(director.animationInterval()));
        director.setRenderer(drawing);
    }

private:
    static constexpr int kThinkFrames = 20;
    fs::path folder_;
    platform::DesktopRunner runner_;
    GameApplication app_;
    SelfPlayingSeat finger_;
    bool started_ = false;
    bool switching_ = false;
    int waited_ = 0;
};

// Times one frame a card is in flight per iteration; the frames between are not timed.
void timeFramesInFlight(benchmark::State& state, const std::function<void(RunningMatch&)>& frame) {
    RunningMatch match;
    if (!match.started()) {
        state.SkipWithError("the game did not start offscreen");
        return;
    }
    for (auto _ : state) {
        match.untilCardsFly();
        const auto start = std::chrono::steady_clock::now();
        frame(match);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void gameScreenUpdateWithCardsInFlight(benchmark::State& state) {
    timeFramesInFlight(state, [](RunningMatch&) { RunningMatch::undrawnFrame(); });
}

void gameScreenFrameWithCardsInFlight(benchmark::State& state) {
    timeFramesInFlight(state, [](RunningMatch& match) { match.runner().frame(); });
}

}  // namespace

BENCHMARK(gameScreenUpdateWithCardsInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(gameScreenFrameWithCardsInFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
