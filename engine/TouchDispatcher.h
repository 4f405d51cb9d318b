// Targeted touch dispatch. Handlers are asked in priority order (lower first; equal priorities in
// registration order) whether they claim a beginning touch; a claiming handler that swallows
// keeps the touch from the handlers after it. Only claimers receive the touch's later events.
//
// Handlers are not retained (a handler's destructor unregisters it); while one of its call-backs
// runs, a handler that is also a Ref is held, so it may remove its own node. Registering or
// unregistering during an event takes effect when the event has been delivered, except that a
// handler unregistered during an event is not called again for it, nor for any touch it held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

class TouchHandler;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A handler is registered once; registering it again is ignored.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;
    std::size_t handlerCount() const;

    // The view's height in points: view coordinates have their origin at the top left.
    void setViewHeight(float height) { viewHeight_ = height; }
    Vec2 convertToEngine(Vec2 inView) const { return {inView.x, viewHeight_ - inView.y}; }

    // Events from the backend, in view coordinates. A touch id that begins again before it
    // ended cancels the old touch first; events for unknown ids are ignored.
    void touchBegan(int id, Vec2 inView);
    void touchMoved(int id, Vec2 inView);
    void touchEnded(int id, Vec2 inView);
    void touchCancelled(int id, Vec2 inView);

    std::size_t activeTouchCount() const { return touches_.size(); }

private:
    struct Entry {
        TouchHandler* handler;  // not owned
        int priority;
        bool swallows;
        bool removed;             // unregistered; swept when no event is being delivered
        std::vector<int> claimed; // ids of the touches this handler claimed
    };
    enum class Phase { Moved, Ended, Cancelled };

    void deliverToClaimers(int id, Vec2 inView, Phase phase);
    std::vector<Entry*> snapshot() const;
    void insertEntry(std::unique_ptr<Entry> entry);
    void finishEvent();

    std::vector<std::unique_ptr<Entry>> entries_;  // sorted by priority, then registration
    std::vector<std::unique_ptr<Entry>> pending_;  // registered during an event
    std::map<int, std::unique_ptr<Touch>> touches_;
    float viewHeight_ = 0.0f;
    int delivering_ = 0;  // depth of events being delivered
    std::uint64_t touchSerial_ = 0;  // of the last touch that began
};

}  // namespace engine
