// Each MP3 piece through the real encoder and back: the same bytes every time, exactly its own
// samples after a gapless decode, and for a theme a joint no noisier than its other downbeats.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/assetgen/SoundChecks.h"
#include "tools/assetgen/sound/Mp3Encoder.h"
#include "tools/assetgen/sound/Pieces.h"

namespace {

namespace fs = std::filesystem;
using assetgen::sound::Pcm16;
using assetgen::sound::PieceInfo;

std::vector<PieceInfo> mp3Pieces() {
    std::vector<PieceInfo> out;
    for (const PieceInfo& piece : assetgen::sound::allPieces()) {
        if (piece.format == assetgen::sound::FileFormat::Mp3) out.push_back(piece);
    }
    return out;
}

class Mp3PieceTest : public ::testing::TestWithParam<PieceInfo> {};

TEST_P(Mp3PieceTest, EncodesAlikeAndDecodesToItsOwnSamples) {
    const PieceInfo& piece = GetParam();
    const fs::path folder = fs::path(::testing::TempDir()) / ("mp3-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const Pcm16 pcm = assetgen::sound::renderPiece(piece.id);
    const std::vector<assetgen::sound::Mp3Job> jobs{
        {&pcm, piece.loops, (folder / "first.mp3").string(), piece.mp3Kbps},
        {&pcm, piece.loops, (folder / "second.mp3").string(), piece.mp3Kbps},
    };
    ASSERT_TRUE(assetgen::sound::encodeMp3s(jobs));
    const std::vector<unsigned char> first = soundtest::readBytes(jobs[0].mp3Path);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == soundtest::readBytes(jobs[1].mp3Path)) << "the encoder's output varies";

    const std::string decodedPath = (folder / "decoded.wav").string();
    ASSERT_TRUE(assetgen::sound::decodeMp3(jobs[0].mp3Path, decodedPath));
    const Pcm16 decoded = soundtest::readWav(decodedPath);
    fs::remove_all(folder);
    ASSERT_EQ(decoded.channels, pcm.channels);
    ASSERT_EQ(decoded.frames(), pcm.frames()) << "the header's delay and padding do not cut out the piece";

    for (int c = 0; c < pcm.channels; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const std::vector<double> x = soundtest::channel(pcm, c);
        const std::vector<double> y = soundtest::channel(decoded, c);
        // In step with the original: shifted by even one sample, this falls to a few dB.
        double signal = 0.0;
        double error = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            signal += x[i] * x[i];
            error += (y[i] - x[i]) * (y[i] - x[i]);
        }
        EXPECT_GE(10.0 * std::log10(signal / error), 12.0);
        if (!piece.loops) continue;

        // A downbeat is where the music itself is hardest to code; the joint is one too. Encoded
        // cold, its first frames would stand out above all the others.
        const soundtest::Expected* expected = soundtest::expectedFor(piece.fileName);
        ASSERT_NE(expected, nullptr);
        const std::size_t bar = x.size() / expected->bars;
        double otherDownbeats = 0.0;
        for (std::size_t k = 1; k < expected->bars; ++k) {
            otherDownbeats = std::max(otherDownbeats, soundtest::codingNoiseAt(x, y, k * bar));
        }
        EXPECT_LE(soundtest::codingNoiseAt(x, y, 0), 1.05 * otherDownbeats);
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, Mp3PieceTest, ::testing::ValuesIn(mp3Pieces()),
                         soundtest::pieceTestName);

}  // namespace
