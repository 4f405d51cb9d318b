// The back key (the phone's back button; Escape on the desktop). Handlers are asked newest
// first, so an overlay registered over a screen answers before the screen; the first that takes
// the key ends the dispatch. Nobody taking it means the game should quit. The keyboard's other
// keys go to the one key listener, when there is one.
#pragma once

#include <vector>

#include "engine/Key.h"

namespace engine {

class KeypadDispatcher;

class KeypadHandler {
public:
    KeypadHandler() = default;
    KeypadHandler(const KeypadHandler&) = delete;
    KeypadHandler& operator=(const KeypadHandler&) = delete;

    // True when the key was taken (even if it then did nothing, as a button already disabled).
    virtual bool onBackKey() = 0;

    bool isRegisteredForKeys() const { return dispatcher_ != nullptr; }

protected:
    // A handler that dies while registered unregisters itself.
    virtual ~KeypadHandler();

private:
    friend class KeypadDispatcher;
    KeypadDispatcher* dispatcher_ = nullptr;  // not owned: where this handler is registered
};

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Registering again is ignored. Handlers may add or remove handlers from onBackKey.
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    void removeAllHandlers();
    std::size_t handlerCount() const { return handlers_.size(); }

    // True when a handler took the key.
    bool dispatchBackKey();

    // Not owned; null removes it. The listener must outlive its registration.
    void setKeyListener(KeyListener* listener) { keyListener_ = listener; }
    KeyListener* keyListener() const { return keyListener_; }
    // True when the listener took the key; false without one.
    bool dispatchKey(Key key, KeyStroke stroke = KeyStroke::Press) {
        return keyListener_ && keyListener_->onKey(key, stroke);
    }

private:
    std::vector<KeypadHandler*> handlers_;  // not owned; in registration order
    KeyListener* keyListener_ = nullptr;    // not owned
};

}  // namespace engine
