// The colour of a drawn node: red, green and blue from 0 to 255. Opacity is the node's own.
#pragma once

#include <cstdint>
#include <ostream>

namespace engine {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

inline std::ostream& operator<<(std::ostream& os, Color3B c) {
    return os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
}

}  // namespace engine
