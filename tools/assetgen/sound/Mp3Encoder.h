// MP3 through the LAME command-line encoder, run as a child process with a fixed argument
// vector (no shell). LAME writes its Info/LAME header with the encoder delay and padding, so a
// gapless decoder plays back exactly the samples that went in.
#pragma once

#include <string>

namespace assetgen::sound {

// The encoder found when the build was configured.
const char* lameProgram();

// Constant bit rate, 44.1 kHz; `channels` 1 gives mono, 2 joint stereo. False, with the reason
// logged, when the encoder cannot be run or fails.
bool encodeMp3(const std::string& wavPath, const std::string& mp3Path, int kbps, int channels);

// Decodes to a WAV file, honouring the delay and padding in the LAME header.
bool decodeMp3(const std::string& mp3Path, const std::string& wavPath);

}  // namespace assetgen::sound
