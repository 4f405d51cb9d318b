// Per-frame updates and interval call-backs, advanced by the frame time the director gives.
//
// Updates run in priority order (lower first; equal priorities in scheduling order). An interval
// call-back keeps its own clock: with an interval of 1.0 s it fires on every whole second of
// time its target has received, and a long step fires it once for each second it spans (each call
// told the interval as its dt). An interval of 0 fires every frame with the frame's dt.
//
// A target receives time only while it is running and not paused. Targets are not retained; a
// node's destructor unschedules it. Scheduling or unscheduling during update(), or during the
// frame's action step before it, takes effect at once for unscheduling (nothing unscheduled is
// called again) and from the next frame for scheduling.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame. A target has one update; scheduling it again only
    // changes its priority.
    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // A target's call-backs are told apart by key; scheduling a key again replaces it.
    void schedule(Node* target, const std::string& key, float interval, std::function<void(float)> callback);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllCallbacks(Node* target);

    // The update and every call-back of the target.
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    // The frame's time step begins: from here until update() ends, what is scheduled starts next
    // frame. The director calls it before the action step, whose call-backs run before update().
    void beginFrame() { updating_ = true; }
    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;  // not owned
        int priority;
        bool removed;
    };
    struct Timer {
        Node* target;  // not owned
        std::string key;
        double interval;
        double elapsed;  // time received since the last firing; may dip below 0 by the tolerance
        std::function<void(float)> callback;
        bool removed;
    };

    UpdateEntry* findUpdate(const Node* target);
    Timer* findTimer(const Node* target, const std::string& key);
    void insertUpdate(UpdateEntry entry);
    void sweep();

    std::vector<UpdateEntry> updates_;         // sorted by priority, then scheduling order
    std::vector<UpdateEntry> pendingUpdates_;  // scheduled during update()
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    bool updating_ = false;
};

}  // namespace engine
