// Reading and widening the LAME header's gap.
#include "tools/assetgen/sound/LameTag.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace assetgen::sound {

namespace {

// The fields hold 12 bits, but decoders (LAME's own among them) take a delay above 3000 for
// garbage and ignore the whole gap.
constexpr std::size_t kMaxGap = 3000;
constexpr std::size_t kLameTagSize = 36;

// Offset of the "LAME" tag in the file, or 0 when the first frame does not carry one. The Info
// tag follows the frame header and side information; the LAME tag follows its frame count, byte
// count, seek table and quality fields.
std::size_t lameTagOffset(const std::vector<unsigned char>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xFB) return 0;  // MPEG-1 Layer III, no CRC
    const bool mono = (b[3] >> 6) == 3;
    const std::size_t info = 4 + (mono ? 17u : 32u);
    if (b.size() < info + 120 + kLameTagSize) return 0;
    const bool named = (b[info] == 'I' && b[info + 1] == 'n' && b[info + 2] == 'f' && b[info + 3] == 'o') ||
                       (b[info] == 'X' && b[info + 1] == 'i' && b[info + 2] == 'n' && b[info + 3] == 'g');
    if (!named || b[info + 7] != 0x0F) return 0;  // all four optional fields present
    const std::size_t lame = info + 8 + 4 + 4 + 100 + 4;
    if (b[lame] != 'L' || b[lame + 1] != 'A' || b[lame + 2] != 'M' || b[lame + 3] != 'E') return 0;
    return lame;
}

}  // namespace

unsigned lameCrc(const unsigned char* data, std::size_t size) {
    unsigned crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    }
    return crc;
}

bool readLameGap(const std::vector<unsigned char>& mp3, LameGap& gap) {
    const std::size_t lame = lameTagOffset(mp3);
    if (lame == 0) return false;
    // The checksum covers the frame up to itself.
    const std::size_t crcAt = lame + kLameTagSize - 2;
    const unsigned stored = (static_cast<unsigned>(mp3[crcAt]) << 8) | mp3[crcAt + 1];
    if (lameCrc(mp3.data(), crcAt) != stored) return false;
    gap.delay = (static_cast<std::size_t>(mp3[lame + 21]) << 4) | (mp3[lame + 22] >> 4);
    gap.padding = (static_cast<std::size_t>(mp3[lame + 22] & 0x0F) << 8) | mp3[lame + 23];
    return true;
}

bool widenLameGap(const std::string& path, std::size_t extraDelay, std::size_t extraPadding) {
    std::vector<unsigned char> bytes(4096);
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    } else {
        bytes.clear();
    }
    LameGap gap;
    if (!readLameGap(bytes, gap)) {
        ENGINE_LOG_ERROR("soundgen: %s has no valid LAME header", path.c_str());
        return false;
    }
    gap.delay += extraDelay;
    gap.padding += extraPadding;
    if (gap.delay > kMaxGap || gap.padding > kMaxGap) {
        ENGINE_LOG_ERROR("soundgen: the gap of %s does not fit its header (%zu, %zu)", path.c_str(), gap.delay,
                         gap.padding);
        return false;
    }
    const std::size_t lame = lameTagOffset(bytes);
    bytes[lame + 21] = static_cast<unsigned char>(gap.delay >> 4);
    bytes[lame + 22] = static_cast<unsigned char>(((gap.delay & 0x0F) << 4) | (gap.padding >> 8));
    bytes[lame + 23] = static_cast<unsigned char>(gap.padding & 0xFF);
    const std::size_t crcAt = lame + kLameTagSize - 2;
    const unsigned crc = lameCrc(bytes.data(), crcAt);
    bytes[crcAt] = static_cast<unsigned char>(crc >> 8);
    bytes[crcAt + 1] = static_cast<unsigned char>(crc & 0xFF);

    std::FILE* file = std::fopen(path.c_str(), "r+b");
    const bool written = file != nullptr && std::fwrite(bytes.data(), 1, crcAt + 2, file) == crcAt + 2;
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) {
        ENGINE_LOG_ERROR("soundgen: cannot rewrite the header of %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen::sound
