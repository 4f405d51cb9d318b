// The action manager: add, step, remove, with a list that tolerates changes during a step.
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/core/Log.h"
#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        ENGINE_LOG_ERROR("addAction: an action and a target are needed");
        return;
    }
    // A target means a run is under way, here or inside a composite. Starting again would reset
    // that run and put a second slot on the same action.
    if (action->getTarget()) {
        ENGINE_LOG_ERROR("addAction: the action is already running");
        return;
    }
    (updating_ ? pending_ : slots_).push_back({RefPtr<Action>(action), target, false});
    action->startWithTarget(target);
}

// The common path of every removal: mark the matching slots in both lists, then end their runs,
// then sweep. callStop is false only when the target is being destroyed.
template <typename Match>
void ActionManager::removeWhere(Match match, bool callStop) {
    // Stopping may run arbitrary code (an overridden setter): hold what is stopped, and sweep
    // only when no step is under way.
    std::vector<RefPtr<Action>> stopped;
    for (std::vector<Slot>* list : {&slots_, &pending_}) {
        for (Slot& slot : *list) {
            if (slot.removed || !match(slot)) continue;
            // Marked before any stop() runs, so the lookups and update() already skip the slot,
            // and a removal made from inside a stop() does not stop it a second time.
            slot.removed = true;
            stopped.push_back(slot.action);
        }
    }
    for (auto& action : stopped) {
        if (callStop) {
            action->stop();
        } else {
            action->forgetTarget();
        }
    }
    // The loop in update() indexes slots_, so during a step the marked slots stay where they are
    // until update() sweeps them itself.
    if (!updating_) sweep();
}

void ActionManager::sweep() {
    // Released actions may release nodes whose destructors come back here: unlink first, then
    // let the graveyard go once the lists are consistent.
    std::vector<Slot> graveyard;
    // The partition is stable because update() steps the actions in the order they were added.
    auto split = [&graveyard](std::vector<Slot>& list) {
        auto keep = std::stable_partition(list.begin(), list.end(), [](const Slot& s) { return !s.removed; });
        std::move(keep, list.end(), std::back_inserter(graveyard));
        list.erase(keep, list.end());
    };
    split(slots_);
    split(pending_);
    // The newcomers go behind the surviving older slots, which keeps the order of arrival.
    for (Slot& slot : pending_) slots_.push_back(std::move(slot));
    pending_.clear();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    removeWhere([action](const Slot& s) { return s.action.get() == action; }, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    bool found = false;
    // Only the first match is removed, the oldest one, since slots_ is searched before pending_.
    // Other actions with the same tag on this target keep running.
    removeWhere([&](const Slot& s) {
        if (found || s.target != target || s.action->getTag() != tag) return false;
        found = true;
        return true;
    }, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeWhere([target](const Slot& s) { return s.target == target; }, true);
}

void ActionManager::removeAllActions() {
    removeWhere([](const Slot&) { return true; }, true);
}

// The node is on its way out, so its pointer is only compared here, and the actions forget it
// without a stop() that could still act on it.
void ActionManager::targetDestroyed(Node* target) {
    removeWhere([target](const Slot& s) { return s.target == target; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const std::vector<Slot>* list : {&slots_, &pending_}) {
        for (const Slot& slot : *list) {
            if (!slot.removed && slot.target == target && slot.action->getTag() == tag) return slot.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    std::size_t count = 0;
    for (const std::vector<Slot>* list : {&slots_, &pending_}) {
        for (const Slot& slot : *list) count += (!slot.removed && slot.target == target) ? 1u : 0u;
    }
    return count;
}

std::size_t ActionManager::numberOfRunningActions() const {
    std::size_t count = 0;
    for (const std::vector<Slot>* list : {&slots_, &pending_}) {
        for (const Slot& slot : *list) count += slot.removed ? 0u : 1u;
    }
    return count;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // slots_ does not grow during the loop (additions wait in pending_), so indexes hold.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The removed flag must be tested first: the target of a removed slot may already be
        // destroyed, and asking it for receivesTime() would read freed memory.
        if (slots_[i].removed || !slots_[i].target->receivesTime()) continue;
        RefPtr<Node> target(slots_[i].target);
        RefPtr<Action> action(slots_[i].action);
        action->step(dt);
        // A call-back in the step may have removed the action, and removeWhere() has then ended
        // its run already. Without the check on removed, stop() would come twice for one run.
        if (!slots_[i].removed && action->isDone()) {
            slots_[i].removed = true;
            action->stop();
        }
    }
    // Cleared before the sweep: nodes released by it may come back through targetDestroyed(), and
    // their slots are then swept at once instead of waiting for the next frame.
    updating_ = false;
    sweep();
}

}  // namespace engine
