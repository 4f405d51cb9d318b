// Fades and blinking.
#include "engine/VisibilityActions.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

// Drives a node's opacity or visible flag from the progress t, using what startWithTarget
// recorded. FadeIn and FadeOut fix only the end value, so a fade-in on a fully opaque node changes
// nothing.
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 255 to 0 at t 0.5 the value is 127.5, which lround takes to 128.
    float value = t >= 1.0f ? end_ : static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink(duration, times);
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    visibleAtStart_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // At t 1 the phase would be 0 and leave the node hidden, so the end is handled apart.
    if (t >= 1.0f) {
        target_->setVisible(visibleAtStart_);
        return;
    }
    // Position within the current blink, 0 to 1.
    double phase = static_cast<double>(t) * times_;
    phase -= std::floor(phase);
    // With times_ 2, t 0.3 gives phase 0.6, shown; t 0.6 gives 0.2, hidden.
    target_->setVisible(phase >= 0.5);
}

void Blink::stop() {
    if (target_) target_->setVisible(visibleAtStart_);
    ActionInterval::stop();
}

}  // namespace engine
