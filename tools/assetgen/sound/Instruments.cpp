// The voices. Levels are set so that one note at full velocity peaks near 1.0.
#include "tools/assetgen/sound/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "tools/assetgen/sound/Pcm.h"
#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

namespace {

// Highest frequency the voices let a separate partial reach, a little under half the sample rate,
// above which a tone would fold back as a false lower one. At 44100 Hz it would be 19845 Hz.
constexpr double kNyquistGuard = 0.45 * kSampleRate;

// Rounds up and adds a frame so that the end of the release is not cut off.
std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::ceil(seconds * kSampleRate)) + 1;
}

double timeOf(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

// Renders `envelope`-shaped output of `sample(t)` for the note's gate.
template <typename Voice>
std::vector<float> render(const Envelope& envelope, double gate, double gain, Voice&& sample) {
    // The buffer covers the envelope's whole length, not just the gate. The voice is called once
    // per frame in time order, which its running phases and filters depend on.
    std::vector<float> out(framesFor(envelope.length(gate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double level = envelope.level(t, gate);
        // The voice still runs when the level is zero so that filters and phases stay in step.
        out[i] = static_cast<float>(gain * level * sample(t));
    }
    return out;
}

// Frequency modulation with both oscillators at the note's pitch, which keeps the overtones
// harmonic, plus a brief high tine at seven times the pitch.
std::vector<float> keys(const Note& note) {
    const double hz = midiToHz(note.midi);
    const Envelope envelope{0.004, 0.9, 0.3, 0.35};
    Phase carrier;
    Phase modulator;
    Phase tine;
    const bool withTine = hz * 7.0 < kNyquistGuard;
    return render(envelope, note.seconds, 0.8 * note.velocity, [&](double t) {
        // The modulation depth sets the brightness, and it grows with velocity. At full velocity
        // it starts at 1.35, is about 0.65 after 0.45 s, and settles towards 0.25.
        const double index = note.velocity * (1.1 * std::exp(-t / 0.45) + 0.25);
        const double m = sine(modulator.advance(hz));
        // The index is in radians while phases count whole cycles, hence the division by two pi.
        double out = sine(carrier.advance(hz) + index * m / (2.0 * std::numbers::pi));
        const double bite = std::exp(-t / 0.025);
        const double tinePhase = tine.advance(hz * 7.0);
        if (withTine) out += 0.12 * note.velocity * bite * sine(tinePhase);
        return out;
    });
}

// Three slightly detuned saws through a lowpass, over a plain sine at the same pitch. The seed
// picks the saws' starting phases, so the same note always renders the same.
std::vector<float> pad(const Note& note) {
    const double hz = midiToHz(note.midi);
    const Envelope envelope{0.7, 2.0, 0.85, 1.4};
    Noise start(note.seed);
    std::array<Phase, 3> phases{Phase(0.5 + 0.5 * start.next()), Phase(0.5 + 0.5 * start.next()),
                                Phase(0.5 + 0.5 * start.next())};
    constexpr std::array<double, 3> detuneCents{-9.0, 0.0, 8.0};
    std::array<double, 3> rates{};
    // Cents to frequency ratio: at 440 Hz the saws run at about 437.7, 440 and 442.0 Hz, and the
    // slow beating between them widens the sound.
    for (std::size_t k = 0; k < 3; ++k) rates[k] = hz * std::pow(2.0, detuneCents[k] / 1200.0);
    // The cutoff follows the pitch up to 1050 Hz, where it reaches 2600 Hz and stays.
    Biquad lowpass = Biquad::lowpass(std::min(2.0 * hz + 500.0, 2600.0), 0.6);
    Phase sub;
    return render(envelope, note.seconds, 0.42 * note.velocity, [&](double) {
        double x = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            x += saw(phases[k].advance(rates[k]), rates[k] / kSampleRate);
        }
        // The sine bypasses the filter, so the fundamental stays firm.
        return lowpass.process(x / 3.0) + 0.35 * sine(sub.advance(hz));
    });
}

// One sine of a struck sound: ratio multiplies the note's pitch, and after each decay time the
// level is down to about 37 percent.
struct Partial {
    double ratio;
    double amplitude;
    double decay;  // time constant, seconds
};

// Adds up decaying sines. A detune other than zero gives each a shadow at a nearby pitch, and the
// sum is then halved to keep the level.
template <std::size_t N>
std::vector<float> partials(const Note& note, const std::array<Partial, N>& parts, double detuneCents,
                            const Envelope& envelope, double gain) {
    const double hz = midiToHz(note.midi);
    std::array<Phase, N> phases{};
    std::array<Phase, N> shadows{};
    const double shadowRatio = std::pow(2.0, detuneCents / 1200.0);
    return render(envelope, note.seconds, gain * note.velocity, [&](double t) {
        double x = 0.0;
        for (std::size_t k = 0; k < N; ++k) {
            const double f = hz * parts[k].ratio;
            // Tests the shadow's pitch, the higher of the two when the detune is positive. The
            // result is the same for every frame, so a partial never drops out mid-note.
            if (f * shadowRatio >= kNyquistGuard) continue;
            const double a = parts[k].amplitude * std::exp(-t / parts[k].decay);
            x += a * sine(phases[k].advance(f));
            if (detuneCents != 0.0) x += a * sine(shadows[k].advance(f * shadowRatio));
        }
        return detuneCents != 0.0 ? 0.5 * x : x;
    });
}

// Higher partials die sooner, so the tone mellows as it rings.
std::vector<float> bell(const Note& note) {
    constexpr std::array<Partial, 4> parts{
        {{1.0, 1.0, 1.3}, {2.0, 0.3, 0.5}, {3.0, 0.12, 0.25}, {4.17, 0.08, 0.12}}};
    return partials(note, parts, 0.0, Envelope{0.002, 100.0, 1.0, 0.6}, 0.65);
}

// The 4 cent detune puts the shadow of a 1000 Hz partial at about 1002.3 Hz, a gentle shimmer of
// some two beats a second.
std::vector<float> musicBox(const Note& note) {
    constexpr std::array<Partial, 3> parts{{{1.0, 1.0, 1.0}, {2.0, 0.2, 0.35}, {5.4, 0.08, 0.07}}};
    return partials(note, parts, 4.0, Envelope{0.002, 100.0, 1.0, 0.7}, 0.75);
}

std::vector<float> bass(const Note& note) {
    const double hz = midiToHz(note.midi);
    const Envelope envelope{0.01, 0.8, 0.6, 0.12};
    Phase phase;
    OnePoleLowpass lowpass(900.0);
    // The three harmonics below add up to at most 1.4, so dividing by tanh(1.4) keeps the driven
    // signal within 1 before the filter.
    const double norm = std::tanh(1.4);
    return render(envelope, note.seconds, 0.9 * note.velocity, [&](double) {
        const double p = phase.advance(hz);
        const double x = sine(p) + 0.3 * sine(2.0 * p) + 0.1 * sine(3.0 * p);
        return lowpass.process(std::tanh(x) / norm);
    });
}

std::vector<float> flute(const Note& note) {
    const double hz = midiToHz(note.midi);
    const Envelope envelope{0.07, 1.0, 0.85, 0.18};
    Phase phase;
    Phase vibrato;
    Noise breath(note.seed);
    Biquad breathBand = Biquad::bandpass(std::min(hz * 2.0, 6000.0), 1.2);
    return render(envelope, note.seconds, 0.7 * note.velocity, [&](double t) {
        // Vibrato waits 0.25 s and is full at 0.55 s, so short notes stay steady; at 0.4 s the
        // depth is 0.002.
        const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        const double f = hz * (1.0 + depth * sine(vibrato.advance(5.0)));
        const double p = phase.advance(f);
        const double tone = sine(p) + 0.15 * sine(2.0 * p) + 0.05 * sine(3.0 * p);
        return tone + 0.25 * breathBand.process(breath.next());
    });
}

std::vector<float> brass(const Note& note) {
    const double hz = midiToHz(note.midi);
    const Envelope envelope{0.03, 0.3, 0.75, 0.15};
    Phase carrier;
    Phase modulator;
    Phase vibrato;
    OnePoleLowpass lowpass(4000.0);
    return render(envelope, note.seconds, 0.75 * note.velocity, [&](double t) {
        // The envelope is applied twice: render() uses it for loudness, and here it sets the
        // modulation depth, so louder moments are also brighter.
        const double swell = envelope.level(t, note.seconds);
        const double depth = 0.005 * std::clamp((t - 0.2) / 0.2, 0.0, 1.0);
        // Carrier and modulator share this frequency, so vibrato moves them together.
        const double f = hz * (1.0 + depth * sine(vibrato.advance(5.5)));
        const double m = sine(modulator.advance(f));
        const double x = sine(carrier.advance(f) + 2.2 * swell * m / (2.0 * std::numbers::pi));
        return lowpass.process(x);
    });
}

// Ignores the note's pitch and length: the gate is fixed, and the two filters leave a band of
// noise between about 5 and 11 kHz.
std::vector<float> shaker(const Note& note) {
    const Envelope envelope{0.003, 0.03, 0.0, 0.06};
    Noise noise(note.seed);
    Biquad highpass = Biquad::highpass(5000.0, 0.7);
    Biquad lowpass = Biquad::lowpass(11000.0, 0.7);
    return render(envelope, 0.05, 1.2 * note.velocity,
                  [&](double) { return lowpass.process(highpass.process(noise.next())); });
}

std::vector<float> sleighBell(const Note& note) {
    const Envelope envelope{0.003, 0.07, 0.0, 0.15};
    Noise noise(note.seed);
    Biquad band = Biquad::bandpass(7000.0, 1.5);
    std::array<double, 4> jingles{4100.0, 5300.0, 6700.0, 8100.0};
    // Shifts each jingle a little by the seed: a draw of 0.5 moves 4100 Hz to 4161.5. These draws
    // come before the noise in the loop below, so changing their number changes the whole sound.
    for (double& hz : jingles) hz *= 1.0 + 0.03 * noise.next();
    std::array<Phase, 4> phases{};
    return render(envelope, 0.12, 0.9 * note.velocity, [&](double t) {
        double ring = 0.0;
        for (std::size_t k = 0; k < jingles.size(); ++k) ring += sine(phases[k].advance(jingles[k]));
        return 0.8 * band.process(noise.next()) + 0.12 * std::exp(-t / 0.1) * ring;
    });
}

std::vector<float> kick(const Note& note) {
    const Envelope envelope{0.002, 0.16, 0.0, 0.25};
    Phase phase;
    OnePoleLowpass lowpass(2000.0);
    return render(envelope, 0.2, 0.95 * note.velocity, [&](double t) {
        // The pitch drops from 110 Hz towards 46 Hz, reaching about 69.5 Hz after 0.035 s,
        // whatever pitch the note carries.
        const double hz = 46.0 + 64.0 * std::exp(-t / 0.035);
        return lowpass.process(sine(phase.advance(hz)));
    });
}

}  // namespace

// Each voice builds its phases, filters and noise anew on every call, so notes do not affect one
// another.
std::vector<float> renderNote(Instrument instrument, const Note& note) {
    switch (instrument) {
        case Instrument::Keys: return keys(note);
        case Instrument::Pad: return pad(note);
        case Instrument::Bell: return bell(note);
        case Instrument::MusicBox: return musicBox(note);
        case Instrument::Bass: return bass(note);
        case Instrument::Flute: return flute(note);
        case Instrument::Brass: return brass(note);
        case Instrument::Shaker: return shaker(note);
        case Instrument::SleighBell: return sleighBell(note);
        case Instrument::Kick: return kick(note);
    }
    // A value that no case handles gives an empty buffer.
    return {};
}

}  // namespace assetgen::sound
