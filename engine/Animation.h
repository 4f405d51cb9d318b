// A frame animation: sprite frames shown in turn, each for the same delay.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    // A new autoreleased animation with no frames and no delay.
    static Animation* create();

    // A null frame (a name the frame cache did not know) is kept as a gap: it takes its turn and
    // shows nothing new, so the sprite keeps the frame before it.
    void addSpriteFrame(SpriteFrame* frame);
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }

    float delayPerUnit() const { return delayPerUnit_; }
    std::size_t frameCount() const { return frames_.size(); }
    // May be null (a gap).
    SpriteFrame* frameAt(std::size_t index) const { return frames_.at(index).get(); }
    // The length of one run: frames x delay.
    float duration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

protected:
    Animation() = default;

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
};

}  // namespace engine
