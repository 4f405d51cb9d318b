// Placements shared by the table widgets.
#include "table/WidgetPlacement.h"

#include "engine/Node.h"

// Small helpers that place a node from its own size and convert world points for it.
void placeAtHalfItsSize(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    node->setPosition(size.width / 2.0f, size.height / 2.0f);
}

engine::Vec2 pointInParentOf(const engine::Node* node, engine::Vec2 worldPoint) {
    const engine::Node* parent = node->getParent();
    // A node without a parent gets the world point back unconverted.
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}
