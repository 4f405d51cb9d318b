// Pointer ids to touch ids.
#include "platform/shared/TouchTracker.h"

#include <set>

#include "engine/TouchDispatcher.h"

namespace platform {

// Keeps a record for each pressed pointer and reports changes to the dispatcher under small touch
// ids. A free id is found by collecting those in use and counting up from firstId_: with firstId_
// 0 and ids 0 and 2 held, the next touch gets 1.
int TouchTracker::freeId() const {
    std::set<int> used;
    for (const auto& [pointer, touch] : down_) used.insert(touch.id);
    int id = firstId_;
    while (used.count(id)) ++id;
    return id;
}

void TouchTracker::down(std::int64_t pointer, engine::Vec2 at) {
    if (isDown(pointer)) return;
    const int id = freeId();
    down_[pointer] = Touch{id, at};
    dispatcher_->touchBegan(id, at);
}

void TouchTracker::move(std::int64_t pointer, engine::Vec2 at) {
    auto touch = down_.find(pointer);
    if (touch == down_.end()) return;
    touch->second.at = at;
    dispatcher_->touchMoved(touch->second.id, at);
}

void TouchTracker::up(std::int64_t pointer, engine::Vec2 at) {
    auto touch = down_.find(pointer);
    if (touch == down_.end()) return;
    const int id = touch->second.id;
    // The record goes before the dispatcher hears of it, so a handler that asks the tracker
    // already finds the pointer up.
    down_.erase(touch);
    dispatcher_->touchEnded(id, at);
}

void TouchTracker::cancel(std::int64_t pointer) {
    auto touch = down_.find(pointer);
    if (touch == down_.end()) return;
    const Touch cancelled = touch->second;
    down_.erase(touch);
    dispatcher_->touchCancelled(cancelled.id, cancelled.at);
}

void TouchTracker::cancelAll() {
    // Looping over a copy keeps the iteration valid even if a handler changes down_.
    const auto cancelled = down_;
    down_.clear();
    for (const auto& [pointer, touch] : cancelled) dispatcher_->touchCancelled(touch.id, touch.at);
}

}  // namespace platform
