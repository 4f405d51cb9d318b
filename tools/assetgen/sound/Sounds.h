// Generates every sound the game ships into one folder.
#pragma once

#include <string>

namespace assetgen {

// Writes "beep.wav", "card_flip.mp3", "game_win.wav" and the four background themes into
// outputDir (created if missing). False, with the reason on standard error, on any failure.
bool writeSounds(const std::string& outputDir);

}  // namespace assetgen
