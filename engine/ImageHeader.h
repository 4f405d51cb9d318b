// The pixel size of a picture file read from its header alone: headless runs must know every
// texture's size without decoding pixels. Only PNG is read (every picture of the game is one).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// A PNG's signature and first chunk take this many bytes; the header needs nothing beyond them.
inline constexpr std::size_t kPngHeaderBytes = 33;

// The size from the start of a PNG file: signature, then an IHDR chunk with a valid length,
// sizes, bit depth and colour type, methods and checksum. Anything else logs one line naming
// `source` and the fault, and gives nothing.
std::optional<PixelSize> readPngSize(std::span<const std::uint8_t> bytes, std::string_view source);

// The same for a file on disk (a resolved path); reads only the header bytes.
std::optional<PixelSize> readPngSizeFromFile(const std::string& path);

}  // namespace engine
