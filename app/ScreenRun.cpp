// Opening a named screen in the desktop runner.
#include "app/ScreenRun.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "platform/sdl/DesktopRunner.h"

namespace app {

int runScreen(platform::DesktopRunner& runner, engine::Application& app, NamedScreen screen,
              const std::string& screenshot) {
    if (!runner.launch(app)) {
        runner.shutdown();
        return 1;
    }
    ScreenOpener opener(screen);
    int status = 0;
    bool pictured = false;
    for (bool open = false; !pictured;) {
        // A minimised window runs no frames: the opener's clock waits with the game's.
        if (runner.isInBackground()) {
            if (!runner.frame()) break;
            continue;
        }
        // Every frame is one animation interval (a fixed step), and so is each of the opener's steps.
        open = open || opener.step(static_cast<float>(engine::Director::shared().animationInterval() *
                                                      runner.options().speed));
        if (opener.failed()) {
            status = 1;
            break;
        }
        const bool shoot = open && !screenshot.empty();
        if (shoot) runner.captureNextFrame();
        if (!runner.frame()) break;
        if (shoot) {
            pictured = true;
            if (runner.lastCapture().empty() || !runner.lastCapture().savePng(screenshot)) {
                status = 1;
            } else {
                ENGINE_LOG_WARNING("desktop: wrote %s", screenshot.c_str());
            }
        }
    }
    if (!runner.shutdown()) status = 1;
    return status;
}

}  // namespace app
