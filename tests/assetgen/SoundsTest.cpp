// The files as the game and its player see them: the names, the WAV headers, the MPEG frames
// and LAME header of the MP3s, and the duration those promise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/assetgen/SoundChecks.h"
#include "tools/assetgen/sound/LameTag.h"
#include "tools/assetgen/sound/Pieces.h"
#include "tools/assetgen/sound/Sounds.h"
#include "tools/assetgen/sound/Wav.h"

namespace {

namespace fs = std::filesystem;
using assetgen::sound::PieceInfo;

// The sounds are written to a folder named after the process id, read back as raw bytes and parsed
// by hand: WAV files at fixed header offsets, MP3 files frame by frame. An MP3's playing length is
// worked out from its LAME header, so nothing needs decoding. Two further tests cover a folder
// that cannot be created and the WAV bytes of a few known samples. freshFolder only clears what an
// earlier run left; it does not create the folder, so writeSounds has to.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    return folder;
}

// Expects the plain 44-byte layout with the data chunk at byte 36 and nothing after the samples.
// The two size fields prove that: the one at 4 leaves out the first 8 bytes, the one at 40 the
// whole header. The size assertion keeps the reads in bounds, but it leaves only this helper, not
// the calling test.
void checkWavHeader(const std::vector<unsigned char>& b, double maxSeconds) {
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(soundtest::le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(soundtest::le32(b, 16), 16u);
    EXPECT_EQ(soundtest::le16(b, 20), 1u) << "PCM";
    const unsigned channels = soundtest::le16(b, 22);
    EXPECT_TRUE(channels == 1 || channels == 2);
    EXPECT_EQ(soundtest::le32(b, 24), 44100u);
    // Bytes per second at two bytes a sample: 88200 for mono, 176400 for stereo.
    EXPECT_EQ(soundtest::le32(b, 28), 44100u * channels * 2);
    EXPECT_EQ(soundtest::le16(b, 32), channels * 2);
    EXPECT_EQ(soundtest::le16(b, 34), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(soundtest::le32(b, 40), b.size() - 44);
    EXPECT_LE(static_cast<double>(b.size() - 44) / (2.0 * channels * 44100.0), maxSeconds);
}

// Walks the file frame by frame: every frame is MPEG-1 Layer III at 44.1 kHz and the given
// constant bit rate, one after another to the last byte (no tags, no junk). The first is LAME's
// Info frame; returns the number of samples it says a gapless decoder plays.
std::size_t checkMpegFrames(const std::vector<unsigned char>& b, int kbps, int channels) {
    // Indexed by the top four bits of the third header byte. The zeros at both ends match no real
    // bit rate, so those two codes are rejected.
    static constexpr int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    std::size_t at = 0;
    std::size_t frames = 0;
    while (at + 4 <= b.size()) {
        const unsigned char b1 = b[at + 1];
        const unsigned char b2 = b[at + 2];
        const bool valid = b[at] == 0xFF && (b1 & 0xE0) == 0xE0 && ((b1 >> 3) & 3) == 3 &&  // MPEG-1
                           ((b1 >> 1) & 3) == 1 &&                                          // Layer III
                           kBitrates[b2 >> 4] == kbps && ((b2 >> 2) & 3) == 0 &&            // 44.1 kHz
                           (b[at + 3] >> 6) == (channels == 1 ? 3 : 1);                    // mono, joint stereo
        if (!valid) {
            ADD_FAILURE() << "frame " << frames << " at byte " << at << " is not MPEG-1 Layer III, 44.1 kHz, "
                          << kbps << " kbps, " << (channels == 1 ? "mono" : "joint stereo");
            // For a theme this 0 also fails the caller's exact length check. For an effect it
            // would pass the upper limit, so the failure added above is what counts.
            return 0;
        }
        // The length in bytes, rounded down, plus one when the padding bit is set: at 128 kbps 417
        // or 418. A wrong length would land the next header check in the middle of a frame.
        at += static_cast<std::size_t>(144 * kBitrates[b2 >> 4] * 1000 / 44100 + ((b2 >> 1) & 1));
        ++frames;
    }
    // A last frame that promises more bytes than the file has pushes at past the end; one to three
    // stray bytes leave it short.
    EXPECT_EQ(at, b.size()) << "a cut-off last frame";

    // The Info frame: its tag sits after the side information.
    const std::size_t tag = 4 + (channels == 1 ? 17u : 32u);
    // The side information is 17 bytes in mono and 32 in stereo, after the 4-byte header, so the
    // tag starts at byte 21 or 36.
    EXPECT_EQ(std::string(b.begin() + static_cast<std::ptrdiff_t>(tag), b.begin() + static_cast<std::ptrdiff_t>(tag) + 4),
              "Info");
    const std::uint32_t flags = soundtest::be32(b, tag + 4);
    EXPECT_EQ(flags & 0xFu, 0xFu) << "frames, bytes, seek table and quality";
    const std::uint32_t audioFrames = soundtest::be32(b, tag + 8);
    // The Info frame carries no music and does not count itself.
    EXPECT_EQ(audioFrames, frames - 1);
    EXPECT_EQ(soundtest::be32(b, tag + 12), b.size());
    // Skips the tag name and flags, the frame count, the byte count, the 100-byte seek table and
    // the quality. The offset holds only when all four optional fields are present, which the
    // flags check above covers.
    const std::size_t lame = tag + 8 + 4 + 4 + 100 + 4;
    EXPECT_EQ(std::string(b.begin() + static_cast<std::ptrdiff_t>(lame), b.begin() + static_cast<std::ptrdiff_t>(lame) + 4),
              "LAME");
    const std::size_t crcAt = lame + 34;
    // The checksum covers everything from the start of the file up to its own two bytes, which are
    // stored high byte first.
    EXPECT_EQ(assetgen::sound::lameCrc(b.data(), crcAt), (b[crcAt] << 8u) | b[crcAt + 1]) << "header checksum";
    // Delay and padding are 12 bits each, packed into three bytes: 0x24 0x05 0xA0 gives a delay of
    // 0x240 = 576 and a padding of 0x5A0 = 1440.
    const std::size_t delay = (static_cast<std::size_t>(b[lame + 21]) << 4) | (b[lame + 22] >> 4);
    const std::size_t padding = (static_cast<std::size_t>(b[lame + 22] & 0xF) << 8) | b[lame + 23];
    EXPECT_GT(delay, 0u) << "the encoder delay is recorded";
    EXPECT_LE(delay, 3000u) << "decoders ignore a larger delay";
    EXPECT_LE(padding, 3000u);
    // A frame holds 1152 samples per channel. With 1227 audio frames, a delay of 576 and a padding
    // of 1728, 1413504 - 2304 = 1411200 remain.
    return audioFrames * 1152 - delay - padding;
}

TEST(SoundFiles, WritesTheSevenFilesAsRealWavAndMpegAudio) {
    const fs::path folder = freshFolder("sounds");
    ASSERT_TRUE(assetgen::writeSounds(folder.string()));

    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    std::set<std::string> expectedNames;
    for (const soundtest::Expected& e : soundtest::kExpected) expectedNames.insert(e.fileName);
    // Comparing whole sets catches a missing file as well as an extra one.
    EXPECT_EQ(names, expectedNames) << "the game's names, and no scratch files left behind";

    for (const PieceInfo& piece : assetgen::sound::allPieces()) {
        SCOPED_TRACE(piece.fileName);
        const soundtest::Expected* expected = soundtest::expectedFor(piece.fileName);
        ASSERT_NE(expected, nullptr);
        const std::string path = (folder / piece.fileName).string();
        const std::vector<unsigned char> bytes = soundtest::readBytes(path);
        if (piece.format == assetgen::sound::FileFormat::Wav) {
            checkWavHeader(bytes, expected->maxSeconds);
            continue;
        }
        // Themes must be stereo and effects mono; this also decides where the Info tag is looked
        // for.
        const int channels = piece.loops ? 2 : 1;
        const std::size_t samples = checkMpegFrames(bytes, piece.mp3Kbps, channels);
        if (piece.loops) {
            EXPECT_EQ(samples, expected->loopFrames);
        } else {
            EXPECT_LE(static_cast<double>(samples) / 44100.0, expected->maxSeconds);
        }
    }
    fs::remove_all(folder);
}

TEST(SoundFiles, ReportsAFolderItCannotMake) {
    const fs::path folder = freshFolder("sounds-blocked");
    fs::create_directories(folder);
    // A path below a regular file cannot be created by any user, whereas a write-protected folder
    // would not stop root.
    const fs::path blocker = folder / "a-file";
    { std::ofstream(blocker.string()) << "not a folder"; }

    engine::LogCapture capture;
    EXPECT_FALSE(assetgen::writeSounds((blocker / "sounds").string()));
    // Exactly one message, asserted because the next line reads the first.
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].rfind("soundgen: cannot create", 0), 0u) << capture.messages()[0];
    fs::remove_all(folder);
}

TEST(Wav, HeaderAndSamplesAreLittleEndianPcm) {
    assetgen::sound::Pcm16 pcm;
    pcm.channels = 2;
    // Three stereo frames that show byte order and sign: -2 is 0xFFFE and becomes FE FF, 300 is
    // 0x012C and becomes 2C 01. The sample rate is left at its default, which the header check
    // requires to be 44100.
    pcm.samples = {1, -2, 300, -32768, 32767, 0};
    const std::vector<unsigned char> b = assetgen::sound::wavBytes(pcm);
    ASSERT_EQ(b.size(), 44u + 12u);
    checkWavHeader(b, 1.0);
    // checkWavHeader accepts one or two channels, so the count is pinned here.
    EXPECT_EQ(soundtest::le16(b, 22), 2u);
    const std::vector<unsigned char> data(b.begin() + 44, b.end());
    const std::vector<unsigned char> want{0x01, 0x00, 0xFE, 0xFF, 0x2C, 0x01, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00};
    EXPECT_EQ(data, want);
}

}  // namespace
