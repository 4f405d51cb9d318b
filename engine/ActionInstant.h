// Actions that take no time: they act on their first step and hand the whole step on.
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double step(double dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// Calls a function, typically at the end of a sequence. The function may stop the action, remove
// or release the target, or run new actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

protected:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    void execute() override;

private:
    std::function<void()> function_;
};

}  // namespace engine
