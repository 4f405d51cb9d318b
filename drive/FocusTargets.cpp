// The nodes the keyboard focus may rest on.
#include "drive/FocusTargets.h"

#include <algorithm>
#include <iterator>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneTransition.h"
#include "engine/TouchHandler.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"

namespace {

// This order is both the order of Tab and the meaning of the digit keys, which index the collected
// colours: 1 is red, 4 is green.
constexpr int kChooserOrder[] = {QVCChangeColorOption::kRedTag, QVCChangeColorOption::kBlueTag,
                                 QVCChangeColorOption::kYellowTag, QVCChangeColorOption::kGreenTag};

// A node that takes a finger by itself (the chooser's colours take it through the chooser).
bool takesTouches(const engine::Node* node) {
    // Being a handler is not enough; a node that has unregistered, such as a button under an open
    // overlay, is passed over.
    const auto* handler = dynamic_cast<const engine::TouchHandler*>(node);
    if (!handler || !handler->isRegisteredForTouches()) return false;
    // The pile has a second condition: registered but not enabled, it must not attract the focus.
    if (const auto* pile = dynamic_cast<const QVUICardPile*>(node)) return pile->isEnabled();
    return true;
}

// The counterpart of the chooser branch in collect(): a colour counts only through a registered
// chooser and only with one of the four known tags. The two must agree, or a colour could be
// collected and then be refused by canBePressedNow().
bool isChooserColour(const engine::Node* node) {
    const auto* chooser = dynamic_cast<const QVCChangeColorOption*>(node->getParent());
    if (!chooser || !chooser->isRegisteredForTouches()) return false;
    return std::find(std::begin(kChooserOrder), std::end(kChooserOrder), node->getTag()) != std::end(kChooserOrder);
}

// Walks the tree depth first. A hidden node ends its branch, so whatever lies below it is left out
// without being asked.
void collect(engine::Node* node, FocusTargets& found) {
    if (!node->isVisible()) return;
    if (auto* chooser = dynamic_cast<QVCChangeColorOption*>(node)) {
        if (!chooser->isRegisteredForTouches()) return;
        for (const int tag : kChooserOrder) {
            engine::Node* colour = chooser->getChildByTag(tag);
            // A missing or hidden colour is skipped and the later ones close up, so the list may
            // be shorter than four.
            if (colour && colour->isVisible()) found.colours.push_back(colour);
        }
        return;
    }
    if (takesTouches(node)) {
        (dynamic_cast<QVUICardLayer*>(node) ? found.cards : found.others).push_back(node);
        return;  // a finger on it is its own, whatever lies inside
    }
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) collect(child.get(), found);
}

// Rows from the top: a node whose centre lies within half the row's first node's height of it
// joins that row.
void sortIntoReadingOrder(std::vector<engine::Node*>& nodes) {
    // Two passes are needed because "about the same height" is no valid sort order: it is not
    // transitive. Heights are sorted strictly first, then cut into rows.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->worldCentre().y > b->worldCentre().y; });
    auto rowStart = nodes.begin();
    while (rowStart != nodes.end()) {
        const float top = (*rowStart)->worldCentre().y;
        // Centres at y 200, 195 and 150 with a first node 20 high give a reach of 10: the first
        // two form a row, 150 starts the next. The reach is measured from the row's first node, so
        // a slanting line of nodes cannot stretch a row on and on.
        const float reach = std::max(1.0f, worldRectOf(*rowStart).size.height / 2.0f);
        auto rowEnd = std::find_if(rowStart, nodes.end(),
                                   [&](const engine::Node* n) { return top - n->worldCentre().y > reach; });
        std::stable_sort(rowStart, rowEnd,
                         [](const engine::Node* a, const engine::Node* b) { return a->worldCentre().x < b->worldCentre().x; });
        // The first node is at distance 0 from itself, so each row holds at least one node and the
        // loop always moves on.
        rowStart = rowEnd;
    }
}

}  // namespace

// The first entry is also where the focus starts when it has no better place, so an open chooser
// gets it before the hand.
std::vector<engine::Node*> FocusTargets::inOrder() const {
    std::vector<engine::Node*> all = colours;
    all.insert(all.end(), cards.begin(), cards.end());
    all.insert(all.end(), others.begin(), others.end());
    return all;
}

FocusTargets focusTargetsOn(engine::Scene* scene) {
    FocusTargets found;
    if (!scene || dynamic_cast<engine::SceneTransition*>(scene)) return found;
    collect(scene, found);
    // Cards are ordered by x alone; one lying higher than its neighbours keeps its place in the
    // hand.
    std::stable_sort(found.cards.begin(), found.cards.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->worldCentre().x < b->worldCentre().x; });
    sortIntoReadingOrder(found.others);
    return found;
}

bool canBePressedNow(const engine::Node* node) {
    if (!node || !node->isRunning()) return false;
    if (!takesTouches(node) && !isChooserColour(node)) return false;
    const engine::Node* root = node;
    // The loop checks the node and its ancestors up to, but not including, the root; the root's
    // own visibility is checked in the return. Comparing the root with the running scene rules out
    // nodes of a scene that is no longer, or not yet, shown.
    for (; root->getParent(); root = root->getParent()) {
        if (!root->isVisible()) return false;
    }
    engine::Scene* running = engine::Director::shared().getRunningScene();
    return root == running && root->isVisible() && !dynamic_cast<const engine::SceneTransition*>(running);
}

engine::Rect worldRectOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The rectangle starts in the node's own space, so position, scale and rotation of the node
    // and its ancestors all count: a 40 by 60 card turned a quarter covers 60 by 40.
    return node->nodeToWorldTransform().applyToRect({0.0f, 0.0f, size.width, size.height});
}
