// The pixels of a drawn frame, read back from the renderer before it is presented, and PNG files
// of them. Rows run from the top, as on screen.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace platform {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

static_assert(sizeof(Rgba) == 4, "pixels are copied row by row");

class Screenshot {
public:
    Screenshot() = default;
    Screenshot(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

    // What the renderer has drawn so far; empty (with a log line) when it cannot be read.
    static Screenshot capture(SDL_Renderer* renderer);
    // A PNG file; empty (with a log line) when it cannot be read.
    static Screenshot loadPng(const std::string& path);
    // False, with a log line, when the file cannot be written.
    bool savePng(const std::string& path) const;

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // x from the left, y from the top; outside the picture, transparent black.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba color);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;  // row by row from the top
};

}  // namespace platform
