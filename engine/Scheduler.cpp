// The scheduler: per-frame updates and interval call-backs.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/core/Log.h"
#include "engine/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Calls nodes once per frame in priority order, then keyed call-backs at their intervals. While
// update() walks the lists, updating_ sends additions to the pending lists and removals merely set
// a flag; sweep() then drops the flagged entries and merges the rest. Outside update(), additions
// go straight to the main lists. Targets are bare pointers, so a node must call
// unscheduleAllForTarget() before it dies.
Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            // A change of priority can leave a flagged entry beside the live one, so flagged
            // entries must be passed over.
            if (!e.removed && e.target == target) return &e;
        }
    }
    return nullptr;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target) != nullptr;
}

void Scheduler::insertUpdate(UpdateEntry entry) {
    // With priorities -1, 0, 0, 5, a new 0 goes to index 3, after its equals.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target) return;
    if (UpdateEntry* existing = findUpdate(target)) {
        // The same priority keeps its place. When the priority changes during update(), the new
        // entry waits for the next frame, and the old one, if its turn has not come, is skipped in
        // this one.
        if (existing->priority == priority) return;
        existing->removed = true;
    }
    if (updating_) {
        pendingUpdates_.push_back({target, priority, false});
    } else {
        sweep();
        insertUpdate({target, priority, false});
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* e = findUpdate(target)) e->removed = true;
    if (!updating_) sweep();
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (!t.removed && t.target == target && t.key == key) return &t;
        }
    }
    return nullptr;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key) != nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, float interval, std::function<void(float)> callback) {
    if (!callback) {
        ENGINE_LOG_ERROR("schedule: no call-back for \"%s\"", key.c_str());
        return;
    }
    if (Timer* existing = findTimer(target, key)) existing->removed = true;
    // A negative interval becomes 0, which means every frame. Elapsed time starts at 0, so
    // otherwise the first call comes after a full interval.
    double every = interval > 0.0f ? interval : 0.0;
    (updating_ ? pendingTimers_ : timers_).push_back({target, key, every, 0.0, std::move(callback), false});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) t->removed = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAllCallbacks(Node* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t.target == target) t.removed = true;
        }
    }
    if (!updating_) sweep();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target) e.removed = true;
        }
    }
    // Outside update(), the sweep in this call also erases the update entries flagged above.
    unscheduleAllCallbacks(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) e.removed = true;
    }
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) t.removed = true;
    }
    if (!updating_) sweep();
}

void Scheduler::sweep() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
    for (const UpdateEntry& e : pendingUpdates_) {
        if (!e.removed) insertUpdate(e);
    }
    pendingUpdates_.clear();
    // Call-backs may own objects whose destructors come back here: unlink them first.
    std::vector<Timer> graveyard;
    // Stable, so the surviving timers keep their scheduling order. The graveyard is destroyed when
    // the function ends, by which time the lists are whole again for a nested sweep().
    auto keep = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; });
    std::move(keep, timers_.end(), std::back_inserter(graveyard));
    timers_.erase(keep, timers_.end());
    for (Timer& t : pendingTimers_) {
        if (t.removed) {
            graveyard.push_back(std::move(t));
        } else {
            timers_.push_back(std::move(t));
        }
    }
    pendingTimers_.clear();
}

namespace {
bool receivesTime(const Node* target) { return !target || target->receivesTime(); }
}  // namespace

void Scheduler::update(float dt) {
    updating_ = true;
    // Neither list grows during the loops (additions wait in the pending lists), so indexes and
    // references hold; removal only marks.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        // The flag is tested first: a node destroyed during the loop leaves a flagged entry whose
        // pointer must not be followed.
        if (updates_[i].removed || !updates_[i].target->receivesTime()) continue;
        RefPtr<Node> target(updates_[i].target);
        target->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = timers_[i];
        if (timer.removed || !receivesTime(timer.target)) continue;
        RefPtr<Node> target(timer.target);
        if (timer.interval <= 0.0) {
            timer.callback(dt);
            continue;
        }
        timer.elapsed += dt;
        // A long frame is caught up: with interval 0.5 and 1.2 elapsed there are two calls, each
        // given 0.5, and 0.2 carries over. A call may unschedule the timer or stop its target, so
        // all the conditions are tested again each time.
        while (!timer.removed && receivesTime(timer.target) && timer.elapsed >= timer.interval - kTimeTolerance) {
            timer.elapsed -= timer.interval;
            timer.callback(static_cast<float>(timer.interval));
        }
    }
    updating_ = false;
    sweep();
}

}  // namespace engine
