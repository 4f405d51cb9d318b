// Two independent PCG32 streams (one per platform function), so that a random option draw never
// shifts the sequence of deals that a seed reproduces.
#include "engine/core/Random.h"

#include <random>

namespace engine::random {

namespace {

// PCG-XSH-RR 64/32 (O'Neill, 2014): small state, good statistics, cheap.
class Pcg32 {
public:
    // The increment must be odd for the state to run through all 2^64 values, so the top bit of
    // the sequence is lost. The two discarded draws mix the increment and the seed into the state.
    void seed(std::uint64_t initState, std::uint64_t sequence) {
        state_ = 0;
        increment_ = (sequence << 1u) | 1u;
        next();
        state_ += initState;
        next();
    }

    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + increment_;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask matters when rot is 0: a shift by 32 would be undefined, while (32 - 0) & 31
        // gives 0 and the value comes out unrotated.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    std::uint64_t state() const { return state_; }
    std::uint64_t increment() const { return increment_; }
    // Takes both values as they are, without mixing; the caller checks that the increment is odd.
    void set(std::uint64_t state, std::uint64_t increment) {
        state_ = state;
        increment_ = increment;
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

std::uint64_t systemSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

struct Streams {
    Pcg32 arc4;
    Pcg32 lrand;
    Streams() { reseed(systemSeed(), systemSeed()); }
    void reseed(std::uint64_t a, std::uint64_t b) {
        arc4.seed(a, 0x5eed'a4c4ULL);
        lrand.seed(b, 0x5eed'1748ULL);
    }
};

Streams& streams() {
    // Built on first use from system entropy, so a draw before any seed() works.
    static Streams s;
    return s;
}

}  // namespace

std::uint32_t arc4random() { return streams().arc4.next(); }

// Dropping the lowest bit leaves at most 2^31 - 1, so the cast never turns negative.
std::int32_t lrand48() { return static_cast<std::int32_t>(streams().lrand.next() >> 1u); }

std::uint32_t uniform(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Reject the short top range so that every residue is equally likely.
    std::uint32_t threshold = (0u - bound) % bound;
    // The threshold is 2^32 mod bound: for 10 it is 6, so draws 0 to 5 are repeated and the
    // 4294967290 left divide evenly. One call may thus use several draws.
    for (;;) {
        std::uint32_t r = arc4random();
        if (r >= threshold) return r % bound;
    }
}

void seed(std::uint64_t value) { streams().reseed(value, value ^ 0x9e37'79b9'7f4a'7c15ULL); }

State state() {
    const Streams& s = streams();
    return {s.arc4.state(), s.arc4.increment(), s.lrand.state(), s.lrand.increment()};
}

bool setState(const State& state) {
    if ((state.arc4Increment & 1u) == 0 || (state.lrandIncrement & 1u) == 0) return false;
    Streams& s = streams();
    s.arc4.set(state.arc4State, state.arc4Increment);
    s.lrand.set(state.lrandState, state.lrandIncrement);
    return true;
}

void seedFromSystem() { streams().reseed(systemSeed(), systemSeed()); }

}  // namespace engine::random
