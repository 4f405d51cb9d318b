// The action bases: runs, steps and the hand-over of unused time.
#include "engine/Action.h"

#include <algorithm>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runId_;
}

void Action::stop() {
    target_ = nullptr;
    ++runId_;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

double ActionInterval::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double duration = duration_;
    // A zero duration ends on the first step, before the division below. With a duration of 0.5,
    // two steps of 0.3 reach 0.6, so the second ends the run and hands back about 0.1.
    if (duration <= 0.0 || elapsed_ >= duration - kTimeTolerance) {
        done_ = true;
        update(1.0f);
        // Ending within the tolerance can leave elapsed_ just short of duration; the clamp keeps
        // that from handing back negative time.
        return std::max(0.0, elapsed_ - duration);
    }
    update(static_cast<float>(elapsed_ / duration));
    return 0.0;
}

}  // namespace engine
