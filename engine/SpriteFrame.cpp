// Sprite frame records.
#include "engine/SpriteFrame.h"

#include "engine/core/Assert.h"

namespace engine {

// Makes autoreleased frame records and compares them by content; the short create goes through the
// full one, so the texture assertion covers both.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    ENGINE_ASSERT(texture != nullptr, "SpriteFrame needs a texture");
    return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    // An original size equal to the area, with no offset, means nothing was trimmed.
    return create(texture, rect, false, Vec2{}, rect.size);
}

bool SpriteFrame::showsSameAs(const SpriteFrame& other) const {
    return texture_.get() == other.texture_.get() && rect_ == other.rect_ && rotated_ == other.rotated_ &&
           offset_ == other.offset_ && originalSize_ == other.originalSize_;
}

}  // namespace engine
