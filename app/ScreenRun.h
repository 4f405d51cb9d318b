// The frame loop of --screen: the named screen opened by the player's way there, then its picture
// written (with --screenshot) and the game quit, or, without one, the game going on from there.
#pragma once

#include <string>

#include "drive/ScreenOpener.h"

namespace engine {
class Application;
}
namespace platform {
class DesktopRunner;
}

namespace app {

// The process exit status: 0, or 1 when the start, the screen, the picture or the last flush of
// the settings failed.
int runScreen(platform::DesktopRunner& runner, engine::Application& app, NamedScreen screen,
              const std::string& screenshot);

}  // namespace app
