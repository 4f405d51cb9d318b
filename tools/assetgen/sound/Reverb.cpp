// The room reverb.
#include "tools/assetgen/sound/Reverb.h"

#include <array>
#include <cstddef>
#include <vector>

namespace assetgen::sound {

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime-ish so that the echoes do not line up.
constexpr std::array<std::size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpasses{556, 441, 341, 225};
// Added to each delay of the right channel, so its first comb is 1139 samples long against 1116 on
// the left.
constexpr std::size_t kStereoSpread = 23;
// Kept small because eight combs are summed and each builds up: at feedback 0.924 a steady input
// grows about 13 times in one comb.
constexpr double kInputGain = 0.015;

// A delay line that feeds back on itself. Reading a slot before overwriting it makes the delay
// exactly the buffer's length.
class Comb {
public:
    Comb(std::size_t length, double feedback, double damping)
        : buffer_(length, 0.0), feedback_(feedback), damping_(damping) {}
    double process(double x) {
        const double out = buffer_[index_];
        // A one-pole low-pass inside the loop, so high frequencies fade faster with each echo;
        // damping 0 passes the echo unchanged.
        filtered_ = out * (1.0 - damping_) + filtered_ * damping_;
        buffer_[index_] = x + filtered_ * feedback_;
        if (++index_ == buffer_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double feedback_;
    double damping_;
    double filtered_ = 0.0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : buffer_(length, 0.0) {}
    // An input of 1 comes out at once as -1, then as 1, 0.5, 0.25 and so on, one buffer length
    // apart, which thickens the combs' echoes.
    double process(double x) {
        const double delayed = buffer_[index_];
        buffer_[index_] = x + delayed * 0.5;
        if (++index_ == buffer_.size()) index_ = 0;
        return delayed - x;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

class Channel {
public:
    Channel(std::size_t spread, double feedback, double damping) {
        for (std::size_t length : kCombs) combs_.emplace_back(length + spread, feedback, damping);
        for (std::size_t length : kAllpasses) allpasses_.emplace_back(length + spread);
    }
    double process(double x) {
        double sum = 0.0;
        for (Comb& comb : combs_) sum += comb.process(x);
        for (Allpass& allpass : allpasses_) sum = allpass.process(sum);
        return sum;
    }

private:
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
};

}  // namespace

Stereo reverberate(const Stereo& send, const RoomSettings& room, bool loop) {
    // Size 0.8 gives 0.924, and size 1 gives 0.98. It must stay below 1 or the tail would never
    // die away.
    const double feedback = 0.7 + 0.28 * room.size;
    const double damping = 0.4 * room.damping;
    Channel left(0, feedback, damping);
    Channel right(kStereoSpread, feedback, damping);
    // Width 1 keeps the channels apart (1 and 0); width 0 mixes them equally (0.5 and 0.5), so
    // both sides become identical.
    const double direct = 0.5 + 0.5 * room.width;
    const double cross = 0.5 - 0.5 * room.width;

    Stereo wet(send.frames());
    const int laps = loop ? 2 : 1;
    // The filters keep their state between laps, and the second lap overwrites the first one's
    // output rather than adding to it.
    for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t i = 0; i < send.frames(); ++i) {
            const double in = kInputGain * (static_cast<double>(send.left[i]) + send.right[i]);
            const double l = left.process(in);
            const double r = right.process(in);
            wet.left[i] = static_cast<float>(direct * l + cross * r);
            wet.right[i] = static_cast<float>(direct * r + cross * l);
        }
    }
    return wet;
}

}  // namespace assetgen::sound
