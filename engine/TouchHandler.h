// What a targeted touch handler implements. A handler claims a touch by returning true from
// onTouchBegan; it then alone (with any other non-swallowing claimers) receives that touch's
// moves and its end or cancellation.
#pragma once

namespace engine {

class Touch;
class TouchDispatcher;

class TouchHandler {
public:
    TouchHandler() = default;
    TouchHandler(const TouchHandler&) = delete;
    TouchHandler& operator=(const TouchHandler&) = delete;

    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    bool isRegisteredForTouches() const { return dispatcher_ != nullptr; }

protected:
    // A handler that dies while registered unregisters itself, so the dispatcher never calls a
    // dead handler.
    virtual ~TouchHandler();

private:
    friend class TouchDispatcher;
    TouchDispatcher* dispatcher_ = nullptr;  // not owned: where this handler is registered
};

}  // namespace engine
