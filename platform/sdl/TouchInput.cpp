// Mouse and finger events to touches.
#include "platform/sdl/TouchInput.h"

#include <SDL.h>

#include "engine/TouchDispatcher.h"

namespace platform {

bool TouchInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also send mouse events of their own; the finger events tell them better.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        const engine::Vec2 at = mousePoint(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            // Kept because cancelAll has no event to take a location from.
            mouseAt_ = at;
            dispatcher_->touchBegan(kMouseTouchId, at);
        } else if (mouseDown_) {
            mouseDown_ = false;
            dispatcher_->touchEnded(kMouseTouchId, at);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        // Moving with the button up is hovering, not a touch, so the event is left to the caller.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        mouseAt_ = mousePoint(event.motion.x, event.motion.y);
        dispatcher_->touchMoved(kMouseTouchId, mouseAt_);
        return true;
    }
    case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window: 0.5 across an 800 pixel window is
        // pixel 400, which then goes through the letterbox.
        fingers_.down(event.tfinger.fingerId, fingerPoint(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        fingers_.move(event.tfinger.fingerId, fingerPoint(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERUP:
        fingers_.up(event.tfinger.fingerId, fingerPoint(event.tfinger.x, event.tfinger.y));
        return true;
    default:
        return false;
    }
}

void TouchInput::cancelAll() {
    if (mouseDown_) {
        // Cleared before the dispatcher is told, so a nested cancelAll cannot cancel the same
        // touch twice.
        mouseDown_ = false;
        dispatcher_->touchCancelled(kMouseTouchId, mouseAt_);
    }
    fingers_.cancelAll();
}

}  // namespace platform
