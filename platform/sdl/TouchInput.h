// Mouse and touch-screen events become the engine's touches. The left mouse button is touch 0;
// each finger gets the next free id from 1. Locations go to the dispatcher in view coordinates
// (the window's points, origin top left), which it turns into the engine's.
#pragma once

#include <cstdint>
#include <map>

#include "engine/Geometry.h"

union SDL_Event;

namespace engine {
class TouchDispatcher;
}

namespace platform {

class TouchInput {
public:
    static constexpr int kMouseTouchId = 0;

    // The dispatcher is not owned and must outlive this object.
    explicit TouchInput(engine::TouchDispatcher& dispatcher) : dispatcher_(&dispatcher) {}

    // The window's size in points: finger positions come normalised to it.
    void setViewSize(engine::Size size) { view_ = size; }

    // True when the event was a touch or mouse event that this object took.
    bool handle(const SDL_Event& event);
    // Every touch still down is cancelled (the window lost focus or went away).
    void cancelAll();

    std::size_t activeTouches() const { return fingers_.size() + (mouseDown_ ? 1u : 0u); }

private:
    engine::Vec2 fingerPoint(float x, float y) const { return {x * view_.width, y * view_.height}; }
    int fingerId(std::int64_t finger);

    engine::TouchDispatcher* dispatcher_;  // not owned
    engine::Size view_;
    bool mouseDown_ = false;
    engine::Vec2 mouseAt_;
    struct Finger {
        int id;
        engine::Vec2 at;
    };
    std::map<std::int64_t, Finger> fingers_;  // by SDL finger id, while down
};

}  // namespace platform
