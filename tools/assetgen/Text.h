// Text drawn with Liberation Sans (the game's "Arial") through SDL_ttf, placed by its inked box
// so that digits and symbols sit optically centred wherever they go.
#pragma once

#include <string>

#include "tools/assetgen/Raster.h"

namespace assetgen::text {

// Opens the fonts from `folder`; false, with a message on standard error, when one is missing.
bool open(const std::string& folder);
void close();

enum class Weight { Regular, Bold };

// The coverage of a line of text at a pixel size, with the box its ink covers, in the mask's
// own pixels (origin at the mask's top left).
struct Rendered {
    Mask mask;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // right and bottom exclusive
    int advance = 0;
    bool empty() const { return inkRight <= inkLeft; }
};
Rendered render(const std::string& text, Weight weight, float pixelSize);

// Draws text of `size` user units with its ink box centred on `centre` (user units). Only the
// canvas transform's scale and translation are honoured; `upsideDown` turns it half round.
void drawCentred(Canvas& canvas, const std::string& text, Weight weight, float size, Vec centre, const Paint& paint,
                 bool upsideDown = false);
// The ink box size in user units.
Vec inkSize(const Canvas& canvas, const std::string& text, Weight weight, float size);

}  // namespace assetgen::text
