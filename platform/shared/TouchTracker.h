// Pointers to the engine's touches, for any backend: each pointer that goes down gets the lowest
// touch id not in use (from a first id the backend chooses), keeps it until it comes up, and its
// last place, so that a lost window can cancel every touch still down where it was. Places are
// view coordinates (the game's points, origin top left), as the dispatcher takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/Geometry.h"

namespace engine {
class TouchDispatcher;
}

namespace platform {

class TouchTracker {
public:
    // The dispatcher is not owned and must outlive the tracker.
    TouchTracker(engine::TouchDispatcher& dispatcher, int firstId) : dispatcher_(&dispatcher), firstId_(firstId) {}

    // A pointer already down is not a new touch: its second down is ignored. Moves and ups of a
    // pointer that is not down are ignored too.
    void down(std::int64_t pointer, engine::Vec2 at);
    void move(std::int64_t pointer, engine::Vec2 at);
    void up(std::int64_t pointer, engine::Vec2 at);
    // The pointer's touch is cancelled where it last was (the browser took the pointer).
    void cancel(std::int64_t pointer);
    // Every touch still down is cancelled where it last was.
    void cancelAll();

    bool isDown(std::int64_t pointer) const { return down_.count(pointer) != 0; }
    std::size_t activeTouches() const { return down_.size(); }

private:
    struct Touch {
        int id;
        engine::Vec2 at;
    };
    int freeId() const;

    engine::TouchDispatcher* dispatcher_;  // not owned
    int firstId_;
    std::map<std::int64_t, Touch> down_;  // by the backend's pointer id, while down
};

}  // namespace platform
