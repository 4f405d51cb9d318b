// Writes 16-bit PCM as a RIFF/WAVE file.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound/Pcm.h"

namespace assetgen::sound {

// The whole file: the 44-byte canonical header (format 1, PCM) and the little-endian samples.
std::vector<unsigned char> wavBytes(const Pcm16& pcm);

// False, with the reason logged, when the file cannot be written.
bool writeWav(const std::string& path, const Pcm16& pcm);

}  // namespace assetgen::sound
