// Two small placements every table widget makes: a child at half its own size (so that it fills
// its parent's content box) and a world point in the space of a node's parent, where the node's
// bounding box lives.
#pragma once

#include "engine/Geometry.h"

namespace engine {
class Node;
}

void placeAtHalfItsSize(engine::Node* node);
engine::Vec2 pointInParentOf(const engine::Node* node, engine::Vec2 worldPoint);
