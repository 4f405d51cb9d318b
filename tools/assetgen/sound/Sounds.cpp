// Renders the pieces side by side (each is pure computation on its own buffers), then writes the
// WAV files and encodes the MP3s together.
#include "tools/assetgen/sound/Sounds.h"

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tools/assetgen/sound/Mp3Encoder.h"
#include "tools/assetgen/sound/Pieces.h"
#include "tools/assetgen/sound/Wav.h"

namespace assetgen {

// Creates the folder, renders each piece on its own thread into its own slot of a vector sized
// beforehand, then writes the files. The inner block matters: its jthreads join when it closes, so
// no slot is read before its piece is done. The MP3 jobs point into that vector, which must
// neither be resized nor go away until encodeMp3s returns. A WAV that cannot be written ends the
// run before any MP3 is encoded.
bool writeSounds(const std::string& outputDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(outputDir, error);
    if (error) {
        ENGINE_LOG_ERROR("soundgen: cannot create %s: %s", outputDir.c_str(), error.message().c_str());
        return false;
    }

    const auto pieces = sound::allPieces();
    std::vector<sound::Pcm16> rendered(pieces.size());
    {
        std::vector<std::jthread> workers;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            workers.emplace_back([&rendered, &pieces, i] { rendered[i] = sound::renderPiece(pieces[i].id); });
        }
    }

    std::vector<sound::Mp3Job> jobs;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string target = (fs::path(outputDir) / pieces[i].fileName).string();
        if (pieces[i].format == sound::FileFormat::Mp3) {
            jobs.push_back({&rendered[i], pieces[i].loops, target, pieces[i].mp3Kbps});
        } else if (!sound::writeWav(target, rendered[i])) {
            return false;
        }
    }
    return sound::encodeMp3s(jobs);
}

}  // namespace assetgen
