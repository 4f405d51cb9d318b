// The table of pieces and their files.
#include "tools/assetgen/sound/Pieces.h"

#include <array>

#include "engine/core/Assert.h"

namespace assetgen::sound {

namespace {

// Ties each PieceId to its output file, its encoding settings and the function that renders it.
// pieceInfo searches the table by id, so the order of the rows does not matter to it. An id that
// is in neither the table nor the switch ends in engine::fail. The WAV rows carry a bit rate of 0.
constexpr std::array<PieceInfo, 7> kPieces{{
    {PieceId::Beep, "beep.wav", FileFormat::Wav, false, 0},
    {PieceId::CardFlip, "card_flip.mp3", FileFormat::Mp3, false, 128},
    {PieceId::GameWin, "game_win.wav", FileFormat::Wav, false, 0},
    {PieceId::BasicTheme, "BasicThemeBackgroundSound.mp3", FileFormat::Mp3, true, 160},
    {PieceId::ChristmasTheme, "ChristmasThemeBackgroundSound.mp3", FileFormat::Mp3, true, 160},
    {PieceId::CityTheme, "CityThemeBackgroundSound.mp3", FileFormat::Mp3, true, 160},
    {PieceId::ZombieTheme, "ZombieThemeBackgroundSound.mp3", FileFormat::Mp3, true, 160},
}};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const PieceInfo> allPieces() { return kPieces; }

const PieceInfo& pieceInfo(PieceId id) {
    for (const PieceInfo& info : kPieces) {
        if (info.id == id) return info;
    }
    engine::fail("unknown sound piece", __FILE__, __LINE__);
}

Pcm16 renderPiece(PieceId id) {
    // There is no default case, so a compiler that checks enum switches can report a piece added
    // without a renderer.
    switch (id) {
        case PieceId::Beep: return renderBeep();
        case PieceId::CardFlip: return renderCardFlip();
        case PieceId::GameWin: return renderGameWin();
        case PieceId::BasicTheme: return renderBasicTheme();
        case PieceId::ChristmasTheme: return renderChristmasTheme();
        case PieceId::CityTheme: return renderCityTheme();
        case PieceId::ZombieTheme: return renderZombieTheme();
    }
    engine::fail("unknown sound piece", __FILE__, __LINE__);
}

}  // namespace assetgen::sound
