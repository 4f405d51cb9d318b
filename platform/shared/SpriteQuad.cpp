// A sprite's frame as a quad.
#include "platform/shared/SpriteQuad.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace platform {

std::array<QuadCorner, 4> spriteQuad(const engine::Sprite& sprite) {
    const engine::SpriteFrame& frame = *sprite.displayFrame();
    const engine::Rect& r = frame.rect();
    const float w = r.size.width;
    const float h = r.size.height;
    const engine::Size box = sprite.getContentSize();
    const engine::Size original = frame.originalSize();
    const float left = (original.width - w) / 2.0f + frame.offset().x;
    const float bottom = (original.height - h) / 2.0f + frame.offset().y;

    // A turned frame is stored a quarter turn clockwise: its top left lies at the stored area's
    // top right.
    const float x = r.origin.x;
    const float y = r.origin.y;
    const std::array<engine::Vec2, 4> source =
        frame.isRotated() ? std::array<engine::Vec2, 4>{{{x, y}, {x, y + w}, {x + h, y + w}, {x + h, y}}}
                          : std::array<engine::Vec2, 4>{{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}};
    const engine::Vec2 place[4] = {{left, bottom}, {left + w, bottom}, {left + w, bottom + h}, {left, bottom + h}};
    std::array<QuadCorner, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Vec2 at = place[i];
        if (sprite.isFlipX()) at.x = box.width - at.x;
        if (sprite.isFlipY()) at.y = box.height - at.y;
        corners[i] = {at, source[i]};
    }
    return corners;
}

}  // namespace platform
