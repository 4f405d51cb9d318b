// The command line of the spectra command: the window, offscreen frames and screenshots, and
// which application to start (the game, or the art gallery).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drive/ScreenOpener.h"
#include "platform/sdl/DesktopRunner.h"

namespace engine {
class SettingsStore;
}

namespace app {

// The game playing itself (--demo).
struct DemoOptions {
    bool on = false;
    std::optional<std::uint64_t> seed;  // the random source's seed; system entropy without one
    int matches = 0;                    // matches to play before quitting on the menu; 0: for ever
    std::string screenshots;            // a folder for a picture at every change of state; "": none
};

// What --stats prints: the figures as text or JSON, or every recorded match as CSV.
enum class StatsFormat { Text, Json, Csv };

struct LaunchOptions {
    platform::DesktopOptions desktop;
    bool sizeGiven = false;               // --size: wins over the size the window was left at
    bool gallery = false;
    DemoOptions demo;
    std::optional<NamedScreen> screen;    // --screen: opened by the player's way there, then pictured
    int page = 1;                         // the gallery's first page
    std::vector<std::string> assetFolders;  // searched in order for every asset file
    bool verbose = false;                 // the game's debug lines too, not only warnings and errors
    bool help = false;
    bool version = false;
    bool savedMatch = false;              // print the saved match and quit
    std::optional<StatsFormat> stats;     // print the player's record and quit
};

// The arguments after the program's name. Nothing, and the reason in *error, when one is wrong.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string* error);

// The desktop options to start with: a window opens at the size the player left it at (kept in the
// store) unless --size names one; offscreen pictures keep to the size asked for. The demo steps
// its frames by the clock of the game, not the wall's, so that a seeded run repeats.
platform::DesktopOptions desktopOptionsFor(const LaunchOptions& options, engine::SettingsStore& store);

// What --help prints.
const char* launchUsage();

}  // namespace app
