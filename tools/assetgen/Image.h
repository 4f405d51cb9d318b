// Finished pictures: 8-bit straight RGBA, copied into sheets and written as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row after row, top first

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    std::uint8_t* at(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
};

// Un-premultiplies and rounds. `dither` adds a fixed ordered pattern of half a step, so that wide
// gentle gradients do not show bands.
Image toImage(const Canvas& canvas, bool dither = false);
void copyInto(Image& target, const Image& source, int x, int y);
// Writes a PNG (RGB when `opaque`, else RGBA). False, with a message, when it cannot.
bool writePng(const Image& image, const std::string& path, bool opaque = false);

}  // namespace assetgen
