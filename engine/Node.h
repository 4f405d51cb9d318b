// The scene-graph node: placement (position, anchor, scale, clockwise rotation, content size),
// visibility and opacity, children ordered by z-order then arrival, tags, life in the running
// scene, and the node's share of the scheduler and the action manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new autoreleased node, or null when init() fails.
    static Node* create();
    // Nodes alive in the process now (main thread only): a scene that has gone must have taken
    // its nodes with it.
    static std::size_t liveCount() { return liveCount_; }

    Node();
    // The second step of the two-step construction; subclasses override and call it first.
    virtual bool init();

    // --- placement -------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // In units of the content size: (0, 0) bottom left, (0.5, 0.5) centre.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner and the anchor is only the pivot of
    // scale and rotation (layers and scenes work this way, so a transition scales them about the
    // centre while they still cover the window from the origin).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The uniform scale; with differing axes, the horizontal one.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // 0 transparent to 255 opaque; drawn nodes read it, children do not inherit it.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    virtual std::uint8_t getOpacity() const { return opacity_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    int getZOrder() const { return zOrder_; }
    // Re-sorts the node among its siblings, as reorderChild does.
    void setZOrder(int z);

    // --- children --------------------------------------------------------------------------
    // The parent retains its children. A child joining a running parent enters the scene.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // The first child with the tag, in drawing order; null when there is none.
    Node* getChildByTag(int tag) const;
    // Children in drawing order (z-order, then arrival). The view changes when children are
    // added or removed: copy it before a loop that may change the tree.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Removing makes the child leave the running scene; cleanup also stops its actions and
    // schedules (and those of its descendants). The child dies here unless someone else holds it.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParentAndCleanup(bool cleanup);
    // Gives the child a new z-order; it then comes after its new siblings of equal z-order.
    void reorderChild(Node* child, int z);

    // --- transforms --------------------------------------------------------------------------
    // Content coordinates to the parent's: position, anchor, scale and rotation.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The middle of the content rectangle in world space: where a finger taps the node.
    Vec2 worldCentre() const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle {0, 0, width, height} as an axis-aligned box in the parent's space.
    Rect boundingBox() const;

    // --- life in the running scene -------------------------------------------------------------
    // Called when the node joins the running scene, then on its children; overrides call the
    // base. onExit is the mirror image.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's actions and schedules, then its descendants'.
    virtual void cleanup();

    // --- actions -------------------------------------------------------------------------------
    // Starts the action on this node now; it advances from the next frame while the node is
    // running and not paused. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- scheduler -----------------------------------------------------------------------------
    // Per-frame update() calls; lower priorities run first, equal ones in scheduling order.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls the callback every `interval` seconds (every frame when 0), keyed by name per node;
    // scheduling a key again replaces it.
    void schedule(const std::string& key, float interval, std::function<void(float)> callback);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // Explicit pause of this node's actions and schedules (not its children's).
    void pauseSchedulerAndActions() { paused_ = true; }
    void resumeSchedulerAndActions() { paused_ = false; }
    bool isSchedulerAndActionsPaused() const { return paused_; }
    // True when the scheduler and the action manager advance this node: running, not paused.
    bool receivesTime() const { return running_ && !paused_; }

    // --- drawing -------------------------------------------------------------------------------
    // Draws the subtree: children with negative z-order, then the node itself, then the others.
    // An invisible node hides its whole subtree. Drawing must not change the tree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);
    // Draws this node alone; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& world) const;

protected:
    ~Node() override;
    // What layers and scenes do on init: window-sized from the origin, scaled and turned about
    // the window's centre.
    void coverWindow();

private:
    static inline std::size_t liveCount_ = 0;
    void insertChild(Node* child);
    void detachChild(Node* child, bool doCleanup);

    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;  // order among equal z-orders; renewed by every add and reorder

    mutable AffineTransform localTransform_;
    mutable bool transformDirty_ = true;  // set by every placement change

    Node* parent_ = nullptr;                 // not owned: the parent holds this node
    std::vector<RefPtr<Node>> children_;     // sorted by (z-order, arrival)

    bool running_ = false;
    bool paused_ = false;
    Scheduler* scheduler_;          // not owned: the director's, which outlives every node
    ActionManager* actionManager_;  // not owned: the director's
};

}  // namespace engine
