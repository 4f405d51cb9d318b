// The game's random source, standing in for the platform's arc4random (uniform 32-bit) and
// lrand48 (non-negative 31-bit). Draws come from system entropy until a seed is set; after
// seed(s) every later draw of both streams is reproducible.
#pragma once

#include <cstdint>

namespace engine::random {

std::uint32_t arc4random();
// Uniform in [0, 2^31).
std::int32_t lrand48();
// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
std::uint32_t uniform(std::uint32_t bound);

void seed(std::uint64_t seed);

// The whole state of both streams, for a saved match to go on with the very draws it would have
// had. An increment is always odd.
struct State {
    std::uint64_t arc4State = 0;
    std::uint64_t arc4Increment = 1;
    std::uint64_t lrandState = 0;
    std::uint64_t lrandIncrement = 1;

    bool operator==(const State&) const = default;
};
State state();
// False, changing nothing, when an increment is even: no stream of this generator has one.
bool setState(const State& state);
// Back to fresh system entropy.
void seedFromSystem();

}  // namespace engine::random
