// The hash of the golden tests: FNV-1a over the eight little-endian bytes of each value added, so
// a stored hash stays the same on every build of every machine.
#pragma once

#include <cstdint>

namespace testsupport {

class Fnv1a {
public:
    void add(std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xffu;
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace testsupport
