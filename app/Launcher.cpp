// Command line -> desktop backend -> application.
#include "app/Launcher.h"

#include <cstdio>
#include <memory>

#include "app/DemoRun.h"
#include "app/GalleryApplication.h"
#include "app/LaunchOptions.h"
#include "app/ScreenRun.h"
#include "app/StatsReport.h"
#include "drive/KeyboardFocus.h"
#include "engine/Application.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/sdl/StopSignals.h"
#include "screens/GameScenes.h"
#include "services/GameApplication.h"
#include "services/MatchHistory.h"
#include "services/SavedMatch.h"

namespace app {

namespace {

std::unique_ptr<engine::Application> makeApplication(const LaunchOptions& options) {
    if (options.gallery) return std::make_unique<GalleryApplication>(options.page);
    registerGameScenes();
    return std::make_unique<GameApplication>();
}

}  // namespace

int launch(const std::vector<std::string>& args) {
    std::string error;
    const std::optional<LaunchOptions> options = parseLaunchOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "spectra: %s\n%s", error.c_str(), launchUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(launchUsage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("spectra %s\n", SPECTRA_VERSION);
        return 0;
    }
    engine::log::setThreshold(options->verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (!options->assetFolders.empty()) engine::FileUtils::shared().setSearchPaths(options->assetFolders);
    if (options->savedMatch) {
        std::printf("%s\n", savedMatchAsJson().c_str());
        return 0;
    }
    if (options->stats) {
        std::fputs(statsReport(*options->stats, recordedMatches()).c_str(), stdout);
        return 0;
    }

    // From here on a stop signal closes the game as its window does; the Java VM's exit would
    // tear the native side down under the running frame.
    const platform::StopSignals stopSignals;
    platform::DesktopRunner runner(desktopOptionsFor(*options, engine::SettingsStore::shared()));
    // The view first, then the application, as the phone's glue does.
    if (!runner.open()) return 1;
    // Art is reviewed on grey, where dark and light pictures both show.
    if (options->gallery) runner.renderer().setClearColor({96, 96, 104});
    std::unique_ptr<engine::Application> application = makeApplication(*options);
    // Both shut the backend down before the application goes: leaving scenes may still call it.
    if (options->demo.on) return runDemo(runner, *application, options->demo);
    if (options->screen) return runScreen(runner, *application, *options->screen, options->desktop.screenshot);
    // The game from the keyboard too; the gallery and the scripted runs keep to their own input.
    KeyboardFocus keys;
    if (!options->gallery) keys.install();
    return runner.run(*application);
}

}  // namespace app
