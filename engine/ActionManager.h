// Runs actions on their targets: the director steps it once per frame, before the scheduler.
// Targets are not retained: a node that dies drops its actions (without stop()), and every step
// holds its action and target so that a call-back may remove or release either.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now. Added during a step, it is first stepped next frame.
    void addAction(Action* action, Node* target);
    // Removing stops the action; an action that finishes is stopped and removed by the step.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t numberOfRunningActions() const;

    // Steps every running action whose target receives time (running and not paused), in the
    // order the actions were added.
    void update(float dt);

    // Called by a node's destructor.
    void targetDestroyed(Node* target);

private:
    struct Slot {
        RefPtr<Action> action;
        Node* target;   // not owned: its destructor removes its slots
        bool removed;   // stopped or finished; swept after the current step
    };

    template <typename Match>
    void removeWhere(Match match, bool callStop);
    void sweep();

    std::vector<Slot> slots_;    // in order of arrival
    std::vector<Slot> pending_;  // added during a step; joins slots_ after it
    bool updating_ = false;
};

}  // namespace engine
