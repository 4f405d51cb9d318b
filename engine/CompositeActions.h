// Actions made of actions: in sequence, together, repeated forever; and the wait between them.
// Unused time passes from part to part within one step, so a sequence ends when its parts add up.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs the parts one after another (null parts are left out). Each part starts when the one
// before it ends, within the same step.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return done_; }
    double step(double dt) override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& parts);

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::size_t current_ = 0;
    bool done_ = false;
};

// Runs the parts together; it ends when the longest ends.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return done_; }
    double step(double dt) override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& parts);

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    bool done_ = false;
};

// Restarts its inner action whenever it ends, carrying the unused time into the next run. An
// inner action of no duration runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    explicit RepeatForever(FiniteTimeAction* inner) : inner_(inner) {}

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
