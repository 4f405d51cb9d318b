// The four background themes. Each is a whole number of bars that ends on the chord leading
// back into its first bar, and is mixed as a loop (Mix folds every tail back onto the start),
// so that it can play round and round without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string_view>
#include <vector>

#include "tools/assetgen/sound/Instruments.h"
#include "tools/assetgen/sound/Mix.h"
#include "tools/assetgen/sound/Pieces.h"
#include "tools/assetgen/sound/Score.h"
#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

namespace {

constexpr double kThemePeak = 0.5;

struct Harmony {
    std::initializer_list<int> chord;
    std::string_view bass;  // one bar of the bass line
};

void hit(const Meter& meter, Mix& mix, Instrument instrument, double beat, double velocity,
         double pan, double send) {
    Note note;
    note.seconds = 0.05;
    note.velocity = velocity;
    mix.play(instrument, meter.frameAt(beat), note, pan, send);
}

// Air moving through a bandpass whose centre drifts with the loop: made of one loop's worth of
// noise and filtered round the loop twice, so that it too wraps without a seam.
std::vector<float> wind(const Meter& meter, std::uint32_t seed) {
    const std::size_t frames = meter.frames();
    std::vector<float> noise(frames);
    Noise source(seed);
    for (float& x : noise) x = static_cast<float>(source.next());

    std::vector<float> out(frames);
    constexpr std::size_t kBlock = 64;
    double z1 = 0.0;
    double z2 = 0.0;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t start = 0; start < frames; start += kBlock) {
            // Two slow gusts per loop.
            const double cycle = static_cast<double>(start) / static_cast<double>(frames);
            const double gust = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * 2.0 * cycle);
            const double hz = 350.0 + 500.0 * gust;
            const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
            const double alpha = std::sin(w) / (2.0 * 4.0);
            const double a0 = 1.0 + alpha;
            const double b0 = alpha / a0;
            const double a1 = -2.0 * std::cos(w) / a0;
            const double a2 = (1.0 - alpha) / a0;
            for (std::size_t i = start; i < std::min(frames, start + kBlock); ++i) {
                const double x = noise[i];
                const double y = b0 * x + z1;
                z1 = -a1 * y + z2;
                z2 = -b0 * x - a2 * y;
                out[i] = static_cast<float>((0.3 + 0.7 * gust) * y);
            }
        }
    }
    return out;
}

}  // namespace

// Warm and unhurried: electric piano over a round bass, a soft pad, a brushed shaker; the bell
// melody comes in on the second time round the chords.
Pcm16 renderBasicTheme() {
    const Meter meter{90.0, 4, 12};
    Mix mix(meter.frames(), true);
    const std::array<Harmony, 4> harmony{{
        {{53, 57, 60, 64}, "F2/1.5 C3/1 F2/1.5"},
        {{57, 60, 62, 65}, "D2/1.5 A2/1 D2/1.5"},
        {{58, 62, 65, 69}, "Bb1/1.5 F2/1 Bb1/1.5"},
        {{58, 62, 65, 67}, "C2/1.5 G2/1 C2/1.5"},
    }};
    const Part keys{mix, Instrument::Keys, 0.5, -0.1, 0.35};
    const Part pad{mix, Instrument::Pad, 0.22, 0.0, 0.6};
    const Part bass{mix, Instrument::Bass, 0.7, 0.0, 0.1};
    for (int bar = 0; bar < meter.bars; ++bar) {
        const Harmony& h = harmony[static_cast<std::size_t>(bar % 4)];
        const double beat = bar * 4.0;
        const bool turnaround = bar % 4 == 3;
        playChord(meter, keys, beat, 2.3, h.chord);
        if (turnaround) {
            playChord(meter, keys, beat + 2.5, 1.3, {58, 64, 67, 70});
        } else {
            playChord(meter, keys, beat + 2.5, 1.3, h.chord);
        }
        playChord(meter, pad, beat, 3.9, h.chord);
        playPhrase(meter, bass, beat, h.bass);
        const double groove = bar < 4 ? 0.6 : 1.0;
        for (int eighth = 0; eighth < 8; ++eighth) {
            hit(meter, mix, Instrument::Shaker, beat + 0.5 * eighth, groove * (eighth % 2 ? 0.3 : 0.18),
                0.35, 0.2);
        }
        hit(meter, mix, Instrument::Kick, beat, 0.35, 0.0, 0.05);
        hit(meter, mix, Instrument::Kick, beat + 2.5, 0.25, 0.0, 0.05);
    }
    const Part melody{mix, Instrument::Bell, 0.5, 0.15, 0.45};
    playPhrase(meter, melody, 16.0,
               "A4/1 C5/0.5 D5/0.5 C5/1.5 A4/0.5 "
               "F4/1 A4/1 G4/2 "
               "F4/0.5 G4/0.5 A4/1 D5/1.5 C5/0.5 "
               "A4/2 G4/2 "
               "C5/1 D5/0.5 F5/0.5 E5/1.5 C5/0.5 "
               "D5/1 C5/1 A4/2 "
               "G4/0.5 A4/0.5 Bb4/1 D5/1 C5/1 "
               "A4/1 G4/1 E4/2");
    return master(mix.render(RoomSettings{0.75, 0.45, 1.0}), true, Mastering{2, kThemePeak});
}

// A gentle waltz: a celesta tune over pizzicato bass and soft piano on the second and third
// beats, sleigh bells ticking along; the flute joins the second half.
Pcm16 renderChristmasTheme() {
    const Meter meter{90.0, 3, 16};
    Mix mix(meter.frames(), true);
    const std::array<Harmony, 8> harmony{{
        {{55, 59, 62}, "G2/3"},
        {{55, 59, 64}, "E2/3"},
        {{55, 60, 64}, "C2/3"},
        {{54, 57, 62}, "D2/3"},
        {{55, 59, 62}, "G2/3"},
        {{55, 60, 64}, "C2/3"},
        {{57, 60, 64}, "A2/3"},
        {{54, 57, 60}, "D2/3"},
    }};
    const Part keys{mix, Instrument::Keys, 0.32, 0.1, 0.35};
    const Part pad{mix, Instrument::Pad, 0.18, 0.0, 0.6};
    const Part bass{mix, Instrument::Bass, 0.65, -0.05, 0.15};
    for (int bar = 0; bar < meter.bars; ++bar) {
        const Harmony& h = harmony[static_cast<std::size_t>(bar % 8)];
        const double beat = bar * 3.0;
        playPhrase(meter, bass, beat, h.bass, 0.3);
        playChord(meter, keys, beat + 1.0, 0.7, h.chord);
        playChord(meter, keys, beat + 2.0, 0.7, h.chord);
        playChord(meter, pad, beat, 2.9, h.chord);
        hit(meter, mix, Instrument::SleighBell, beat, 0.3, -0.4, 0.3);
        hit(meter, mix, Instrument::SleighBell, beat + 1.0, 0.18, -0.4, 0.3);
        hit(meter, mix, Instrument::SleighBell, beat + 2.0, 0.22, -0.4, 0.3);
    }
    const Part bell{mix, Instrument::Bell, 0.55, 0.2, 0.45};
    const Part flute{mix, Instrument::Flute, 0.3, -0.25, 0.4};
    playPhrase(meter, bell, 0.0,
               "D5/2 B4/1 G4/2 B4/1 C5/1.5 B4/0.5 A4/1 A4/2 F#4/1 "
               "G4/1 B4/1 D5/1 E5/2 D5/1 C5/1 B4/1 A4/1 D5/2 r/1");
    playPhrase(meter, bell, 24.0,
               "G5/2 F#5/1 E5/2 B4/1 C5/1 E5/1 G5/1 F#5/2 D5/1 "
        "D5/1 B4/1 G4/1 E4/1 G4/1 C5/1 B4/1.5 A4/0.5 G4/1 A4/2 F#4/1");
    playPhrase(meter, flute, 24.0, "B4/3 B4/3 C5/3 A4/3 B4/3 G4/3 E4/3 F#4/3", 0.98);
    return master(mix.render(RoomSettings{0.8, 0.35, 1.0}), true, Mastering{2, kThemePeak});
}

// Late evening downtown: rootless jazz chords on the electric piano, a walking bass, swung
// brushes, and a flute that takes the tune on the second time round.
Pcm16 renderCityTheme() {
    const Meter meter{84.0, 4, 12};
    Mix mix(meter.frames(), true);
    const std::array<Harmony, 4> harmony{{
        {{51, 55, 58, 62}, "C2/2.5 G2/1 E2/0.5"},
        {{51, 55, 57, 62}, "F2/2.5 C2/1 B1/0.5"},
        {{50, 53, 57, 60}, "Bb1/2.5 F2/1 Ab1/0.5"},
        {{53, 57, 58, 62}, "G1/2.5 D2/1 Db2/0.5"},
    }};
    const Part keys{mix, Instrument::Keys, 0.5, -0.15, 0.35};
    const Part pad{mix, Instrument::Pad, 0.15, 0.1, 0.6};
    const Part bass{mix, Instrument::Bass, 0.75, 0.0, 0.1};
    constexpr double kSwing = 2.0 / 3.0;
    for (int bar = 0; bar < meter.bars; ++bar) {
        const Harmony& h = harmony[static_cast<std::size_t>(bar % 4)];
        const double beat = bar * 4.0;
        playChord(meter, keys, beat, 1.5, h.chord);
        playChord(meter, keys, beat + 2.0 + kSwing, 1.2, h.chord);
        playChord(meter, pad, beat, 3.9, h.chord);
        playPhrase(meter, bass, beat, h.bass, 0.85);
        for (int b = 0; b < 4; ++b) {
            hit(meter, mix, Instrument::Shaker, beat + b, b % 2 ? 0.32 : 0.22, 0.3, 0.25);
            hit(meter, mix, Instrument::Shaker, beat + b + kSwing, 0.15, 0.3, 0.25);
        }
        hit(meter, mix, Instrument::Kick, beat, 0.4, 0.0, 0.05);
        hit(meter, mix, Instrument::Kick, beat + 2.0 + kSwing, 0.3, 0.0, 0.05);
    }
    const Part flute{mix, Instrument::Flute, 0.45, 0.15, 0.45};
    playPhrase(meter, flute, 16.0,
               "r/1 G4/0.5 Bb4/0.5 D5/1.5 C5/0.5 "
               "A4/1 G4/0.5 F4/0.5 G4/2 "
               "r/0.5 F4/0.5 A4/0.5 C5/0.5 D5/2 "
               "C5/1 Bb4/1 A4/2 "
               "Eb5/1.5 D5/0.5 C5/1 Bb4/1 "
               "A4/1.5 G4/0.5 F4/2 "
               "D5/1 C5/1 A4/1 F4/1 "
               "G4/3 r/1");
    return master(mix.render(RoomSettings{0.7, 0.5, 1.0}), true, Mastering{2, kThemePeak});
}

// Calm but uneasy: a low minor drone, a slow heartbeat, wind, and a detuned music box that
// drips single notes, then plays its tune.
Pcm16 renderZombieTheme() {
    const Meter meter{80.0, 4, 12};
    Mix mix(meter.frames(), true);
    const std::array<Harmony, 4> harmony{{
        {{50, 53, 57}, "D2/4"},
        {{50, 53, 58}, "Bb1/4"},
        {{50, 55, 58}, "G1/4"},
        {{49, 52, 57}, "A1/4"},
    }};
    const Part pad{mix, Instrument::Pad, 0.3, 0.0, 0.6};
    const Part bass{mix, Instrument::Bass, 0.5, 0.0, 0.2};
    for (int bar = 0; bar < meter.bars; ++bar) {
        const Harmony& h = harmony[static_cast<std::size_t>(bar % 4)];
        const double beat = bar * 4.0;
        playChord(meter, pad, beat, 3.95, h.chord);
        playPhrase(meter, bass, beat, h.bass, 0.95);
        hit(meter, mix, Instrument::Kick, beat, 0.45, 0.0, 0.15);
        hit(meter, mix, Instrument::Kick, beat + 0.4, 0.28, 0.0, 0.15);
    }
    mix.add(wind(meter, 0x00DEAD01u), 0, 0.25, -0.3, 0.5);
    const Part box{mix, Instrument::MusicBox, 0.5, 0.25, 0.55};
    playPhrase(meter, box, 0.0, "A5/4 F5/4 D5/4 C#5/4");
    playPhrase(meter, box, 16.0,
               "A4/1 D5/1 F5/1 E5/1 "
               "D5/1.5 C5/0.5 Bb4/2 "
               "G4/1 Bb4/1 D5/1 C5/1 "
               "C#5/2 E5/2 "
               "F5/1 E5/1 D5/1 A4/1 "
               "Bb4/1.5 A4/0.5 F4/2 "
               "G4/1 A4/1 Bb4/1 D5/1 "
               "C#5/2 A4/2");
    return master(mix.render(RoomSettings{0.85, 0.4, 1.0}), true, Mastering{2, kThemePeak});
}

}  // namespace assetgen::sound
