// The first screen's cost: one single-player menu frame at 1024x768 (the wheel turning, the
// director's update and the software renderer drawing into memory, as offscreen and a window
// without a GPU do), and the launch of the real spectra command to its first drawn menu frame,
// Java VM included: the time from starting the process until the screenshot of frame 1 exists.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/GameScenes.h"
#include "services/GameApplication.h"
#include "services/QVCGameUtils.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    const fs::path folder = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

void menuFrame(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    const fs::path folder = scratch("spectra-bench-menu");
    engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
    engine::Director::shared().end();
    platform::DesktopRunner runner(platform::DesktopOptions{{1024, 768}, true, 0, "", "bench", {}, 1.0, false});
    QVCGameUtils::resetInstanceForTesting();
    registerGameScenes();
    GameApplication app;
    if (!runner.open() || !runner.launch(app)) {
        state.SkipWithError("the game did not start offscreen");
        return;
    }
    runner.frame();  // the pictures load on the first frame
    for (auto _ : state) runner.frame();
    runner.shutdown();
    QVCGameUtils::resetInstanceForTesting();
    fs::remove_all(folder);
}

void launchToFirstMenuFrame(benchmark::State& state) {
    const fs::path folder = scratch("spectra-bench-launch");
    const std::string shot = (folder / "first.png").string();
    const std::vector<std::string> args = {SPECTRA_COMMAND, "--offscreen", "--size", "1024x768", "--frames", "1",
                                           "--screenshot", shot};
    const std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (folder / "data").string()};

    for (auto _ : state) {
        fs::remove(shot);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = testsupport::spawnProcess(args, environment, "/dev/null");
        if (child < 0) {
            state.SkipWithError("cannot start spectra");
            break;
        }
        // The picture is renamed into place whole once frame 1 is drawn.
        while (!fs::exists(shot)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        waitpid(child, nullptr, 0);
    }
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(menuFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(launchToFirstMenuFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
