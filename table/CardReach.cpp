// The reachable point of a card.
#include "table/CardReach.h"

#include "engine/Node.h"
#include "table/QVUICardLayer.h"

// Tries a grid of spots on the card, mapped into the parent's space, and returns the first one
// that no later touchable sibling shows a picture over. The card must already have a parent.
engine::Vec2 reachablePointOf(const QVUICardLayer* card) {
    const engine::Node* parent = card->getParent();
    const auto covered = [&](engine::Vec2 point) {
        bool above = false;
        for (const engine::RefPtr<engine::Node>& child : parent->getChildren()) {
            // Only siblings after the card in the child list can cover it: with A, B, C and card
            // B, only C is tested.
            if (child.get() == card) {
                above = true;
                continue;
            }
            const auto* other = dynamic_cast<const QVUICardLayer*>(child.get());
            if (above && other && other->isTouchEnabled && other->showsPoint(point)) return true;
        }
        return false;
    };
    // Over the card's own picture, from its middle row outwards.
    const engine::Size size = card->getContentSize();
    const engine::AffineTransform toParent = card->nodeToParentTransform();
    for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f, 0.2f}) {
        // Leftmost first, 24 columns from 0.04 to 0.96 of the width; seven rows make at most 168
        // tries.
        for (float fx = 0.04f; fx < 0.97f; fx += 0.04f) {
            const engine::Vec2 point = toParent.apply({fx * size.width, fy * size.height});
            if (card->boundingBox().containsPoint(point) && !covered(point)) return parent->convertToWorldSpace(point);
        }
    }
    return parent->convertToWorldSpace(toParent.apply({size.width / 2.0f, size.height / 2.0f}));
}
