// Where a node's content lands in the window, turned with the node, and whether two such shapes
// meet: the overlap checks of the table's window-shape tests.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Node.h"

namespace testsupport {

// A rectangle of a node's content as it lands in the window: four corners, turned with the node.
using Quad = std::array<engine::Vec2, 4>;

inline Quad worldQuad(const engine::Node& node, const engine::Rect& local) {
    const engine::AffineTransform world = node.nodeToWorldTransform();
    return {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
            world.apply({local.maxX(), local.maxY()}), world.apply({local.minX(), local.maxY()})};
}

// Two convex quads meet unless the normal of one of their edges separates them.
inline bool meet(const Quad& a, const Quad& b) {
    const auto span = [](const Quad& q, engine::Vec2 axis) {
        float lo = INFINITY, hi = -INFINITY;
        for (const engine::Vec2& p : q) {
            lo = std::min(lo, p.x * axis.x + p.y * axis.y);
            hi = std::max(hi, p.x * axis.x + p.y * axis.y);
        }
        return std::pair(lo, hi);
    };
    for (const Quad* q : {&a, &b}) {
        for (std::size_t i = 0; i < q->size(); ++i) {
            const engine::Vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
            const auto [aLo, aHi] = span(a, {-edge.y, edge.x});
            const auto [bLo, bHi] = span(b, {-edge.y, edge.x});
            if (aHi <= bLo || bHi <= aLo) return false;
        }
    }
    return true;
}

}  // namespace testsupport
