// Packs named frames into one sheet picture and writes it with its property list of frame
// rectangles, in the format the engine's sprite-frame cache reads.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Image.h"

namespace assetgen {

struct NamedImage {
    std::string name;
    Image image;
};

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// Shelf packing, tallest first, with a transparent gap between frames so that filtering never
// mixes neighbours. The width is the smallest power of two that keeps the sheet about square.
std::vector<PlacedFrame> pack(const std::vector<NamedImage>& frames, int* sheetWidth, int* sheetHeight);

// Writes base + ".png" and base + ".plist" into `folder`.
bool writeSheet(const std::string& folder, const std::string& base, const std::vector<NamedImage>& frames);

// Text escaped for an XML property list.
std::string xmlEscape(const std::string& text);

}  // namespace assetgen
