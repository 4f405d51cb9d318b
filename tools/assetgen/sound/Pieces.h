// The seven sounds the game ships: three effects and four looping background themes, each
// rendered to 16-bit PCM, and the file each one becomes.
#pragma once

#include <span>

#include "tools/assetgen/sound/Pcm.h"

namespace assetgen::sound {

enum class PieceId { Beep, CardFlip, GameWin, BasicTheme, ChristmasTheme, CityTheme, ZombieTheme };

enum class FileFormat { Wav, Mp3 };

struct PieceInfo {
    PieceId id;
    const char* fileName;
    FileFormat format;
    bool loops;          // a background theme, played round and round
    int mp3Kbps;         // constant bit rate when encoded as MP3
};

std::span<const PieceInfo> allPieces();
const PieceInfo& pieceInfo(PieceId id);

Pcm16 renderPiece(PieceId id);

// The pieces themselves.
Pcm16 renderBeep();
Pcm16 renderCardFlip();
Pcm16 renderGameWin();
Pcm16 renderBasicTheme();
Pcm16 renderChristmasTheme();
Pcm16 renderCityTheme();
Pcm16 renderZombieTheme();

}  // namespace assetgen::sound
