// How the game's picture sits in a window of any size: at the largest scale at which all of it
// shows with its proportions kept, centred, with black bars on the two sides left over. Both
// ways of the mapping live here, so that drawing and touches cannot disagree.
#pragma once

#include <ostream>

#include "engine/Geometry.h"

namespace platform {

struct Letterbox {
    float scale = 1.0f;   // window pixels per game point
    engine::Vec2 origin;  // the picture's top left corner, in window pixels from the window's

    // A window pixel (from the top left) to the game's view point (points, from the top left).
    // Pixels on the bars map to points outside the game's size.
    constexpr engine::Vec2 toGame(engine::Vec2 pixel) const { return (pixel - origin) * (1.0f / scale); }
    constexpr engine::Vec2 toWindow(engine::Vec2 point) const { return origin + point * scale; }

    constexpr bool operator==(const Letterbox&) const = default;
};

// The letterbox of a game of `game` points in a window of `window` pixels. The picture's corner
// lies on a whole pixel, so that at scale 1 every point is exactly one pixel. An empty game or
// window (a minimised one) gives the identity.
Letterbox fitLetterbox(engine::Size game, engine::Size window);

inline std::ostream& operator<<(std::ostream& os, const Letterbox& box) {
    return os << "scale " << box.scale << " at (" << box.origin.x << ", " << box.origin.y << ")";
}

}  // namespace platform
