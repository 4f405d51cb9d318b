// Back-key dispatch, newest handler first.
#include "engine/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

KeypadHandler::~KeypadHandler() {
    if (dispatcher_) dispatcher_->removeHandler(this);
}

KeypadDispatcher::~KeypadDispatcher() { removeAllHandlers(); }

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (!handler || handler->dispatcher_ == this) return;
    if (handler->dispatcher_) handler->dispatcher_->removeHandler(handler);
    handler->dispatcher_ = this;
    handlers_.push_back(handler);
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    if (!handler || handler->dispatcher_ != this) return;
    handler->dispatcher_ = nullptr;
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void KeypadDispatcher::removeAllHandlers() {
    for (KeypadHandler* handler : handlers_) handler->dispatcher_ = nullptr;
    handlers_.clear();
}

bool KeypadDispatcher::dispatchBackKey() {
    // A copy: a handler may change the list (a screen that leaves unregisters itself).
    const std::vector<KeypadHandler*> snapshot(handlers_.rbegin(), handlers_.rend());
    for (KeypadHandler* handler : snapshot) {
        if (handler->dispatcher_ != this) continue;  // removed by an earlier handler
        // Held for its call-back, so that it may remove its own node.
        RefPtr<Ref> hold(dynamic_cast<Ref*>(handler));
        if (handler->onBackKey()) return true;
    }
    return false;
}

}  // namespace engine
