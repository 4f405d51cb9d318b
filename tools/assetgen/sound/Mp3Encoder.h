// MP3 through the LAME command-line encoder, run as child processes with fixed argument vectors
// (no shell). LAME writes its Info/LAME header with the encoder delay and padding, so a gapless
// decoder plays back exactly the samples that went in.
#pragma once

#include <span>
#include <string>

#include "tools/assetgen/sound/Pcm.h"

namespace assetgen::sound {

// The encoder found when the build was configured.
const char* lameProgram();

struct Mp3Job {
    const Pcm16* pcm = nullptr;  // not owned; mono or stereo at 44.1 kHz
    bool loops = false;          // played round and round: encoded so that the joint stays clean
    std::string mp3Path;
    int kbps = 128;              // constant bit rate
};

// Encodes the jobs side by side (each through a temporary WAV file beside its MP3) and waits for
// all of them. False, with the reasons logged, when any of them fails.
bool encodeMp3s(std::span<const Mp3Job> jobs);

// Decodes to a WAV file, honouring the delay and padding in the LAME header.
bool decodeMp3(const std::string& mp3Path, const std::string& wavPath);

}  // namespace assetgen::sound
