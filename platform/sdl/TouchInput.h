// Mouse and touch-screen events become the engine's touches. The left mouse button is touch 0;
// each finger gets the next free id from 1. Locations go to the dispatcher in view coordinates
// (the game's points, origin top left), which it turns into the engine's: window pixels go back
// through the letterbox the picture is drawn with.
#pragma once

#include <cstdint>

#include "engine/Geometry.h"
#include "platform/shared/Letterbox.h"
#include "platform/shared/TouchTracker.h"

union SDL_Event;

namespace engine {
class TouchDispatcher;
}

namespace platform {

class TouchInput {
public:
    static constexpr int kMouseTouchId = 0;

    // The dispatcher is not owned and must outlive this object.
    explicit TouchInput(engine::TouchDispatcher& dispatcher)
        : dispatcher_(&dispatcher), fingers_(dispatcher, kMouseTouchId + 1) {}

    // The window's size in pixels (finger positions come normalised to it) and where the game's
    // picture lies in it.
    void setView(engine::Size window, Letterbox box) {
        window_ = window;
        box_ = box;
    }

    // True when the event was a touch or mouse event that this object took.
    bool handle(const SDL_Event& event);
    // Every touch still down is cancelled (the window lost focus or went away).
    void cancelAll();

    std::size_t activeTouches() const { return fingers_.activeTouches() + (mouseDown_ ? 1u : 0u); }

private:
    engine::Vec2 mousePoint(int x, int y) const {
        return box_.toGame({static_cast<float>(x), static_cast<float>(y)});
    }
    engine::Vec2 fingerPoint(float x, float y) const { return box_.toGame({x * window_.width, y * window_.height}); }

    engine::TouchDispatcher* dispatcher_;  // not owned
    engine::Size window_;
    Letterbox box_;
    bool mouseDown_ = false;
    engine::Vec2 mouseAt_;
    TouchTracker fingers_;  // by SDL finger id
};

}  // namespace platform
