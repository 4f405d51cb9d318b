// What the sound tests expect of each file, and the measurements they take of samples and of
// MPEG audio files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tools/assetgen/sound/Pcm.h"
#include "tools/assetgen/sound/Pieces.h"

namespace assetgen::sound {
inline void PrintTo(const PieceInfo& piece, std::ostream* out) { *out << piece.fileName; }
}  // namespace assetgen::sound

namespace soundtest {

// A parameterised test's name from its piece's file name: "card_flip_mp3".
inline std::string pieceTestName(const ::testing::TestParamInfo<assetgen::sound::PieceInfo>& param) {
    std::string name = param.param.fileName;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

struct Expected {
    const char* fileName;
    double maxSeconds;        // effects: how long the sound may last
    std::size_t loopFrames;   // themes: exactly this many frames (whole bars); 0 for effects
    std::size_t bars;         // themes: how many
};

// The themes' lengths are bars x beats per bar x 60 / tempo at 44.1 kHz.
inline constexpr Expected kExpected[] = {
    {"beep.wav", 0.2, 0, 0},
    {"card_flip.mp3", 0.4, 0, 0},
    {"game_win.wav", 2.5, 0, 0},
    {"BasicThemeBackgroundSound.mp3", 0.0, 1411200, 12},      // 4 beats at 90
    {"ChristmasThemeBackgroundSound.mp3", 0.0, 1411200, 16},  // 3 beats at 90
    {"CityThemeBackgroundSound.mp3", 0.0, 1512000, 12},       // 4 beats at 84
    {"ZombieThemeBackgroundSound.mp3", 0.0, 1587600, 12},     // 4 beats at 80
};

inline const Expected* expectedFor(const std::string& fileName) {
    for (const Expected& e : kExpected) {
        if (fileName == e.fileName) return &e;
    }
    return nullptr;
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
    }
    return bytes;
}

inline std::uint32_t byteAt(const std::vector<unsigned char>& b, std::size_t at) { return b[at]; }
inline std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 | byteAt(b, at + 3) << 24;
}
inline std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(byteAt(b, at) | byteAt(b, at + 1) << 8);
}
inline std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

// One channel of interleaved samples as doubles.
inline std::vector<double> channel(const assetgen::sound::Pcm16& pcm, int c) {
    std::vector<double> out(pcm.frames());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = pcm.at(i, c);
    return out;
}

// A canonical 44-byte-header WAV file read back (for the decoder's output).
inline assetgen::sound::Pcm16 readWav(const std::string& path) {
    const std::vector<unsigned char> b = readBytes(path);
    assetgen::sound::Pcm16 pcm;
    if (b.size() < 44) return pcm;
    pcm.channels = le16(b, 22);
    pcm.sampleRate = static_cast<int>(le32(b, 24));
    // Find the data chunk: decoders may write other chunks before it.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        if (std::equal(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                       "data")) {
            const std::size_t end = std::min(b.size(), at + 8 + size);
            for (std::size_t k = at + 8; k + 1 < end; k += 2) {
                pcm.samples.push_back(static_cast<std::int16_t>(le16(b, k)));
            }
            break;
        }
        at += 8 + size + (size & 1u);
    }
    return pcm;
}

inline double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// How the step and the bend (first and second differences) across the wrap from the last
// sample to the first compare with the 99.9th percentile of those inside the signal. A seamless
// loop sits well inside (ratio < 1); a cut note or a restarted reverb tail stands far out.
struct Joint {
    double stepRatio;
    double bendRatio;
};

inline Joint jointOf(const std::vector<double>& x) {
    const std::size_t n = x.size();
    std::vector<double> steps;
    std::vector<double> bends;
    for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    for (std::size_t i = 2; i < n; ++i) bends.push_back(std::abs(x[i] - 2.0 * x[i - 1] + x[i - 2]));
    const double step = std::abs(x[0] - x[n - 1]);
    const double bend = std::max(std::abs(x[0] - 2.0 * x[n - 1] + x[n - 2]),
                                 std::abs(x[1] - 2.0 * x[0] + x[n - 1]));
    return {step / std::max(1.0, quantile(steps, 0.999)), bend / std::max(1.0, quantile(bends, 0.999))};
}

// The MP3 coding error's share of the high frequencies (second differences, where a click or a
// burst of coding noise shows) in the worst 128-sample window that touches `position`, going
// round the end: 0 is a perfect copy, 1 nothing but error.
inline double codingNoiseAt(const std::vector<double>& original, const std::vector<double>& decoded,
                            std::size_t position) {
    const std::size_t n = original.size();
    constexpr std::size_t kWindow = 128;
    const auto bend = [n](const std::vector<double>& v, std::size_t i) {
        return v[(i + 2) % n] - 2.0 * v[(i + 1) % n] + v[i % n];
    };
    double worst = 0.0;
    for (std::size_t start = position + n - kWindow; start <= position + n; start += 16) {
        double signal = 0.0;
        double error = 0.0;
        for (std::size_t i = start; i < start + kWindow; ++i) {
            const double s = bend(original, i);
            const double e = bend(decoded, i) - s;
            signal += s * s;
            error += e * e;
        }
        const double s = std::sqrt(signal / kWindow);
        const double e = std::sqrt(error / kWindow);
        worst = std::max(worst, e / (s + e + 1.0));
    }
    return worst;
}

}  // namespace soundtest
