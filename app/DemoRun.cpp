// The demo's loop around the desktop runner's frames.
#include "app/DemoRun.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "drive/DemoPlayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/sdl/DesktopRunner.h"

namespace app {

namespace {

// "DIR/0007-table-round-1-turn-2.png": in the order they were taken.
std::string pictureName(const std::string& folder, std::size_t number, const std::string& state) {
    // Four digits with leading zeros make names sort in the order taken: 7 gives "0007-", and 12
    // sorts after it as "0012-".
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04zu-", number);
    return (std::filesystem::path(folder) / (prefix + state + ".png")).string();
}

}  // namespace

int runDemo(platform::DesktopRunner& runner, engine::Application& app, const DemoOptions& demo) {
    // The folder is made before the game starts, so a bad path ends the run at once. A folder that
    // already exists sets no fault.
    if (!demo.screenshots.empty()) {
        std::error_code fault;
        std::filesystem::create_directories(demo.screenshots, fault);
        if (fault) {
            ENGINE_LOG_ERROR("demo: cannot make the folder %s: %s", demo.screenshots.c_str(), fault.message().c_str());
            return 1;
        }
    }
    // Seeding comes before launch, so anything the start draws at random already follows the seed.
    // The optional is tested, not its value, so seed 0 counts.
    if (demo.seed) engine::random::seed(*demo.seed);
    if (!runner.launch(app)) {
        runner.shutdown();
        return 1;
    }
    // The runner steps every frame by exactly this much (a fixed step): the demo keeps the same clock.
    const auto dt = static_cast<float>(engine::Director::shared().animationInterval() * runner.options().speed);
    const auto frames = static_cast<std::uint64_t>(runner.options().frames);
    DemoPlayer player(demo.matches);
    // The count of state changes already handled; a different count from the player means a new
    // screen to picture.
    std::size_t pictured = 0;
    int reported = 0;
    const auto report = [&] {
        for (; reported < player.matchesPlayed(); ++reported) {
            std::printf("demo: match %d played at frame %llu: %s\n", reported + 1,
                        static_cast<unsigned long long>(runner.framesRun()), player.lastResult().c_str());
        }
        std::fflush(stdout);
    };
    int status = 0;
    while (true) {
        // A minimised window runs no frames: the demo's clock waits with the game's.
        if (runner.isInBackground()) {
            // Frames are still asked for here, because a false return is how the loop learns that
            // it must end.
            if (!runner.frame()) break;
            continue;
        }
        if (!player.step(dt)) break;
        const bool changed = player.stateChanges() != pictured;
        // The capture has to be requested before the frame it is to hold; lastCapture() is read
        // after that frame.
        if (changed && !demo.screenshots.empty()) runner.captureNextFrame();
        if (!runner.frame()) break;
        if (changed) {
            // The change count numbers the picture. Should one step move it from 3 to 5, only 0005
            // is written.
            pictured = player.stateChanges();
            const std::string file = pictureName(demo.screenshots, pictured, player.state());
            if (!demo.screenshots.empty() && !runner.lastCapture().savePng(file)) {
                ENGINE_LOG_ERROR("demo: could not write %s", file.c_str());
                status = 1;
                break;
            }
        }
        report();
        if (frames > 0 && runner.framesRun() >= frames) break;
    }
    // A break above skips the report inside the loop, so a match that ended on the last step is
    // printed here.
    report();
    if (player.failed()) status = 1;
    if (!runner.shutdown()) status = 1;
    return status;
}

}  // namespace app
