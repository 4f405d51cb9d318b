// The keys of a keyboard the game answers, besides the back key (which has its own path through
// the keypad dispatcher) and the backend's own full-screen key. One listener takes them: the
// game's keyboard focus, installed by the application where there is a keyboard.
#pragma once

namespace engine {

enum class Key {
    Tab,
    ShiftTab,
    Left,
    Right,
    Up,
    Down,
    Enter,  // Return and the keypad's Enter
    Space,
    D,
    H,
    P,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
};

// A key's first press, or the repeat a held key sends after it (the keyboard's, or a held d-pad's).
enum class KeyStroke { Press, Repeat };

class KeyListener {
public:
    KeyListener() = default;
    KeyListener(const KeyListener&) = delete;
    KeyListener& operator=(const KeyListener&) = delete;

    // True when the key was taken.
    virtual bool onKey(Key key, KeyStroke stroke) = 0;

protected:
    virtual ~KeyListener() = default;
};

}  // namespace engine
