// Sprites: creation from frames and pictures, the shown frame, tint and flips.
#include "engine/Sprite.h"

#include "engine/core/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

// Builds sprites and changes the picture they show. The static creators pass the matching init
// function to createInitialised, and the picture paths all end in setDisplayFrame, which alone
// writes frame_ and sets the content size along with it. A bare texture is first wrapped in a
// frame that covers the whole of it, so drawing deals only with frames.
Sprite* Sprite::create() {
    return createInitialised<Sprite>();
}

Sprite* Sprite::create(std::string_view pictureFile) {
    return createInitialised<Sprite>([pictureFile](Sprite& s) { return s.initWithFile(pictureFile); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createInitialised<Sprite>([frame](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    return createInitialised<Sprite>([name](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(std::string_view pictureFile) {
    // The picture is fetched before init(), so a missing one fails before any node set-up, and
    // setTexture below cannot meet null.
    Texture2D* texture = TextureCache::shared().addImage(pictureFile);
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENGINE_LOG_ERROR("Sprite: no frame to show");
        return false;
    }
    if (!init()) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    return frame && initWithSpriteFrame(frame);  // the cache has said what is missing
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        ENGINE_LOG_ERROR("Sprite: setDisplayFrame without a frame");
        return;
    }
    frame_ = frame;
    // The untrimmed size, not the stored area: a 20 x 10 picture cut from a 32 x 32 original still
    // gives a 32 x 32 box.
    setContentSize(frame->originalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Comparing contents matters because setTexture makes a new frame on each call, so two frames
    // of one texture differ as pointers.
    return frame && frame_ && (frame_.get() == frame || frame_->showsSameAs(*frame));
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        ENGINE_LOG_ERROR("Sprite: setTexture without a texture");
        return;
    }
    setDisplayFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->contentSize())));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) const {
    if (frame_) renderer.drawSprite(*this, world);
}

}  // namespace engine
