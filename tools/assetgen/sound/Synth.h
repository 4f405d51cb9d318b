// The small synthesiser's building blocks: oscillators, an envelope, filters and a noise source.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "tools/assetgen/sound/Pcm.h"

namespace assetgen::sound {

double midiToHz(double midi);

// Oscillators take the phase in cycles; sine accepts any phase, the others [0, 1).
inline double sine(double phase);
double triangle(double phase);
// Band-limited sawtooth; `step` is the phase increment per sample.
double saw(double phase, double step);

// Keeps a phase in [0, 1) as it advances by frequency / sample rate.
class Phase {
public:
    Phase() = default;
    explicit Phase(double start) : value_(start) {}
    double value() const { return value_; }
    // Returns the phase before the step.
    double advance(double hz) {
        const double before = value_;
        value_ += hz / kSampleRate;
        value_ -= std::floor(value_);
        return before;
    }

private:
    double value_ = 0.0;
};

// White noise in [-1, 1) from a fixed seed, so that every render is the same; a voice's own
// stream, independent of the game's random source.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    double next();

private:
    std::uint32_t state_;
};

// Attack, decay to sustain while held, release after the gate closes. Attack and release are
// raised cosines, so a note starts and ends at exactly zero with zero slope: no clicks.
struct Envelope {
    double attack = 0.005;   // seconds
    double decay = 1.0;      // time constant in seconds
    double sustain = 1.0;    // level the decay tends to
    double release = 0.1;    // seconds

    double level(double t, double gate) const;
    double length(double gate) const { return gate + release; }

private:
    double held(double t) const;
};

class OnePoleLowpass {
public:
    explicit OnePoleLowpass(double cutoffHz);
    double process(double x);

private:
    double coefficient_;
    double state_ = 0.0;
};

// Second-order section (transposed direct form II) with the usual audio-cookbook designs.
class Biquad {
public:
    static Biquad lowpass(double hz, double q);
    static Biquad highpass(double hz, double q);
    // Peak gain 0 dB at the centre.
    static Biquad bandpass(double hz, double q);

    double process(double x);

private:
    Biquad(double b0, double b1, double b2, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0;
    double z2_ = 0.0;
};

// A table with linear interpolation: within 3e-7 of the true sine, far under 16-bit resolution,
// and inlined, several times faster than the library call the voices would make millions of
// times.
inline double sine(double phase) {
    constexpr std::size_t kSize = 4096;
    static const std::array<double, kSize + 1> table = [] {
        std::array<double, kSize + 1> values{};
        for (std::size_t i = 0; i <= kSize; ++i) {
            values[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(kSize));
        }
        return values;
    }();
    const double position = (phase - std::floor(phase)) * static_cast<double>(kSize);
    const auto index = std::min(static_cast<std::size_t>(position), kSize - 1);
    const double fraction = position - static_cast<double>(index);
    return table[index] + fraction * (table[index + 1] - table[index]);
}

}  // namespace assetgen::sound
