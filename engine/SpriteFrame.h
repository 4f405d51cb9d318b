// One picture inside a texture: the area it covers, whether it is stored turned, and the size and
// placement of the untrimmed original it stands for.
#pragma once

#include "engine/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // A new autoreleased frame. `rect` is in texture pixels (equal to points), measured from the
    // texture's top-left corner, and gives the picture's size as displayed, before any turn:
    // when `rotated`, the picture is stored turned 90 degrees clockwise, so it covers
    // rect.size.height x rect.size.width pixels of the texture from rect.origin. `offset` is how
    // far the centre of the trimmed picture lies from the centre of the original (y up);
    // `originalSize` is the untrimmed size, which a sprite takes as its content size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole of a picture, or an untrimmed, unturned part of one.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

    // The same picture: same texture, area, turn and trim. Frames of one sheet loaded twice, or
    // a frame and its copy, show the same thing.
    bool showsSameAs(const SpriteFrame& other) const;

protected:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
        : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    RefPtr<Texture2D> texture_;  // never null
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
