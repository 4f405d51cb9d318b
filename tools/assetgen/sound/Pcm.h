// Sample buffers: the float stereo signal the synthesiser mixes into, and the 16-bit PCM that
// goes into the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::sound {

inline constexpr int kSampleRate = 44100;

// Two equal-length channels of float samples; full scale is 1.0.
struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};

// Interleaved signed 16-bit samples.
struct Pcm16 {
    int channels = 1;
    int sampleRate = kSampleRate;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
    std::int16_t at(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

}  // namespace assetgen::sound
