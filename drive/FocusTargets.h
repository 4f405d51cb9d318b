// What the keyboard focus may rest on: the nodes a finger could press on the running scene now,
// in the order Tab walks them. A node counts while it takes touches (for the draw pile: while it
// is offered), it and every node above it are visible, and it lies on the running scene; so an
// overlay's buttons count while it is open and the ones under it, which it unregistered, do not.
// The colour chooser counts as its four colours, in its own order.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

struct FocusTargets {
    std::vector<engine::Node*> colours;  // the open chooser's red, blue, yellow, green
    std::vector<engine::Node*> cards;    // the cards that take touches, left to right
    std::vector<engine::Node*> others;   // the rest in reading order: rows from the top, each left to right

    // Colours, then cards, then the rest.
    std::vector<engine::Node*> inOrder() const;
    bool empty() const { return colours.empty() && cards.empty() && others.empty(); }
};

// None of them is owned. Nothing during a scene transition.
FocusTargets focusTargetsOn(engine::Scene* scene);

// Whether a finger could press this node now, by the rule above.
bool canBePressedNow(const engine::Node* node);

// The node's picture in world points, as an upright rectangle around it.
engine::Rect worldRectOf(const engine::Node* node);
