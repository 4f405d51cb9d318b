// Picture sizes from PNG headers, and the faults a header can have.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ImageHeader.h"
#include "engine/core/Log.h"
#include "SpriteTestData.h"

namespace {

using engine::LogCapture;
using engine::PixelSize;
using Bytes = std::vector<std::uint8_t>;

// Builds PNG headers in memory, sound ones and ones with a fault, and checks that the reader gives
// the right size or refuses. header fills in the fields and computes the checksum last, using
// crc32 and putBigEndian; the fault cases then change single bytes and decide whether the checksum
// is made to fit again. A refusal must give no size and exactly one log line naming the source.
// The last test reads files from disk instead.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // PNG's CRC starts with all bits set and is inverted at the end; both are needed to match the
    // checksum in a real file.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Works through the byte from its lowest bit, so the polynomial is the bit-reversed one
        // and the shifts go right.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // The shifts are 24, 16, 8 and 0, so 300 becomes 0, 0, 1, 44. The four bytes must exist
    // already, as nothing is appended.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Signature and IHDR chunk, checksum made to fit unless the case spoils it afterwards.
Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colourType = 6,
             std::uint8_t interlace = 0) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 8 bytes of signature, 4 of length, 4 of type, 13 of data and 4 of checksum. The new bytes
    // are zero, which already suits the compression and filter methods at 26 and 27.
    bytes.resize(33);
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    bytes[24] = depth;
    bytes[25] = colourType;
    bytes[28] = interlace;
    // Covers the type and the data, 4 + 13 bytes from offset 12, but not the length. It must
    // follow the field writes above, or it would belong to other data.
    putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17));
    return bytes;
}

// Works on its own copy, so the header passed in stays as it was.
Bytes refitChecksum(Bytes bytes) {
    putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17));
    return bytes;
}

std::optional<PixelSize> read(const Bytes& bytes) { return engine::readPngSize(bytes, "case.png"); }

TEST(ImageHeader, ValidHeadersGiveTheirSize) {
    struct Case { const char* what; Bytes bytes; PixelSize size; };
    Bytes withMore = header(300, 200);
    // The start of a further chunk, without any content: the reader must stop caring after the
    // first one.
    withMore.insert(withMore.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T'});
    const Case cases[] = {
        {"RGBA 8-bit", header(300, 200), {300, 200}},
        {"followed by more chunks", withMore, {300, 200}},
        {"grey 1-bit, 1x1", header(1, 1, 1, 0), {1, 1}},
        {"palette 4-bit, interlaced", header(2048, 1536, 4, 3, 1), {2048, 1536}},
        {"largest the format allows", header(0x7FFFFFFF, 7, 16, 2), {0x7FFFFFFF, 7}},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        std::optional<PixelSize> size = read(c.bytes);
        ASSERT_TRUE(size.has_value()) << c.what;
        EXPECT_EQ(size->width, c.size.width) << c.what;
        EXPECT_EQ(size->height, c.size.height) << c.what;
        // Success is silent; a log line would count as a fault.
        EXPECT_TRUE(capture.messages().empty()) << c.what;
    }
}

TEST(ImageHeader, FaultyHeadersFailWithOneLineNamingTheSource) {
    struct Case { const char* what; Bytes bytes; };
    Bytes good = header(16, 16);
    // Changes one byte in a copy of the good header. Refitting is for bytes inside the checksummed
    // range, 12 to 28: without it those cases would be refused for their checksum and never reach
    // the check they are meant for.
    auto with = [&](std::size_t at, std::uint8_t value, bool refit) {
        Bytes bytes = good;
        bytes.at(at) = value;
        return refit ? refitChecksum(bytes) : bytes;
    };
    // Cases made by header carry a matching checksum, so only the field itself is wrong in them.
    // Offsets below 12 need no refit, and offset 32 is the checksum's own last byte.
    const Case cases[] = {
        {"empty", {}},
        {"cut inside the signature", Bytes(good.begin(), good.begin() + 5)},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut before the checksum", Bytes(good.begin(), good.begin() + 32)},
        {"line ends translated", with(4, '\n', false)},
        {"other file type", with(1, 'G', false)},
        {"chunk length 12", with(11, 12, false)},
        {"first chunk not IHDR", with(15, 'X', true)},
        {"checksum spoiled", with(32, static_cast<std::uint8_t>(good[32] ^ 1u), false)},
        {"zero width", header(0, 16)},
        {"height beyond the format", header(16, 0x80000000u)},
        {"RGBA with 4-bit depth", header(16, 16, 4, 6)},
        {"palette with 16-bit depth", header(16, 16, 16, 3)},
        {"colour type 5", header(16, 16, 8, 5)},
        {"compression method 1", with(26, 1, true)},
        {"interlace method 2", header(16, 16, 8, 6, 2)},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(read(c.bytes).has_value()) << c.what;
        // An ASSERT, because the next line reads the first message.
        ASSERT_EQ(capture.messages().size(), 1u) << c.what;
        EXPECT_NE(capture.messages()[0].find("case.png"), std::string::npos) << capture.messages()[0];
    }
}

class ImageHeaderFiles : public SpriteDataTest {};

TEST_F(ImageHeaderFiles, AreReadByTheirHeaderAlone) {
    std::optional<PixelSize> cards = engine::readPngSizeFromFile(folder + "/cards.png");
    ASSERT_TRUE(cards.has_value());
    EXPECT_EQ(*cards, (PixelSize{64, 32}));

    LogCapture capture;
    EXPECT_FALSE(engine::readPngSizeFromFile(folder + "/notpng.png").has_value());
    EXPECT_FALSE(engine::readPngSizeFromFile(folder + "/absent.png").has_value());
    EXPECT_FALSE(engine::readPngSizeFromFile(folder).has_value());  // a folder
    // The capture began after the good file was read, so these are the three failures at one line
    // each.
    EXPECT_EQ(capture.messages().size(), 3u);
}

}  // namespace
