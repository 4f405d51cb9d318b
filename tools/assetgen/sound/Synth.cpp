// The synthesiser's building blocks.
#include "tools/assetgen/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "tools/assetgen/sound/Pcm.h"

namespace assetgen::sound {

namespace {

// Everything here works one sample at a time on doubles. The oscillators and the envelope are pure
// functions of a phase or a time in seconds, so calls may come in any order. Noise and the two
// filters carry state from call to call: each signal needs an object of its own, fed one call per
// sample in playing order.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the sawtooth's jump over one sample either side, which keeps the aliasing down.
double polyBlep(double t, double step) {
    // Just after the wrap, t = 0 gives -1, so saw returns 0 there instead of -1; just before it
    // the other branch nears +1 and saw nears 0 as well. The jump thus passes through the middle.
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
        t = (t - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double triangle(double phase) { return 1.0 - 4.0 * std::abs(phase - std::floor(phase + 0.5)); }

double saw(double phase, double step) { return 2.0 * phase - 1.0 - polyBlep(phase, step); }

// A zero state would stay zero under shifts and xors, so a zero seed is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double Noise::next() {
    // xorshift32: tiny, and the same stream on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Envelope::held(double t) const {
    // Rises from 0 at t = 0, where sine(0.25) is 1, to 1 at t = attack, where the decay takes over
    // at 1.
    if (t < attack) return 0.5 - 0.5 * sine(0.25 + 0.5 * t / attack);
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
}

double Envelope::level(double t, double gate) const {
    if (t <= 0.0) return 0.0;
    if (t < gate) return held(t);
    if (t < gate + release) {
        // Fades from the level reached at the gate, so a note cut short during its attack does not
        // jump.
        return held(gate) * (0.5 + 0.5 * sine(0.25 + 0.5 * (t - gate) / release));
    }
    return 0.0;
}

OnePoleLowpass::OnePoleLowpass(double cutoffHz)
    : coefficient_(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate)) {}

double OnePoleLowpass::process(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

Biquad Biquad::lowpass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return Biquad((1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
}

Biquad Biquad::highpass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return Biquad((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
}

Biquad Biquad::bandpass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

double Biquad::process(double x) {
    const double y = b0_ * x + z1_;
    // z1_ must take the old z2_ before the next line replaces it.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

}  // namespace assetgen::sound
