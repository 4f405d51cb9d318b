// A node that shows one sprite frame: a frame of a loaded sheet, or the whole of a picture file.
#pragma once

#include <string_view>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    // Each gives a new autoreleased sprite, or null (with a log line) when its frame or picture
    // cannot be found.
    static Sprite* create();                                         // shows nothing yet
    static Sprite* create(std::string_view pictureFile);             // through the texture cache
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(std::string_view name);  // through the frame cache

    // The second step of the two-step construction. The anchor is the centre, so a sprite placed
    // at half its own size fills the box of its parent's content from the origin.
    bool init() override;
    bool initWithFile(std::string_view pictureFile);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(std::string_view name);

    // Shows the frame; the content size becomes the frame's original size. Null is refused with
    // a log line and changes nothing.
    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown, null for a sprite that shows nothing.
    SpriteFrame* displayFrame() const { return frame_.get(); }
    // True when the sprite shows that picture (the same frame, or one with the same texture and
    // geometry).
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Shows the whole of a picture. Null is refused with a log line.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->texture() : nullptr; }

    // Multiplies the picture's colours; white leaves them as they are.
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // Mirrors the picture within the sprite's box; placement and children are unaffected.
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    // A sprite that shows nothing draws nothing.
    void draw(Renderer& renderer, const AffineTransform& world) const override;

protected:
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;  // null until a frame is shown
    Color3B color_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
