// Mixing and mastering.
#include "tools/assetgen/sound/Mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

namespace {

// Assembles a piece and finishes it as 16-bit PCM. Mix::play has a note rendered and hands it to
// Mix::add, which pans it onto the dry bus and, scaled by the send, onto the reverb bus.
// Mix::render leaves both buses unchanged and returns the dry sound plus the room's answer to the
// send. master then removes the offset, measures the peak and only after that scales and rounds,
// so the peak it reaches is that of the cleaned signal.
constexpr double kEndFadeSeconds = 0.01;

void removeMean(std::vector<float>& channel) {
    double sum = 0.0;
    for (float x : channel) sum += x;
    const double mean = channel.empty() ? 0.0 : sum / static_cast<double>(channel.size());
    for (float& x : channel) x = static_cast<float>(x - mean);
}

void highpass(std::vector<float>& channel) {
    Biquad filter = Biquad::highpass(20.0, 0.7071);
    for (float& x : channel) x = static_cast<float>(filter.process(x));
}

void fadeEnd(std::vector<float>& channel) {
    // At 44.1 kHz the fade is 441 samples; a shorter channel is faded over its whole length.
    const std::size_t fade =
        std::min(channel.size(), static_cast<std::size_t>(kEndFadeSeconds * kSampleRate));
    for (std::size_t k = 0; k < fade; ++k) {
        // k counts back from the last sample, which ends at exactly zero.
        const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) /
                                              static_cast<double>(fade));
        float& x = channel[channel.size() - 1 - k];
        x = static_cast<float>(x * w);
    }
}

}  // namespace

Mix::Mix(std::size_t frames, bool loops) : loops_(loops), dry_(frames), send_(frames) {}

void Mix::play(Instrument instrument, std::size_t startFrame, Note note, double pan, double send) {
    // Overwrites whatever seed the caller set. The multiplier is odd, so seeds do not repeat until
    // the 32-bit count wraps; inserting a note changes the seeds of those played after it.
    note.seed = 0x2545F491u * ++notes_ + 0x9E3779B9u;
    add(renderNote(instrument, note), startFrame, 1.0, pan, send);
}

void Mix::add(const std::vector<float>& mono, std::size_t startFrame, double gain, double pan,
              double send) {
    const std::size_t length = frames();
    // An empty mix has nowhere to put sound, and the wrap below would divide by zero.
    if (length == 0) return;
    // Constant power: a centred voice sits at the same loudness as one panned hard.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // The factor of root two gives a centred voice gain 1 on each side (0.7071 * 1.4142); panned
    // hard left it gets 1.414 and 0. The squares add up to 2 either way.
    const double toLeft = gain * std::cos(angle) * std::numbers::sqrt2;
    const double toRight = gain * std::sin(angle) * std::numbers::sqrt2;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        std::size_t at = startFrame + i;
        if (at >= length) {
            if (!loops_) break;
            // With 100 frames, sample 15 of a note starting at 90 lands on frame 5. The modulo
            // also handles notes longer than the whole loop.
            at %= length;
        }
        const double x = mono[i];
        dry_.left[at] += static_cast<float>(x * toLeft);
        dry_.right[at] += static_cast<float>(x * toRight);
        send_.left[at] += static_cast<float>(x * toLeft * send);
        send_.right[at] += static_cast<float>(x * toRight * send);
    }
}

Stereo Mix::render(const RoomSettings& room) const {
    Stereo out = reverberate(send_, room, loops_);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.left[i] += dry_.left[i];
        out.right[i] += dry_.right[i];
    }
    return out;
}

Pcm16 master(const Stereo& mix, bool loops, const Mastering& mastering) {
    std::vector<std::vector<float>> channels;
    if (mastering.channels == 1) {
        std::vector<float> mono(mix.frames());
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mix.left[i] + mix.right[i]);
        channels.push_back(std::move(mono));
    } else {
        channels = {mix.left, mix.right};
    }

    // One peak is shared by both channels, so scaling keeps the stereo balance.
    float peak = 0.0f;
    for (std::vector<float>& channel : channels) {
        if (loops) {
            removeMean(channel);
        } else {
            highpass(channel);
            fadeEnd(channel);
        }
        for (float x : channel) peak = std::max(peak, std::abs(x));
    }

    Pcm16 pcm;
    pcm.channels = static_cast<int>(channels.size());
    pcm.samples.resize(mix.frames() * channels.size());
    // A mix peaking at 0.8 with a target of 0.5 is scaled by 0.625. Silence keeps scale 0 instead
    // of dividing by zero.
    const double scale = peak > 0.0f ? mastering.peak / peak : 0.0;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        for (std::size_t i = 0; i < mix.frames(); ++i) {
            const double x = std::clamp(channels[c][i] * scale * 32767.0, -32767.0, 32767.0);
            pcm.samples[i * channels.size() + c] = static_cast<std::int16_t>(std::lround(x));
        }
    }
    return pcm;
}

}  // namespace assetgen::sound
