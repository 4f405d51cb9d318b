// Game controllers through SDL's game controller interface, turned into the game's keys: the
// d-pad or the left stick moves the focus, A presses (Enter), B is the back key, X draws (D),
// Y passes (P). Controllers plugged in or out while the game runs are opened and closed as SDL
// reports them; those already there at the start arrive the same way.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/Key.h"

namespace platform {

// What one controller event asks of the game.
struct PadPress {
    bool back = false;                 // the back key
    engine::Key key = engine::Key::Enter;  // else this key
};

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller subsystem; false (logged) where it cannot, and the game goes on
    // without controllers.
    bool start();
    void stop();

    // A controller's event: plugging in and out handled here, a press handed back. Nothing for
    // any other event, a release, or a stick that has not crossed into a new direction.
    std::optional<PadPress> handle(const SDL_Event& event);

private:
    // The stick's push along one axis: -1, 0 or 1, with a dead zone between.
    static int pushOf(Sint16 value, int before);

    std::vector<SDL_GameController*> open_;
    bool started_ = false;
    int stickX_ = 0;
    int stickY_ = 0;
};

}  // namespace platform
