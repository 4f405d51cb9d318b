// The phrase notation's pitches and the meter's arithmetic.
#include <gtest/gtest.h>

#include <string_view>

#include "tools/assetgen/sound/Score.h"

namespace {

using assetgen::sound::Meter;
using assetgen::sound::parsePitch;

// Fixed examples pin the score's arithmetic: note names to numbers, tempo and beats to frames, and
// death on a bad name. An accidental shifts the note without changing its octave, so Cb4 is 59,
// just below C4.
TEST(Score, PitchNamesAreMidiNumbers) {
    const struct {
        std::string_view name;
        int midi;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"B3", 59}, {"C#5", 73}, {"Bb1", 34}, {"Cb4", 59}, {"G9", 127}, {"C-1", 0}};
    for (const auto& c : cases) EXPECT_EQ(parsePitch(c.name), c.midi) << c.name;
}

TEST(Score, MeterCountsWholeBarsInFrames) {
    const Meter waltz{90.0, 3, 16};
    // A beat is 60 / 90 x 44100 = 29400 frames, so beat 1.5 starts at 44100.
    EXPECT_EQ(waltz.frames(), 16u * 3u * 29400u);
    EXPECT_EQ(waltz.frameAt(1.5), 44100u);
    const Meter city{84.0, 4, 12};
    EXPECT_EQ(city.frames(), 48u * 31500u);
}

TEST(ScoreDeathTest, AMistypedPitchStopsTheBuild) {
    EXPECT_DEATH(parsePitch("H4"), "malformed pitch");
    EXPECT_DEATH(parsePitch("C#"), "malformed octave");
}

}  // namespace
