// What the generator draws: every sheet frame with its size in base units (the 480 x 320
// family's pixels) and every file picture, each with its painter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {

// Which sheet of a family a frame goes to.
enum class Group { Buttons, Menu, Options, Table, Signs, Cards };

struct FrameArt {
    std::string name;
    Group group;
    float width, height;                 // base units
    std::function<void(Canvas&)> draw;   // draws in base units; the canvas transform scales
};

struct PictureArt {
    std::string name;                    // without the "_iphone" part
    int phoneWidth, phoneHeight;         // pixels of the "_iphone" variant (families 0 and 1)
    int tabletWidth, tabletHeight;       // pixels of the other one (families 2 and 3)
    bool opaque;
    // Draws into a canvas of the variant's size (identity transform); `unit` is the number of
    // pixels per base unit for that variant.
    std::function<void(Canvas&, float unit)> draw;
};

// Base units to pixels per family: the smaller of the two design-size ratios to 480 x 320.
float familyScale(int family);
// Pixel size of a frame for a family (each side rounded, at least one pixel).
int framePixels(float units, int family);

void addCardFrames(std::vector<FrameArt>& out);
void addTableFrames(std::vector<FrameArt>& out);
void addButtonFrames(std::vector<FrameArt>& out);
std::vector<PictureArt> pictureCatalog();

std::vector<FrameArt> frameCatalog();
// A frame drawn at a pixel size (its own proportions are the caller's business).
Canvas renderFrame(const FrameArt& art, int pixelWidth, int pixelHeight);
Canvas renderFrame(const FrameArt& art, int family);
const FrameArt* findFrame(const std::vector<FrameArt>& catalog, const std::string& name);

// A whole card as the table composes it: the colour background with the value overlay on top.
// `valueFrame` may be empty for a card back given as `backgroundFrame`.
Canvas composeCard(const std::vector<FrameArt>& catalog, const std::string& backgroundFrame,
                   const std::string& valueFrame, int pixelWidth, int pixelHeight);

// The desktop icon, `size` pixels square.
Canvas drawIcon(const std::vector<FrameArt>& catalog, int size);

}  // namespace assetgen
