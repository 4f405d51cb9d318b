// The quad a sprite is drawn as, for any renderer: where the corners of its frame's picture lie
// in the sprite's content (trim offset and flips applied) and which texture pixels they show (a
// frame stored turned included). A renderer maps the one onto the other.
#pragma once

#include <array>

#include "engine/Geometry.h"

namespace engine {
class Sprite;
}

namespace platform {

struct QuadCorner {
    engine::Vec2 at;     // in the sprite's content, points (y up)
    engine::Vec2 texel;  // in the texture, pixels from its top left
};

// Bottom left, bottom right, top right, top left of the picture as shown. The sprite must show a
// frame.
std::array<QuadCorner, 4> spriteQuad(const engine::Sprite& sprite);

}  // namespace platform
