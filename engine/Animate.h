// The frame-animation action: shows an animation's frames in turn on a sprite.
#pragma once

#include <cstddef>

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // A new autoreleased action lasting frames x delay. Frame i shows from i x delay until the
    // next one; a gap (null frame) leaves the frame before it. With restoreOriginalFrame, the
    // sprite shows the frame it had at the start again when the run ends or is stopped;
    // without, it keeps the last frame shown. A null animation gives an action of no frames and
    // no duration (with a log line), so a missing animation shows nothing rather than failing.
    static Animate* create(Animation* animation, bool restoreOriginalFrame);

    // The target must be a Sprite; any other node is left alone (with a log line).
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_.get(); }
    bool restoresOriginalFrame() const { return restoreOriginalFrame_; }

protected:
    Animate(Animation* animation, bool restoreOriginalFrame);

private:
    static constexpr std::size_t kNoneShown = static_cast<std::size_t>(-1);

    RefPtr<Animation> animation_;  // never null
    bool restoreOriginalFrame_;
    Sprite* sprite_ = nullptr;            // the target as a sprite; null when not running
    RefPtr<SpriteFrame> originalFrame_;   // held for the run when it is to be restored
    std::size_t shown_ = kNoneShown;      // the frame index the last update showed
};

}  // namespace engine
