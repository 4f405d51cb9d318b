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
// Back to fresh system entropy.
void seedFromSystem();

}  // namespace engine::random
