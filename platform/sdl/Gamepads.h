// Game controllers through SDL's game controller interface, turned into the game's keys: the
// d-pad or the left stick moves the focus, A presses (Enter), B is the back key, X draws (D),
// Y passes (P). A d-pad button or the stick held one way repeats its key as a held arrow key
// does: after kRepeatDelayMs, then every kRepeatEveryMs. Controllers plugged in or out while the
// game runs are opened and closed as SDL reports them; those already there at the start arrive
// the same way.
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
    engine::KeyStroke stroke = engine::KeyStroke::Press;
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

    static constexpr Uint64 kRepeatDelayMs = 400;
    static constexpr Uint64 kRepeatEveryMs = 100;

    // A controller's event: plugging in and out handled here, a press handed back. Nothing for
    // any other event, a release, or a stick that has not crossed into a new direction.
    std::optional<PadPress> handle(const SDL_Event& event);
    // The repeat of the direction held now, when one is due at this time (SDL's milliseconds, as
    // the events' timestamps); asked once a frame, it hands back at most one.
    std::optional<PadPress> repeatDue(Uint64 nowMs);

private:
    // The stick's push along one axis: -1, 0 or 1, with a dead zone between.
    static int pushOf(Sint16 value, int before);
    std::optional<PadPress> hold(engine::Key key, Uint64 since);

    // The direction held, from the d-pad or the stick, and when it repeats next.
    struct Held {
        engine::Key key;
        Uint64 next;
    };

    std::vector<SDL_GameController*> open_;
    bool started_ = false;
    int stickX_ = 0;
    int stickY_ = 0;
    std::optional<Held> held_;
};

}  // namespace platform
