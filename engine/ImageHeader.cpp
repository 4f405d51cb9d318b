// PNG signature and IHDR chunk reading.
#include "engine/ImageHeader.h"

#include <array>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Checks the fixed-size start of a PNG and takes the width and height from it. Both entry points
// end in readPngSize, which lets headerFault test the bytes in file order and reads the size only
// when no fault is found. The file version hands over just the bytes it managed to read, so a
// short file is reported as truncated.
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxDimension = 0x7FFFFFFFu;  // the format's own limit

// The caller must make sure that at + 3 lies inside the span; nothing is checked here.
std::uint32_t readBigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// Bitwise CRC-32, lowest bit first. The subtraction gives a mask of all ones when the low bit is
// set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

bool validDepthForColourType(std::uint8_t depth, std::uint8_t colourType) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

const char* headerFault(std::span<const std::uint8_t> bytes) {
    // The signature is compared before the full length is required, so a 20-byte file of another
    // kind is called not a PNG rather than truncated.
    if (bytes.size() < kSignature.size()) return "truncated before the signature ends";
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (bytes[i] != kSignature[i]) return "not a PNG signature";
    if (bytes.size() < kPngHeaderBytes) return "truncated inside the IHDR chunk";
    if (readBigEndian(bytes, 8) != 13) return "first chunk has the wrong length for IHDR";
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return "first chunk is not IHDR";
    // The checksum covers the 4 type bytes and 13 data bytes, 12 to 28; the stored value fills
    // bytes 29 to 32, the last of the header.
    if (crc32(bytes.subspan(12, 17)) != readBigEndian(bytes, 29)) return "IHDR checksum mismatch";
    std::uint32_t width = readBigEndian(bytes, 16);
    std::uint32_t height = readBigEndian(bytes, 20);
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension)
        return "size out of range";
    if (!validDepthForColourType(bytes[24], bytes[25])) return "invalid bit depth or colour type";
    if (bytes[26] != 0 || bytes[27] != 0 || bytes[28] > 1) return "unknown compression, filter or interlace method";
    return nullptr;
}

}  // namespace

std::optional<PixelSize> readPngSize(std::span<const std::uint8_t> bytes, std::string_view source) {
    if (const char* fault = headerFault(bytes)) {
        // The precision argument is needed because a string_view need not end in a null character.
        ENGINE_LOG_ERROR("image header: %.*s: %s", static_cast<int>(source.size()), source.data(), fault);
        return std::nullopt;
    }
    return PixelSize{readBigEndian(bytes, 16), readBigEndian(bytes, 20)};
}

std::optional<PixelSize> readPngSizeFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ENGINE_LOG_ERROR("image header: %s: cannot open", path.c_str());
        return std::nullopt;
    }
    std::array<std::uint8_t, kPngHeaderBytes> header{};
    file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    auto got = static_cast<std::size_t>(file.gcount());
    return readPngSize(std::span<const std::uint8_t>(header.data(), got), path);
}

}  // namespace engine
