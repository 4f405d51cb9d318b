// The game's desktop icon: three cards of the table's own faces, fanned from a point below
// their centre, on a transparent square.
#include <cmath>
#include <string>

#include "tools/assetgen/Catalog.h"

namespace assetgen {

Canvas drawIcon(const std::vector<FrameArt>& catalog, int size) {
    struct Face {
        const char* colour;
        const char* value;
        float angle;  // degrees, clockwise
    };
    const Face faces[] = {{"qv_colour_blue.png", "qv_number_9.png", -20.0f},
                          {"qv_colour_red.png", "qv_number_7.png", 0.0f},
                          {"qv_colour_black.png", "qv_special_wild.png", 20.0f}};
    const float side = static_cast<float>(size);
    // A card keeps the 2:3 shape of the table's cards; the fan fits the square with a margin.
    const int ch = static_cast<int>(std::lround(side * 0.66f));
    const int cw = static_cast<int>(std::lround(static_cast<float>(ch) * 2.0f / 3.0f));
    const Vec pivot{side * 0.5f, side * 0.94f};
    Canvas icon(size, size);
    for (const Face& face : faces) {
        const Affine place = Affine::translate(pivot.x, pivot.y)
                                 .after(Affine::rotate(face.angle))
                                 .after(Affine::translate(-static_cast<float>(cw) * 0.5f, -side * 0.8f));
        Path shade;
        shade.roundRect(0, 0, static_cast<float>(cw), static_cast<float>(ch), static_cast<float>(cw) * 0.11f);
        Path placed;
        placed.append(shade, place);
        icon.shadow(placed, {side * 0.01f, side * 0.015f}, side * 0.02f, Color{0, 0, 0, 0.45f});
        icon.drawCanvas(composeCard(catalog, face.colour, face.value, cw, ch), place);
    }
    return icon;
}

}  // namespace assetgen
