// The scene-graph node.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Keeps a tree in which a parent owns its children through RefPtr and a child points back with a
// bare parent_. Placement setters store their value and mark the matrix dirty;
// nodeToParentTransform() rebuilds it when next asked, and visit() carries the products down the
// tree. Entering, exiting and cleanup run from parent to child over copies of the child list,
// because handlers may change it. Actions and schedules are passed on to the director's managers.
// nextArrival is shared by all parents and numbers each insertion.
std::uint64_t nextArrival = 0;
}  // namespace

Node* Node::create() { return createInitialised<Node>(); }

void Node::coverWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
}

Node::Node()
    : scheduler_(&Director::shared().scheduler()),
      actionManager_(&Director::shared().actionManager()) {
    ++liveCount_;
}

Node::~Node() {
    --liveCount_;
    // A child that someone else still holds outlives this node, so its back pointer must be
    // cleared before children_ lets go of it.
    for (auto& child : children_) child->parent_ = nullptr;
    // Whatever still refers to this node by a raw pointer forgets it now.
    scheduler_->unscheduleAllForTarget(this);
    actionManager_->targetDestroyed(this);
}

bool Node::init() { return true; }

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setZOrder(int z) {
    // Among siblings the value may not change alone, since children_ is sorted by it; without a
    // parent it is just stored, and addChild(child) uses it later.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// --- children ------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        ENGINE_LOG_ERROR("addChild: no child given");
        return;
    }
    if (child->parent_) {
        ENGINE_LOG_ERROR("addChild: the child already has a parent");
        return;
    }
    // Only a parentless node gets this far. If A holds B, B.addChild(A) walks from B up to A and
    // is refused; otherwise parent_ would form a loop and the walks up the tree would never end.
    for (const Node* up = this; up; up = up->parent_) {
        if (up == child) {
            ENGINE_LOG_ERROR("addChild: a node cannot hold itself or its ancestor");
            return;
        }
    }
    // The z-order must be in place before insertChild() searches with it, and parent_ before
    // onEnter(), so that the handler sees the complete link.
    child->zOrder_ = z;
    child->tag_ = tag;
    insertChild(child);
    child->parent_ = this;
    if (running_) child->onEnter();
}

// The caller sets zOrder_ first. With siblings at z 0, 0, 5, a new child at 0 lands at index 2,
// after its equals and before the 5.
void Node::insertChild(Node* child) {
    child->arrival_ = ++nextArrival;
    // Arrival only grows, so the first sibling with a greater z-order is the place.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const RefPtr<Node>& c) { return z < c->zOrder_; });
    children_.insert(at, RefPtr<Node>(child));
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        ENGINE_LOG("removeChildByTag: no child with tag %d", tag);
        return;
    }
    detachChild(child, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    // The copy keeps the children alive and the loop steady while exit handlers change the list; a
    // child that has already left fails the parent_ test, and one added meanwhile stays.
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot) {
        if (child->parent_ == this) detachChild(child.get(), doCleanup);
    }
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::detachChild(Node* child, bool doCleanup) {
    RefPtr<Node> keep(child);  // survives its own exit handling, whoever it calls
    // Exit and cleanup run while the child is still linked, so its handlers can reach the parent.
    // Once Node::onExit() has cleared running_, removing the same child again from a handler
    // starts no second exit.
    if (running_ && child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // The exit handling may already have taken the child away.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it == children_.end()) return;
    child->parent_ = nullptr;
    children_.erase(it);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) {
        ENGINE_LOG_ERROR("reorderChild: not a child of this node");
        return;
    }
    // The erase drops the parent's reference, which may be the last, so keep carries the child
    // over to insertChild(). The child neither exits nor enters, and it goes last among its equals
    // even when z is unchanged.
    RefPtr<Node> keep(child);
    children_.erase(std::find(children_.begin(), children_.end(), keep));
    child->zOrder_ = z;
    insertChild(child);
}

// --- transforms ------------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // translate(position) * rotate * scale * translate(-anchor): the anchor lands on the
        // position and is the pivot of scale and rotation.
        double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        auto cosine = static_cast<float>(std::cos(radians));
        auto sine = static_cast<float>(std::sin(radians));
        AffineTransform t;
        // The angle is clockwise with y upwards: at 90 degrees and scale 1, a and d are 0, b is -1
        // and c is 1, which turns (1, 0) into (0, -1).
        t.a = cosine * scaleX_;
        t.b = -sine * scaleX_;
        t.c = sine * scaleY_;
        t.d = cosine * scaleY_;
        // Take size 100 by 50, anchor (0.5, 0.5), position (200, 100), scale 2 and no rotation:
        // the pivot is (50, 25), tx is 200 - 2 * 50 = 100 and ty is 100 - 2 * 25 = 50, so the
        // pivot lands on the position. With the anchor ignored, the origin is (250, 125) and tx,
        // ty become 150, 75.
        Vec2 pivot = getAnchorPointInPoints();
        Vec2 origin = ignoreAnchorForPosition_ ? position_ + pivot : position_;
        t.tx = origin.x - (t.a * pivot.x + t.c * pivot.y);
        t.ty = origin.y - (t.b * pivot.x + t.d * pivot.y);
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's matrix is applied after what has been gathered so far, up to and including
    // the root. Only local matrices are cached, so moving an ancestor needs no message to its
    // descendants.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::worldCentre() const { return convertToWorldSpace({contentSize_.width / 2.0f, contentSize_.height / 2.0f}); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

// --- life in the running scene -------------------------------------------------------------------

void Node::onEnter() {
    // Set before the loop: a child added by a handler is not in the copy, but addChild() sees
    // running_ and enters it. The running_ test below spares a child that was removed and added
    // again a second entry.
    running_ = true;
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    scheduler_->unscheduleAllForTarget(this);
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

// --- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    actionManager_->addAction(action, this);
    return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager_->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return actionManager_->numberOfRunningActionsInTarget(this); }

// --- scheduler -----------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) { scheduler_->scheduleUpdate(this, priority); }
void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> callback) {
    scheduler_->schedule(this, key, interval, std::move(callback));
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler_->unscheduleAllCallbacks(this); }

// --- drawing -------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!visible_) return;
    AffineTransform world = parentWorld.after(nodeToParentTransform());
    std::size_t i = 0;
    // The list is sorted, so i stops at the first child with z-order 0 or more and the second loop
    // goes on from there: with z -1, 0, 3 the order is -1, this node, 0, 3.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) const {}

}  // namespace engine
