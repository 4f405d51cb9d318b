// Frames of the real game screen: a seeded four-player match at 1024x768 played on by a finger at
// the human's seat. First the director's update alone (nothing drawn, as the game steps it
// headless) on frames that begin with a card in flight (dealt, drawn or played on its way); then
// a whole match drawn by the software renderer through the offscreen desktop runner, every frame
// timed, and its worst second (the 60 frames in a row with the highest median, as hands and the
// discard pile grow) reported against the 16.67 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
#include "services/SavedMatch.h"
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

// The match on the offscreen runner: the finger acts a third of a second after it can.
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

    // Undrawn frames until a card is in flight at the start of the next; a match that ends gives
    // way to the next.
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
                moveOn(table);
            }
            undrawnFrame();
        }
    }

    // One match from its first frame on the game screen to its last, the final board tapped
    // away: the time of each frame in milliseconds. Empty when the match did not end in time.
    std::vector<double> timedMatch() {
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
        for (std::size_t frame = 0; !gameScreen(); ++frame) {
            if (frame == kMostFrames) return {};
            undrawnFrame();
        }
        std::vector<double> milliseconds;
        while (Table* table = gameScreen()) {
            if (milliseconds.size() == kMostFrames) return {};
            moveOn(table);
            const auto start = std::chrono::steady_clock::now();
            runner_.frame();
            milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return milliseconds;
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
    // Far more than a match takes: past it the match is taken to be stuck.
    static constexpr std::size_t kMostFrames = 200000;

    // The finger's move, a third of a second after it can make one.
    void moveOn(Table* table) {
        const Gesture move = finger_.nextMove(table);
        waited_ = move ? waited_ + 1 : 0;
        if (waited_ >= kThinkFrames) {
            move.playNow();
            waited_ = 0;
        }
    }

    fs::path folder_;
    platform::DesktopRunner runner_;
    GameApplication app_;
    SelfPlayingSeat finger_;
    bool started_ = false;
    bool switching_ = false;
    int waited_ = 0;
};

// Times the update of one frame a card is in flight per iteration; the frames between are not timed.
void gameScreenUpdateWithCardsInFlight(benchmark::State& state) {
    RunningMatch match;
    if (!match.started()) {
        state.SkipWithError("the game did not start offscreen");
        return;
    }
    for (auto _ : state) {
        match.untilCardsFly();
        const auto start = std::chrono::steady_clock::now();
        RunningMatch::undrawnFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

struct Stretch {
    double median = 0.0;
    double p90 = 0.0;
};

// The median and 90th percentile (nearest rank) of some frame times.
Stretch stretchOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    return {median, times[(9 * n + 9) / 10 - 1]};
}

// Of every run of `width` frames in a row, the one with the highest median.
Stretch worstStretch(const std::vector<double>& times, std::size_t width) {
    Stretch worst;
    for (std::size_t first = 0; first + width <= times.size(); ++first) {
        const auto from = times.begin() + static_cast<std::ptrdiff_t>(first);
        const Stretch stretch = stretchOf({from, from + static_cast<std::ptrdiff_t>(width)});
        if (stretch.median > worst.median) worst = stretch;
    }
    return worst;
}

// What a step's save costs the frame that takes it: the table's snapshot written out, compared
// with the one stored, and handed to the store's writer (whose commit runs on its own thread).
// Each iteration plays on undrawn to the next saved step and times its save again.
void gameScreenSaveOfAStep(benchmark::State& state) {
    RunningMatch match;
    if (!match.started()) {
        state.SkipWithError("the game did not start offscreen");
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::string> before = store.document(kSavedMatchDocument);
        Table* table = nullptr;
        while (!table) {
            match.untilCardsFly();
            RunningMatch::undrawnFrame();
            const std::optional<std::string> now = store.document(kSavedMatchDocument);
            if (now && now != before) table = gameScreen();
        }
        store.setDocument(kSavedMatchDocument, "");  // so that the save below writes again
        const auto start = std::chrono::steady_clock::now();
        keepSavedMatch(table->savedForm());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bytes = store.document(kSavedMatchDocument)->size();
    }
    store.flushDocuments();
    state.counters["bytes"] = static_cast<double>(bytes);
}

// One whole match an iteration; the iteration's time is the sum of its frames.
void gameScreenWholeMatch(benchmark::State& state) {
    constexpr std::size_t kSecondOfFrames = 60;
    constexpr double kFrameMilliseconds = 1000.0 / 60.0;
    std::vector<double> frames;
    for (auto _ : state) {
        RunningMatch match;
        if (!match.started()) {
            state.SkipWithError("the game did not start offscreen");
            return;
        }
        frames = match.timedMatch();
        if (frames.size() < kSecondOfFrames) {
            state.SkipWithError("the match did not end");
            return;
        }
        double total = 0.0;
        for (const double ms : frames) total += ms;
        state.SetIterationTime(total / 1000.0);
    }
    const Stretch worst = worstStretch(frames, kSecondOfFrames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["match_median_ms"] = stretchOf(frames).median;
    state.counters["worst_median_ms"] = worst.median;
    state.counters["worst_p90_ms"] = worst.p90;
    state.counters["worst_p90_pct_of_60Hz"] = 100.0 * worst.p90 / kFrameMilliseconds;
}

}  // namespace

BENCHMARK(gameScreenUpdateWithCardsInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(gameScreenSaveOfAStep)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(gameScreenWholeMatch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
