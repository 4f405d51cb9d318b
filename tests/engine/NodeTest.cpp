// The node tree: drawing order, tags, enter/exit, cleanup, bounding boxes and coordinate spaces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CompositeActions.h"
#include "engine/Layer.h"
#include "engine/core/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TransformActions.h"
#include "tests/engine/Probes.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using probes::Journal;
using probes::ProbeNode;

// Builds small node trees in a headless game and checks how they order, find, run, draw and place
// their nodes. Order is read back as lists of tags, lifecycle events come from journals that probe
// nodes write to, and drawing is seen through nodes that record their tag. Tests that need enter,
// actions or drawing put the tree under a running scene and step the game. The geometry tests
// mostly set properties and read boxes or converted points directly.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const auto& child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

// A node whose draw() writes its tag, to check the drawing order.
class DrawnNode : public Node {
public:
    // The new node belongs to the pool alone, so a caller has to add it to a parent or retain it
    // before the next drain.
    static DrawnNode* create(std::vector<int>* drawn, int tag) {
        auto* node = new DrawnNode(drawn);
        node->setTag(tag);
        node->autorelease();
        return node;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) const override { drawn_->push_back(getTag()); }

private:
    explicit DrawnNode(std::vector<int>* drawn) : drawn_(drawn) {}
    // Not owned: the vector belongs to the test and must exist whenever the node is drawn.
    std::vector<int>* drawn_;
};

TEST(NodeTest, ChildrenAreOrderedByZOrderThenArrival) {
    testsupport::HeadlessGame game;
    Node* parent = Node::create();
    // Tags 1 to 5 are given in order of arrival. Sorted by z-order, -1 gives 5, the two zeros give
    // 2 then 4 as they arrived, and 1 and 2 give 3 and 1.
    const int zs[] = {2, 0, 1, 0, -1};
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), zs[i], i + 1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 2, 4, 3, 1}));

    // A reordered child comes after its new equals, even with the same z-order.
    parent->reorderChild(parent->getChildByTag(2), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 2, 3, 1}));
    parent->reorderChild(parent->getChildByTag(1), -5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 5, 4, 2, 3}));
    EXPECT_EQ(parent->getChildByTag(1)->getZOrder(), -5);
    // Tag 5 already has z-order -1, so tag 3 lands just behind it: setting the z-order reorders in
    // the same way as reorderChild.
    parent->getChildByTag(3)->setZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 5, 3, 4, 2}));
}

TEST(NodeTest, TagsFindAndRemoveChildren) {
    testsupport::HeadlessGame game;
    Node* parent = Node::create();
    Node* first = Node::create();
    parent->addChild(first, 0, 7);
    // Shares tag 7 on purpose: lookup and removal by tag both act on the first match only, so this
    // one is still there after the removal below.
    parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    parent->removeChildByTag(7, true);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{7, 8}));
    parent->removeChildByTag(99, true);  // nothing there: no effect
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->getChildByTag(8)->removeFromParentAndCleanup(true);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{7}));
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeTest, TheFixtureFollowsATagPathFromTheRunningScene) {
    testsupport::HeadlessGame game;
    engine::Scene* scene = game.runScene();
    Node* table = Node::create();
    Node* arrow = Node::create();
    table->addChild(arrow, 21, 29);
    scene->addChild(table, 0, 30);
    EXPECT_EQ(game.find({30, 29}), arrow);
    EXPECT_EQ(game.find({30}), table);
    // Each tag is looked up among direct children only. The arrow is a grandchild of the scene, so
    // 29 alone finds nothing unless the search starts at the table.
    EXPECT_EQ(game.find({29}), nullptr);
    EXPECT_EQ(game.find({30, 29, 1}), nullptr);
    EXPECT_EQ(game.find({29}, table), arrow);
}

TEST(NodeTest, AChildWithAParentIsNotAddedTwice) {
    testsupport::HeadlessGame game;
    engine::LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The child keeps its first parent: the second add is ignored, not treated as a move. Adding a
    // node to itself is ignored too, so a ends with one child.
    b->addChild(child);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);

    // Nor does an ancestor become a descendant: the loop would retain itself and never end a walk.
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    grandchild->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
}

TEST(NodeTest, EnteringAndLeavingTheRunningSceneReachesEveryDescendant) {
    testsupport::HeadlessGame game;
    // Declared after the game and so destroyed before it. Probes write here even from their
    // destructors, so they must all be gone before the test ends.
    Journal journal;
    engine::Scene* scene = game.runScene();
    ProbeNode* parent = ProbeNode::create(&journal, "parent");
    parent->addChild(ProbeNode::create(&journal, "child"));
    EXPECT_TRUE(journal.empty());  // not in the running scene yet

    scene->addChild(parent);
    // A probe notes the event before calling its base class, which passes it on to the children,
    // so the parent's line comes first.
    EXPECT_EQ(journal, (Journal{"parent enter", "child enter"}));
    EXPECT_TRUE(parent->isRunning());
    // The child was added without a tag, so it is found under the invalid one.
    EXPECT_TRUE(parent->getChildByTag(Node::kInvalidTag)->isRunning());
    game.step();  // the pool lets go: the tree alone holds the probes
    journal.clear();

    parent->removeFromParentAndCleanup(true);
    // Exit reaches the whole subtree before cleanup starts, and destruction comes last. The
    // parent's destructor body writes its line before its base class lets go of the children,
    // hence parent before child again.
    EXPECT_EQ(journal, (Journal{"parent exit", "child exit", "parent cleanup", "child cleanup",
                                "parent destroyed", "child destroyed"}));
}

TEST(NodeTest, CleanupStopsActionsAndSchedulesOfTheSubtree) {
    testsupport::HeadlessGame game;
    engine::Scene* scene = game.runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(engine::MoveBy::create(1.0f, {10, 0}));
    child->scheduleUpdate();
    child->schedule("tick", 1.0f, [](float) {});
    {
        // The child is queried after the removal. Holding the parent keeps the child alive too,
        // since the child is still attached to it.
        engine::RefPtr<Node> keep(parent);
        parent->removeFromParentAndCleanup(true);
        EXPECT_EQ(child->numberOfRunningActions(), 0u);
        EXPECT_FALSE(game.director().scheduler().isUpdateScheduled(child));
        EXPECT_FALSE(game.director().scheduler().isScheduled(child, "tick"));
    }
}

TEST(NodeTest, RemovingWithoutCleanupKeepsActionsForLater) {
    testsupport::HeadlessGame game;
    engine::Scene* scene = game.runScene();
    // The reference carries the node through the frames when no parent holds it; the pool drains
    // in each step.
    engine::RefPtr<Node> node(Node::create());
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    // Thirty frames are half a second, so the move of 60 in one second has reached 30.
    game.step(30);
    node->removeFromParentAndCleanup(false);
    game.step(30);  // out of the scene, no time passes for it
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    scene->addChild(node);
    // The action resumes where it stopped: the remaining half second adds the other 30.
    game.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST(NodeTest, DrawingVisitsNegativeZFirstAndSkipsHiddenSubtrees) {
    testsupport::HeadlessGame game;
    std::vector<int> drawn;
    engine::Scene* scene = game.runScene();
    DrawnNode* parent = DrawnNode::create(&drawn, 1);
    parent->addChild(DrawnNode::create(&drawn, 2), 1);
    parent->addChild(DrawnNode::create(&drawn, 3), -1);
    parent->addChild(DrawnNode::create(&drawn, 4), 0);
    DrawnNode* hidden = DrawnNode::create(&drawn, 5);
    hidden->addChild(DrawnNode::create(&drawn, 6));
    hidden->setVisible(false);
    // The lowest z-order would put this node first in the drawing order, but being hidden it drops
    // out together with its visible child 6.
    parent->addChild(hidden, -2);
    scene->addChild(parent);

    game.step();
    // Children below zero are drawn before their parent and the others after it: 3 at -1, then 1
    // itself, then 4 at 0 and 2 at 1.
    EXPECT_EQ(drawn, (std::vector<int>{3, 1, 4, 2}));
}

// One placement and the box it should give. Rotation is in degrees, clockwise when positive, and
// the anchor is a fraction of the content size.
struct BoxCase {
    const char* name;
    engine::Size content;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheContentRectangleInTheParentsSpace) {
    testsupport::HeadlessGame game;
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.content);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    Rect box = node->boundingBox();
    // The tolerance absorbs float rounding in the rotated cases and the four decimals of the
    // expected eighth turn. The box is printed on failure.
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << box;
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << box;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << box;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << box;
}

// The anchor point lands on the position and is the pivot for scale and rotation. Half scale turns
// 100 x 50 into 50 x 25, and centred on (200, 100) it starts at (175, 87.5). A quarter turn swaps
// width and height. Anchored top right, the 200 x 150 box lies wholly below and left of the
// origin. A square of 10 turned by 45 degrees spans 10 x 1.4142 = 14.142. The names become part of
// the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BoundingBoxTest, ::testing::Values(
    BoxCase{"plain", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
    BoxCase{"centredHalfScale", {100, 50}, {0.5f, 0.5f}, {200, 100}, 0.5f, 0.5f, 0, {175, 87.5f, 50, 25}},
    BoxCase{"centredQuarterTurn", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 90, {-25, -50, 50, 100}},
    // Clockwise: the content's right edge swings below the corner at the origin.
    BoxCase{"cornerQuarterTurnClockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
    BoxCase{"perAxisScaleTopRightAnchor", {100, 50}, {1, 1}, {0, 0}, 2, 3, 0, {-200, -150, 200, 150}},
    BoxCase{"eighthTurn", {10, 10}, {0.5f, 0.5f}, {0, 0}, 1, 1, 45, {-7.0711f, -7.0711f, 14.1421f, 14.1421f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NodeTest, LayersScaleAboutTheirCentreButArePlacedByTheirCorner) {
    testsupport::HeadlessGame game({480, 320});
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 480, 320));
    layer->setScale(0.5f);
    // Half of 480 x 320 is 240 x 160; kept around the centre (240, 160), it starts at (120, 80).
    // An ordinary pivot at the corner would leave the origin at (0, 0).
    EXPECT_EQ(layer->boundingBox(), Rect(120, 80, 240, 160));
}

TEST(NodeTest, WorldAndNodeSpacesConvertBothWays) {
    testsupport::HeadlessGame game;
    engine::Scene* scene = game.runScene();
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(30);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 40});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    child->setRotation(-45);
    child->setScale(0.5f, 1.5f);
    parent->addChild(child);
    scene->addChild(parent);

    // The anchor lands on the position, whatever lies above.
    Vec2 anchorInWorld = child->convertToWorldSpace(child->getAnchorPointInPoints());
    // A node's position is given in its parent's space, so the parent converts it, while the child
    // converts its own anchor point.
    Vec2 positionInWorld = parent->convertToWorldSpace(child->getPosition());
    EXPECT_NEAR(anchorInWorld.x, positionInWorld.x, 1e-3);
    EXPECT_NEAR(anchorInWorld.y, positionInWorld.y, 1e-3);

    for (Vec2 p : {Vec2(0, 0), Vec2(123.5f, -7), Vec2(480, 320)}) {
        // Going into the child's space and back must return the same point, through both rotations
        // and the child's uneven scale.
        Vec2 back = child->convertToWorldSpace(child->convertToNodeSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3) << p;
        EXPECT_NEAR(back.y, p.y, 1e-3) << p;
    }
    // Parent at scale 2 turned 30 degrees clockwise: its local x axis points right and down.
    Vec2 unitX = parent->convertToWorldSpace({1, 0}) - parent->convertToWorldSpace({0, 0});
    // Subtracting the converted origin removes the parent's position and leaves only scale and
    // rotation: about (1.732, -1).
    EXPECT_NEAR(unitX.x, 2 * std::cos(30 * 3.14159265 / 180), 1e-4);
    EXPECT_NEAR(unitX.y, -2 * std::sin(30 * 3.14159265 / 180), 1e-4);
}

}  // namespace
