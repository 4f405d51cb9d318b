// Controllers to keys.
#include "platform/sdl/Gamepads.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Past this the stick points a way; back under the lower mark it is at rest again, so a stick
// held near the edge does not chatter.
constexpr int kPushed = 16000;
constexpr int kReleased = 8000;

// Picks out the keys that repeat while held; handle() passes the other buttons on as single
// presses.
bool isDirection(engine::Key key) {
    return key == engine::Key::Up || key == engine::Key::Down || key == engine::Key::Left || key == engine::Key::Right;
}

// The way a push of the stick (-1 or 1) points, across (x) or up and down (y, down positive).
engine::Key wayOf(bool across, int push) {
    using engine::Key;
    if (across) return push > 0 ? Key::Right : Key::Left;
    return push > 0 ? Key::Down : Key::Up;
}

// The one button table for both press and release, so a release finds the same key its press gave.
// A button outside it gives nullopt and does nothing.
std::optional<PadPress> pressOfButton(Uint8 button) {
    using engine::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadPress{false, Key::Up};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadPress{false, Key::Down};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadPress{false, Key::Left};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadPress{false, Key::Right};
        case SDL_CONTROLLER_BUTTON_A: return PadPress{false, Key::Enter};
        // With back set, DesktopRunner::padPressed never reads the key, so Enter here only fills
        // the field.
        case SDL_CONTROLLER_BUTTON_B: return PadPress{true, Key::Enter};
        case SDL_CONTROLLER_BUTTON_X: return PadPress{false, Key::D};
        case SDL_CONTROLLER_BUTTON_Y: return PadPress{false, Key::P};
        default: return std::nullopt;
    }
}

}  // namespace

Gamepads::~Gamepads() { stop(); }

// Opens no controller itself: SDL queues an added event for each one already plugged in, and
// handle() opens them as those arrive. After a failure the game runs on without controllers.
bool Gamepads::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        ENGINE_LOG_WARNING("desktop: no game controllers: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

// Controllers close before their subsystem quits. The state is cleared as well, so a second call
// does nothing and a later start() begins with the stick at rest.
void Gamepads::stop() {
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
    stickX_ = stickY_ = 0;
    held_.reset();
}

// Between the two marks the earlier answer stands: 12000 after 17000 is still 1, but 12000 coming
// from rest is still 0. A jump from 17000 to -17000 turns straight to -1.
int Gamepads::pushOf(Sint16 value, int before) {
    const int v = value;
    if (v > kPushed) return 1;
    if (v < -kPushed) return -1;
    return std::abs(v) < kReleased ? 0 : before;
}

// Gives the first press at once and sets when repeats begin. There is one held direction for all
// controllers, so a newer one replaces the older.
std::optional<PadPress> Gamepads::hold(engine::Key key, Uint64 since) {
    held_ = Held{key, since + kRepeatDelayMs};
    return PadPress{false, key};
}

// Gives at most one repeat per call, and none while nothing is held.
std::optional<PadPress> Gamepads::repeatDue(Uint64 nowMs) {
    if (!held_ || nowMs < held_->next) return std::nullopt;
    // Late frames do not bunch repeats up: the next one is a whole step from now.
    held_->next = nowMs + kRepeatEveryMs;
    return PadPress{false, held_->key, engine::KeyStroke::Repeat};
}

std::optional<PadPress> Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event "which" is a device index, as the open call wants; in a removed
            // event it is the instance id, hence the search below.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                ENGINE_LOG("desktop: game controller %s plugged in", SDL_GameControllerName(pad));
                open_.push_back(pad);
            }
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto gone = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* pad) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
            });
            if (gone != open_.end()) {
                SDL_GameControllerClose(*gone);
                open_.erase(gone);
                // held_ does not tell which controller it came from, so losing any open one ends
                // the repeat.
                held_.reset();
                ENGINE_LOG("desktop: a game controller was unplugged");
            }
            return std::nullopt;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const std::optional<PadPress> press = pressOfButton(event.cbutton.button);
            if (press && !press->back && isDirection(press->key)) return hold(press->key, event.cbutton.timestamp);
            return press;
        }
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<PadPress> press = pressOfButton(event.cbutton.button);
            // Only the direction now repeating ends it: with Up then Right pressed, letting Up go
            // leaves Right repeating.
            if (press && held_ && !press->back && press->key == held_->key) held_.reset();
            return std::nullopt;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const bool across = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!across && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
            int& stick = across ? stickX_ : stickY_;
            const int push = pushOf(event.caxis.value, stick);
            // An axis sends many small movements; only a change of way counts as a press or
            // release.
            if (push == stick) return std::nullopt;
            // Must run before stick takes the new push, since the old one names the direction to
            // end.
            if (stick != 0 && held_ && held_->key == wayOf(across, stick)) held_.reset();  // that way is let go
            stick = push;
            if (push == 0) return std::nullopt;
            return hold(wayOf(across, push), event.caxis.timestamp);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform
