// Opening the statistics screen with 10,000 matches in the store: reading the records, working
// out the figures and building the screen's nodes, at 1024x768 with the sheets loaded as the
// game has them once the menu is drawn. The autoreleased scene goes between iterations.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Scene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/Director.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/GameScenes.h"
#include "screens/QVUILStatsLayer.h"
#include "services/GameApplication.h"
#include "services/QVCGameUtils.h"
#include "tests/support/SampleRecords.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 10'000;

void openStatsScreen(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    const fs::path folder = fs::temp_directory_path() / ("spectra-bench-stats-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
    engine::Director::shared().end();
    platform::DesktopRunner runner(platform::DesktopOptions{{1024, 768}, true, 0, "", "bench", {}, 1.0, false});
    QVCGameUtils::resetInstanceForTesting();
    registerGameScenes();
    GameApplication app;
    if (!testsupport::recordAll(testsupport::sampleRecords(kRecords))) {
        state.SkipWithError("the records could not be written");
        return;
    }
    if (!runner.open() || !runner.launch(app)) {
        state.SkipWithError("the game did not start offscreen");
        return;
    }
    runner.frame();  // the pictures load on the first frame
    for (auto _ : state) {
        engine::Scene* scene = QVUILStatsLayer::scene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    runner.shutdown();
    QVCGameUtils::resetInstanceForTesting();
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(openStatsScreen)->Unit(benchmark::kMillisecond);
