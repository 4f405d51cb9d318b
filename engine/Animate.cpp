// Frame animation over time.
#include "engine/Animate.h"

#include "engine/core/Log.h"
#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation, bool restoreOriginalFrame) {
    if (!animation) ENGINE_LOG_ERROR("Animate: no animation, nothing will be shown");
    auto* action = new Animate(animation ? animation : Animation::create(), restoreOriginalFrame);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation, bool restoreOriginalFrame)
    : ActionInterval(animation->duration()), animation_(animation), restoreOriginalFrame_(restoreOriginalFrame) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) ENGINE_LOG_ERROR("Animate: the target is not a sprite");
    originalFrame_ = restoreOriginalFrame_ && sprite_ ? sprite_->displayFrame() : nullptr;
    shown_ = kNoneShown;
}

void Animate::stop() {
    // No target: it died, and there is nothing left to restore.
    if (target_ && sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_);
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    std::size_t count = animation_->frameCount();
    if (!sprite_ || count == 0) return;
    // The tolerance keeps a step that lands on a frame's start, give or take rounding, on that
    // frame rather than the one before.
    double position = static_cast<double>(t) * static_cast<double>(count) + 1e-4;
    std::size_t index = position <= 0.0 ? 0 : static_cast<std::size_t>(position);
    if (index >= count) index = count - 1;
    if (index == shown_) return;
    shown_ = index;
    if (SpriteFrame* frame = animation_->frameAt(index)) sprite_->setDisplayFrame(frame);
}

}  // namespace engine
