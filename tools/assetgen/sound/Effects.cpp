// The three effects: a soft button click, a card snapping onto the pile, a short win fanfare.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "tools/assetgen/sound/Instruments.h"
#include "tools/assetgen/sound/Mix.h"
#include "tools/assetgen/sound/Pieces.h"
#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

namespace {

std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Fills `seconds` of signal shaped by `envelope` held for `gate`.
template <typename Source>
std::vector<float> shaped(double seconds, const Envelope& envelope, double gate, Source&& source) {
    std::vector<float> out(frameAt(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = static_cast<float>(envelope.level(t, gate) * source(t));
    }
    return out;
}

// A rounded pop whose pitch falls as it fades, with a faint bright tick on top.
std::vector<float> pop() {
    Phase tone;
    Noise noise(0xB33Fu);
    Biquad tickBand = Biquad::bandpass(4200.0, 1.4);
    const Envelope envelope{0.0015, 0.014, 0.0, 0.05};
    return shaped(0.09, envelope, 0.03, [&](double t) {
        const double hz = 700.0 + 600.0 * std::exp(-t / 0.012);
        const double tick = 0.25 * std::exp(-t / 0.003) * tickBand.process(noise.next());
        return sine(tone.advance(hz)) + tick;
    });
}

// The card sliding in: air that brightens as the card speeds up.
std::vector<float> swish() {
    Noise noise(0x5A17u);
    const Envelope envelope{0.06, 100.0, 1.0, 0.035};
    std::vector<float> out = shaped(0.1, envelope, 0.06, [&](double) { return noise.next(); });
    Biquad low = Biquad::bandpass(2200.0, 0.8);
    Biquad high = Biquad::bandpass(5200.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double rise = std::min(1.0, static_cast<double>(i) / static_cast<double>(out.size()));
        const double x = out[i];
        out[i] = static_cast<float>(0.35 * ((1.0 - rise) * low.process(x) + rise * high.process(x)));
    }
    return out;
}

// The card meeting the table: a papery crack over a short low knock.
std::vector<float> snap() {
    Noise noise(0xC4A5u);
    Biquad crack = Biquad::bandpass(3000.0, 0.9);
    Biquad edge = Biquad::highpass(6000.0, 0.7);
    Phase knock;
    const Envelope envelope{0.0008, 100.0, 1.0, 0.12};
    return shaped(0.14, envelope, 0.015, [&](double t) {
        const double n = noise.next();
        const double body = std::exp(-t / 0.009) * crack.process(n);
        const double air = 0.5 * std::exp(-t / 0.0025) * edge.process(n);
        const double low = 0.55 * std::exp(-t / 0.03) * sine(knock.advance(110.0 + 90.0 * std::exp(-t / 0.01)));
        return body + air + low;
    });
}

}  // namespace

Pcm16 renderBeep() {
    Mix mix(frameAt(0.1), false);
    mix.add(pop(), 0, 1.0, 0.0, 0.0);
    return master(mix.render(RoomSettings{}), false, Mastering{1, 0.45});
}

Pcm16 renderCardFlip() {
    Mix mix(frameAt(0.32), false);
    mix.add(swish(), 0, 1.0, 0.0, 0.1);
    mix.add(snap(), frameAt(0.085), 1.0, 0.0, 0.15);
    return master(mix.render(RoomSettings{0.35, 0.6, 0.0}), false, Mastering{1, 0.7});
}

Pcm16 renderGameWin() {
    Mix mix(frameAt(2.3), false);
    const auto brass = [&](double at, double seconds, int midi, double velocity, double pan) {
        mix.play(Instrument::Brass, frameAt(at), Note{static_cast<double>(midi), seconds, velocity, 0},
                 pan, 0.25);
    };
    // Ta-ta-ta-taaa up the C major triad, then the full chord under the held top.
    brass(0.00, 0.10, 67, 0.75, -0.2);
    brass(0.12, 0.10, 72, 0.8, 0.0);
    brass(0.24, 0.10, 76, 0.85, 0.2);
    brass(0.36, 1.0, 79, 1.0, 0.0);
    for (const auto& [midi, pan] : {std::pair{60, -0.45}, std::pair{64, 0.0}, std::pair{67, 0.45}}) {
        brass(0.36, 1.0, midi, 0.6, pan);
    }
    mix.play(Instrument::Bass, frameAt(0.36), Note{48.0, 1.0, 0.8, 0}, 0.0, 0.1);
    mix.play(Instrument::Kick, frameAt(0.36), Note{36.0, 0.2, 0.6, 0}, 0.0, 0.2);
    double at = 0.36;
    double pan = -0.6;
    for (int midi : {84, 88, 91, 96}) {
        mix.play(Instrument::Bell, frameAt(at), Note{static_cast<double>(midi), 0.3, 0.45, 0}, pan, 0.4);
        at += 0.08;
        pan += 0.4;
    }
    return master(mix.render(RoomSettings{0.55, 0.5, 1.0}), false, Mastering{2, 0.7});
}

}  // namespace assetgen::sound
