// The native start of the game, whoever calls it: the Java launcher's entry, or a test. It reads
// the command line, opens the desktop backend and runs the application in it.
#pragma once

#include <string>
#include <vector>

namespace app {

// The process exit status: 0 when all went well, 1 when the window, the start, the screenshot or
// saving the settings at quit failed, 2 for a wrong command line (the reason and the usage go to
// standard error).
int launch(const std::vector<std::string>& args);

}  // namespace app
