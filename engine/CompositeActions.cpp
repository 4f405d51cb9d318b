// Delay, sequence, spawn and endless repeat.
#include "engine/CompositeActions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The returned references keep the parts alive as long as the composite holds them. Null parts are
// dropped here, so the stepping code need not test for them.
std::vector<RefPtr<FiniteTimeAction>> keepParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* part : parts) {
        if (part) {
            kept.emplace_back(part);
        } else {
            ENGINE_LOG_ERROR("composite action: a null part is left out");
        }
    }
    return kept;
}

// Works on the raw list, because the base class gets its duration before parts_ is built. A null
// part counts as 0, which agrees with keepParts() leaving it out.
float totalDuration(const std::vector<FiniteTimeAction*>& parts) {
    float sum = 0.0f;
    for (FiniteTimeAction* part : parts) sum += part ? part->getDuration() : 0.0f;
    return sum;
}

float longestDuration(const std::vector<FiniteTimeAction*>& parts) {
    float longest = 0.0f;
    for (FiniteTimeAction* part : parts) longest = std::max(longest, part ? part->getDuration() : 0.0f);
    return longest;
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

// --- Sequence ------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    return create(std::vector<FiniteTimeAction*>(parts));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    auto* action = new Sequence(parts);
    action->autorelease();
    return action;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& parts)
    : FiniteTimeAction(totalDuration(parts)), parts_(keepParts(parts)) {}

// Only the first part starts now; each later one starts in step() when the part before it has
// ended. An empty sequence starts nothing and finishes on its first step.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    done_ = false;
    if (!parts_.empty()) parts_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // Once the last part has ended, current_ equals the number of parts and there is nothing to
    // stop. The target test skips a part that is not running, so no part is stopped twice.
    if (current_ < parts_.size() && parts_[current_]->getTarget()) parts_[current_]->stop();
    FiniteTimeAction::stop();
}

// Time a part leaves over goes to the next one within the same step. With parts of 0.2 and 0.5 and
// a step of 0.3, the first ends with about 0.1 left, the second starts and advances by that 0.1,
// and the sequence returns 0.
double Sequence::step(double dt) {
    if (done_) return dt;
    const auto run = runId();
    double remaining = dt;
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].get();
        remaining = part->step(remaining);
        if (runId() != run) return 0.0;  // a call-back in the part stopped or restarted the sequence
        if (!part->isDone()) return 0.0;
        // Stopped before the next part starts, so that whatever stop() puts back, such as the
        // original frame of an Animate, is in place by then.
        part->stop();
        ++current_;
        if (current_ < parts_.size()) parts_[current_]->startWithTarget(target_);
    }
    done_ = true;
    return remaining;
}

// --- Spawn ---------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    return create(std::vector<FiniteTimeAction*>(parts));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    auto* action = new Spawn(parts);
    action->autorelease();
    return action;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& parts)
    : FiniteTimeAction(longestDuration(parts)), parts_(keepParts(parts)) {}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    for (auto& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& part : parts_) {
        // A part that ended earlier was stopped in step() and has no target any more.
        if (part->getTarget()) part->stop();
    }
    FiniteTimeAction::stop();
}

double Spawn::step(double dt) {
    if (done_) return dt;
    const auto run = runId();
    bool allDone = true;
    double remaining = dt;  // what the last part to end left over
    for (auto& held : parts_) {
        FiniteTimeAction* part = held.get();
        if (!part->getTarget()) continue;  // ended in an earlier step
        double left = part->step(dt);
        // The parts may have been stopped or started afresh by the call-back, so the rest of this
        // step must not reach them.
        if (runId() != run) return 0.0;
        if (part->isDone()) {
            // This also clears the part's target, which is how later steps know to pass over it.
            part->stop();
            // The smallest remainder belongs to the part that ended last. With parts of 0.2 and
            // 0.4 and a single step of 0.5, they leave 0.3 and 0.1, and the spawn hands on 0.1.
            remaining = std::min(remaining, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0.0;
    done_ = true;
    return remaining;
}

// --- RepeatForever -------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    if (!inner) {
        ENGINE_LOG_ERROR("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* action = new RepeatForever(inner);
    action->autorelease();
    return action;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

// Runs the inner action as often as dt allows and never hands time on. With an inner duration of
// 0.4 and a step of 1.0, two runs complete and a third starts with the remaining 0.2.
double RepeatForever::step(double dt) {
    const auto run = runId();
    double remaining = dt;
    for (;;) {
        remaining = inner_->step(remaining);
        if (runId() != run) return 0.0;
        if (!inner_->isDone()) return 0.0;
        inner_->stop();
        // Restarted at once, even with no time left, so the inner action is already running when
        // the next step arrives.
        inner_->startWithTarget(target_);
        // An inner action without duration uses up no time, so the loop would never end; it gets
        // one run per step instead.
        if (remaining <= 0.0 || inner_->getDuration() <= 0.0f) return 0.0;
    }
}

}  // namespace engine
