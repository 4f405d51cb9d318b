// The rendered samples of every piece: length, level, cleanliness, loop joint, repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/assetgen/SoundChecks.h"
#include "tools/assetgen/sound/Pieces.h"

namespace {

using assetgen::sound::allPieces;
using assetgen::sound::kSampleRate;
using assetgen::sound::Pcm16;
using assetgen::sound::PieceInfo;
using assetgen::sound::renderPiece;

// Every piece is rendered straight from its id, so no encoder or file takes part. The first test
// looks up its limits in the SoundChecks.h table by file name, then measures each channel on its
// own: a looping piece at the wrap from last sample to first, any other at its two silent ends.
// The second renders a piece twice and compares the results.
constexpr double kFullScale = 32767.0;

class PieceTest : public ::testing::TestWithParam<PieceInfo> {};

TEST_P(PieceTest, IsCleanAndOfItsLength) {
    const PieceInfo& piece = GetParam();
    const soundtest::Expected* found = soundtest::expectedFor(piece.fileName);
    ASSERT_NE(found, nullptr) << piece.fileName << " is not one of the game's sounds";
    const soundtest::Expected& expected = *found;
    const Pcm16 pcm = renderPiece(piece.id);
    ASSERT_EQ(pcm.sampleRate, kSampleRate);
    // Stops here when nothing was rendered, because the mean below divides by the sample count and
    // the end checks read x.front() and x.back().
    ASSERT_GT(pcm.frames(), 0u);
    if (piece.loops) {
        EXPECT_EQ(pcm.frames(), expected.loopFrames);
        EXPECT_GE(pcm.seconds(), 30.0);
        EXPECT_EQ(pcm.channels, 2);
    } else {
        EXPECT_LE(pcm.seconds(), expected.maxSeconds);
    }

    for (int c = 0; c < pcm.channels; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const std::vector<double> x = soundtest::channel(pcm, c);
        double peak = 0.0;
        double sum = 0.0;
        for (double v : x) {
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        // Headroom for the decoder and the mixer, and loud enough to be heard.
        EXPECT_LE(peak, 0.9 * kFullScale);
        EXPECT_GE(peak, 0.1 * kFullScale);
        EXPECT_LE(std::abs(sum / static_cast<double>(x.size())), 1e-3 * kFullScale) << "DC offset";

        if (piece.loops) {
            const soundtest::Joint joint = soundtest::jointOf(x);
            EXPECT_LE(joint.stepRatio, 1.0) << "the wrap jumps";
            EXPECT_LE(joint.bendRatio, 1.0) << "the wrap kinks";
            // A loop may be loud at both ends, so the silence checks below do not apply to it.
            continue;
        }
        // A one-shot rises from silence and sinks back into it: no click at either end.
        EXPECT_EQ(x.front(), 0.0);
        EXPECT_EQ(x.back(), 0.0);
        // Integer division: at 44.1 kHz this gives 11 samples for the attack and 220 for the tail.
        const std::size_t quarterMs = kSampleRate / 4000;
        const std::size_t fiveMs = kSampleRate / 200;
        for (std::size_t i = 0; i < quarterMs; ++i) EXPECT_LE(std::abs(x[i]), 0.2 * peak) << "at " << i;
        for (std::size_t i = x.size() - fiveMs; i < x.size(); ++i) {
            EXPECT_LE(std::abs(x[i]), 0.01 * peak) << "at " << i;
        }
    }
}

TEST_P(PieceTest, RendersTheSameSamplesEveryTime) {
    const Pcm16 first = renderPiece(GetParam().id);
    const Pcm16 second = renderPiece(GetParam().id);
    // The samples are interleaved, so equal sample vectors alone would not tell mono from stereo.
    EXPECT_EQ(first.channels, second.channels);
    EXPECT_TRUE(first.samples == second.samples);
}

INSTANTIATE_TEST_SUITE_P(Sounds, PieceTest, ::testing::ValuesIn(allPieces().begin(), allPieces().end()),
                         soundtest::pieceTestName);

}  // namespace
