// Conversion from the drawing canvas and PNG output through SDL_image.
#include "tools/assetgen/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// A 4x4 ordered threshold pattern, centred on zero, in steps of one sixteenth.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Values outside 0 to 1 are clamped before the cast, since converting an out-of-range float to a
// byte is undefined. 0.5 gives 127.5, which rounds up to 128.
std::uint8_t toByte(float v) {
    float s = std::round(v * 255.0f);
    return static_cast<std::uint8_t>(s < 0.0f ? 0.0f : (s > 255.0f ? 255.0f : s));
}

}  // namespace

Image toImage(const Canvas& canvas, bool dither) {
    Image out(canvas.width(), canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float* p = canvas.pixel(x, y);
            std::uint8_t* o = out.at(x, y);
            float a = p[3];
            // A clear pixel has no colour to recover and would divide by zero below, so all four
            // bytes become 0.
            if (a <= 0.0f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // The pattern repeats every four pixels and shifts a colour by at most 15/32 of a byte
            // step, so a colour already on a whole byte stays there. A level of 100.25 becomes 101
            // at the cell holding 15 and 100 at the cell holding 0.
            float offset = dither ? ((kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f) / 255.0f : 0.0f;
            for (int ch = 0; ch < 3; ++ch) o[ch] = toByte(p[ch] / a + offset);
            o[3] = toByte(a);
        }
    }
    return out;
}

// Overwrites the target's pixels, alpha included, without blending or clipping. The source must
// fit wholly inside the target at (x, y).
void copyInto(Image& target, const Image& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        const std::uint8_t* from = source.at(0, row);
        std::uint8_t* to = target.at(x, y + row);
        std::copy(from, from + static_cast<std::size_t>(source.width) * 4, to);
    }
}

bool writePng(const Image& image, const std::string& path, bool opaque) {
    // The surface made below only borrows its pixels, so this buffer lives outside the branch and
    // outlasts the save.
    std::vector<std::uint8_t> rgb;
    SDL_Surface* surface = nullptr;
    if (opaque) {
        rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
        for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
            for (std::size_t ch = 0; ch < 3; ++ch) rgb[i * 3 + ch] = image.rgba[i * 4 + ch];
        surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), image.width, image.height, 24, image.width * 3,
                                                     SDL_PIXELFORMAT_RGB24);
    } else {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                     image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    }
    if (!surface) {
        std::fprintf(stderr, "assetgen: no surface for %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    int status = IMG_SavePNG(surface, path.c_str());
    // Freed before the status is looked at, so that success and failure both release it.
    SDL_FreeSurface(surface);
    if (status != 0) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace assetgen
