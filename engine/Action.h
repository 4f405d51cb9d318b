// The action bases. An action changes its target over time; the action manager steps it with the
// frame time, and each step hands back what the action did not use, so that a sequence or a
// repeat moves on within the same step and ends exactly when its parts add up.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Sums of float frame times can miss a boundary by rounding: a step that comes this close to the
// end of a duration or of an interval counts as reaching it.
inline constexpr double kTimeTolerance = 1e-6;  // seconds

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Begins a run on the target. An action runs on one target at a time.
    virtual void startWithTarget(Node* target);
    // Ends the run, finished or not, and forgets the target. Called once per run by whoever
    // started it (the action manager, or the composite holding this action).
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances the run by dt seconds. Returns the part of dt left over after the action
    // finished, 0 while it still runs.
    virtual double step(double dt) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override;

    // Changes with every start and stop: a composite compares it around a step of one of its
    // parts to learn that a call-back inside that step stopped or restarted it.
    std::uint32_t runId() const { return runId_; }

    Node* target_ = nullptr;  // not owned; null when not running. The manager keeps it alive.

private:
    friend class ActionManager;
    // The target died: no stop(), but a composite mid-step sees its run end.
    void forgetTarget() {
        target_ = nullptr;
        ++runId_;
    }

    int tag_ = kInvalidTag;
    std::uint32_t runId_ = 0;
};

// An action with an end: a duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

    float duration_;
};

// An action that maps its elapsed time to a progress from 0 to 1 and applies it with update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double step(double dt) override;

    double getElapsed() const { return elapsed_; }
    // Applies the state at progress t (0 to 1). The last call of a run is exactly update(1).
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace engine
