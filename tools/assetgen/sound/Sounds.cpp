// Renders each piece and writes it as WAV, or through a temporary WAV as MP3.
#include "tools/assetgen/sound/Sounds.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "tools/assetgen/sound/Mp3Encoder.h"
#include "tools/assetgen/sound/Pieces.h"
#include "tools/assetgen/sound/Wav.h"

namespace assetgen {

bool writeSounds(const std::string& outputDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(outputDir, error);
    if (error) {
        ENGINE_LOG_ERROR("soundgen: cannot create %s: %s", outputDir.c_str(), error.message().c_str());
        return false;
    }
    for (const sound::PieceInfo& piece : sound::allPieces()) {
        const sound::Pcm16 pcm = sound::renderPiece(piece.id);
        const fs::path target = fs::path(outputDir) / piece.fileName;
        if (piece.format == sound::FileFormat::Wav) {
            if (!sound::writeWav(target.string(), pcm)) return false;
            continue;
        }
        std::string scratchName = ".";
        scratchName += piece.fileName;
        scratchName += ".wav";
        const fs::path scratch = fs::path(outputDir) / scratchName;
        const bool encoded = sound::writeWav(scratch.string(), pcm) &&
                             sound::encodeMp3(scratch.string(), target.string(), piece.mp3Kbps, pcm.channels);
        fs::remove(scratch, error);
        if (!encoded) return false;
    }
    return true;
}

}  // namespace assetgen
