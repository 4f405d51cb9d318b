// The frame loop of the demo: the game with the self-playing player before each frame, a picture
// at every change of its screen, a line on standard output after each match.
#pragma once

#include "app/LaunchOptions.h"

namespace engine {
class Application;
}
namespace platform {
class DesktopRunner;
}

namespace app {

// Runs the application in the opened runner until the demo's matches are played (or the window
// closes, or --frames is reached). The process exit status: 0, or 1 when the start, a picture,
// the last flush of the settings failed, or the game stopped moving.
int runDemo(platform::DesktopRunner& runner, engine::Application& app, const DemoOptions& demo);

}  // namespace app
