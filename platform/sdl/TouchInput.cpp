// Mouse and finger events to touches.
#include "platform/sdl/TouchInput.h"

#include <SDL.h>

#include <set>

#include "engine/TouchDispatcher.h"

namespace platform {

int TouchInput::fingerId(std::int64_t finger) {
    std::set<int> used;
    for (const auto& [sdlId, known] : fingers_) used.insert(known.id);
    int id = kMouseTouchId + 1;
    while (used.count(id)) ++id;
    fingers_[finger] = Finger{id, {}};
    return id;
}

bool TouchInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also send mouse events of their own; the finger events tell them better.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        const engine::Vec2 at = mousePoint(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            mouseAt_ = at;
            dispatcher_->touchBegan(kMouseTouchId, at);
        } else if (mouseDown_) {
            mouseDown_ = false;
            dispatcher_->touchEnded(kMouseTouchId, at);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        mouseAt_ = mousePoint(event.motion.x, event.motion.y);
        dispatcher_->touchMoved(kMouseTouchId, mouseAt_);
        return true;
    }
    case SDL_FINGERDOWN: {
        if (fingers_.count(event.tfinger.fingerId)) return true;  // already down: not a new touch
        const int id = fingerId(event.tfinger.fingerId);
        fingers_[event.tfinger.fingerId].at = fingerPoint(event.tfinger.x, event.tfinger.y);
        dispatcher_->touchBegan(id, fingers_[event.tfinger.fingerId].at);
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto finger = fingers_.find(event.tfinger.fingerId);
        if (finger == fingers_.end()) return true;
        finger->second.at = fingerPoint(event.tfinger.x, event.tfinger.y);
        const Finger known = finger->second;
        if (event.type == SDL_FINGERMOTION) {
            dispatcher_->touchMoved(known.id, known.at);
        } else {
            fingers_.erase(finger);
            dispatcher_->touchEnded(known.id, known.at);
        }
        return true;
    }
    default:
        return false;
    }
}

void TouchInput::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        dispatcher_->touchCancelled(kMouseTouchId, mouseAt_);
    }
    const auto fingers = fingers_;
    fingers_.clear();
    for (const auto& [sdlId, finger] : fingers) dispatcher_->touchCancelled(finger.id, finger.at);
}

}  // namespace platform
