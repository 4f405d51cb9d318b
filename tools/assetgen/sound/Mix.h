// Where a piece is assembled: notes land on a dry bus and, in part, on a reverb send; mastering
// turns the result into 16-bit PCM at a chosen peak level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetgen/sound/Instruments.h"
#include "tools/assetgen/sound/Pcm.h"
#include "tools/assetgen/sound/Reverb.h"

namespace assetgen::sound {

class Mix {
public:
    // A looping mix is one period of an endless repetition: sound that runs past the end is
    // folded back onto the start, exactly where the next lap would have played it.
    Mix(std::size_t frames, bool loops);

    std::size_t frames() const { return dry_.frames(); }
    bool loops() const { return loops_; }

    // pan: -1 left .. 1 right; send: share of the note that also feeds the room.
    void play(Instrument instrument, std::size_t startFrame, Note note, double pan, double send);
    void add(const std::vector<float>& mono, std::size_t startFrame, double gain, double pan,
             double send);
    // Dry plus room.
    Stereo render(const RoomSettings& room) const;

private:
    bool loops_;
    Stereo dry_;
    Stereo send_;
    std::uint32_t notes_ = 0;  // gives each note its own noise seed, in the order they are played
};

struct Mastering {
    int channels = 2;     // 1 folds the mix to mono
    double peak = 0.5;    // of full scale
};

// Removes the DC offset (for a loop by subtracting the mean, which keeps the wrap intact; for a
// one-shot by a gentle high-pass that leaves the silent start silent), scales to the peak and
// rounds to 16 bits. A one-shot's last milliseconds are faded so that it ends on zero.
Pcm16 master(const Stereo& mix, bool loops, const Mastering& mastering);

}  // namespace assetgen::sound
