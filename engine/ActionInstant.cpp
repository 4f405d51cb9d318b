// Instant actions and the call-back action.
#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double dt) {
    if (!done_) {
        // Set before execute(): the function may restart this action, and setting the flag
        // afterwards would mark the new run as finished.
        done_ = true;
        execute();
    }
    return dt;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Invoking an empty std::function would throw, so it counts as nothing to do.
    if (function_) function_();
}

}  // namespace engine
