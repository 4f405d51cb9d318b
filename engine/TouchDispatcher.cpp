// Targeted touch dispatch with priorities, swallowing and claims.
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/TouchHandler.h"

namespace engine {

// Offers each new touch to a snapshot of the sorted entries and sends its later events to the
// entries that hold its id. While delivering_ is above zero, removals only mark entries and
// additions wait in pending_; finishEvent applies both once the outermost event is over. Each
// registered handler points back at its dispatcher, and the destructor clears those pointers so
// that a handler dying later does not call into a destroyed object.
TouchDispatcher::~TouchDispatcher() {
    for (auto* list : {&entries_, &pending_}) {
        for (auto& e : *list) {
            if (!e->removed) e->handler->dispatcher_ = nullptr;
        }
    }
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    for (auto* list : {&entries_, &pending_}) {
        for (auto& e : *list) {
            if (!e->removed && e->handler == handler) return true;
        }
    }
    return false;
}

std::size_t TouchDispatcher::handlerCount() const {
    std::size_t count = 0;
    for (auto* list : {&entries_, &pending_}) {
        for (auto& e : *list) count += e->removed ? 0u : 1u;
    }
    return count;
}

void TouchDispatcher::insertEntry(std::unique_ptr<Entry> entry) {
    // upper_bound places a newcomer after its equals: with priorities 0, 5, 5 a new 5 goes to
    // index 3, which keeps registration order.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry->priority,
                               [](int p, const std::unique_ptr<Entry>& e) { return p < e->priority; });
    entries_.insert(at, std::move(entry));
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    if (!handler) return;
    if (hasHandler(handler)) {
        ENGINE_LOG("addTargetedHandler: handler already registered");
        return;
    }
    // A handler has a single back pointer, so it must leave its former dispatcher before the
    // pointer is overwritten; otherwise its destructor would never remove the old entry.
    if (handler->dispatcher_ && handler->dispatcher_ != this) handler->dispatcher_->removeHandler(handler);
    handler->dispatcher_ = this;
    auto entry = std::make_unique<Entry>(Entry{handler, priority, swallowsTouches, false, {}});
    // Snapshots read only entries_, so a handler waiting in pending_ is not offered even a nested
    // touch that begins during this delivery.
    if (delivering_ > 0) {
        pending_.push_back(std::move(entry));
    } else {
        insertEntry(std::move(entry));
    }
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    if (!handler) return;
    bool found = false;
    for (auto* list : {&entries_, &pending_}) {
        for (auto& e : *list) {
            if (!e->removed && e->handler == handler) {
                // Only a mark, because a delivery further up the stack may be walking a snapshot
                // that points to this entry. A handler added again in the same event gets a fresh
                // entry without its old claims.
                e->removed = true;
                found = true;
            }
        }
    }
    if (found && handler->dispatcher_ == this) handler->dispatcher_ = nullptr;
    if (delivering_ == 0) finishEvent();
}

void TouchDispatcher::removeAllHandlers() {
    for (auto* list : {&entries_, &pending_}) {
        for (auto& e : *list) {
            if (e->removed) continue;
            e->removed = true;
            e->handler->dispatcher_ = nullptr;
        }
    }
    if (delivering_ == 0) finishEvent();
}

void TouchDispatcher::finishEvent() {
    // Sweeping comes first, then the waiting entries go in by the order they were registered, so
    // equal priorities stay in sequence. Entries removed while still waiting are dropped by the
    // clear.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    for (auto& e : pending_) {
        if (!e->removed) insertEntry(std::move(e));
    }
    pending_.clear();
}

std::vector<TouchDispatcher::Entry*> TouchDispatcher::snapshot() const {
    std::vector<Entry*> list;
    list.reserve(entries_.size());
    for (auto& e : entries_) list.push_back(e.get());
    return list;
}

namespace {
// Holds a handler that is also a Ref for the length of its call-back.
RefPtr<Ref> holdHandler(TouchHandler* handler) { return RefPtr<Ref>(dynamic_cast<Ref*>(handler)); }
}  // namespace

void TouchDispatcher::touchBegan(int id, Vec2 inView) {
    // Cancelling at the last known position also erases the old claims on this id; left in place,
    // they would send the new touch's events to handlers that never claimed it.
    if (touches_.count(id)) touchCancelled(id, touches_[id]->getLocationInView());
    auto touch = std::unique_ptr<Touch>(new Touch(id, ++touchSerial_, inView, convertToEngine(inView)));
    Touch* current = touch.get();
    touches_[id] = std::move(touch);

    ++delivering_;
    // Entries are not erased while delivering, so the snapshot's pointers stay valid.
    for (Entry* entry : snapshot()) {
        if (entry->removed) continue;
        RefPtr<Ref> hold = holdHandler(entry->handler);
        bool claimed = entry->handler->onTouchBegan(current);
        if (!claimed) continue;
        // A claimer that unregistered itself meanwhile gets no more of the touch, but its
        // swallowing still stands.
        if (!entry->removed) entry->claimed.push_back(id);
        // A claimer that does not swallow lets the loop go on, so one touch can have several
        // claimers.
        if (entry->swallows) break;
    }
    --delivering_;
    if (delivering_ == 0) finishEvent();
}

void TouchDispatcher::touchMoved(int id, Vec2 inView) { deliverToClaimers(id, inView, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 inView) { deliverToClaimers(id, inView, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 inView) { deliverToClaimers(id, inView, Phase::Cancelled); }

void TouchDispatcher::deliverToClaimers(int id, Vec2 inView, Phase phase) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    // The touch outlives its delivery even if a handler begins a new touch with the same id.
    std::unique_ptr<Touch> owned;
    Touch* touch = found->second.get();
    touch->moveTo(inView, convertToEngine(inView));
    if (phase != Phase::Moved) {
        owned = std::move(found->second);
        // The id is free before any handler runs, so activeTouchCount() called from onTouchEnded
        // no longer counts this touch.
        touches_.erase(found);
    }

    ++delivering_;
    for (Entry* entry : snapshot()) {
        auto claim = std::find(entry->claimed.begin(), entry->claimed.end(), id);
        if (claim == entry->claimed.end()) continue;
        // The claim goes even when the entry is marked removed, and before the call-back, so an
        // ended id leaves nothing behind for its next use.
        if (phase != Phase::Moved) entry->claimed.erase(claim);
        if (entry->removed) continue;
        RefPtr<Ref> hold = holdHandler(entry->handler);
        switch (phase) {
            case Phase::Moved: entry->handler->onTouchMoved(touch); break;
            case Phase::Ended: entry->handler->onTouchEnded(touch); break;
            case Phase::Cancelled: entry->handler->onTouchCancelled(touch); break;
        }
    }
    --delivering_;
    if (delivering_ == 0) finishEvent();
}

}  // namespace engine
