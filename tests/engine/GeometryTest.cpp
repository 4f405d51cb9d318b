// Transforms and rectangles: composition order, inversion and bounding boxes.
#include <gtest/gtest.h>

#include "engine/Geometry.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Geometry, AfterAppliesTheFirstTransformFirst) {
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 0};
    EXPECT_EQ(move.after(scale).apply({1, 1}), Vec2(12, 2));
    EXPECT_EQ(scale.after(move).apply({1, 1}), Vec2(22, 2));
}

TEST(Geometry, InverseUndoesTheTransform) {
    AffineTransform t{0, -2, 2, 0, 5, 7};  // scale 2 with a quarter turn, then a move
    Vec2 p = t.inverted().apply(t.apply({3, -4}));
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, -4, 1e-5);
}

TEST(Geometry, BoxAroundARotatedRectangle) {
    AffineTransform quarter{0, -1, 1, 0, 0, 0};  // 90 degrees clockwise
    Rect box = quarter.applyToRect({0, 0, 4, 2});
    EXPECT_EQ(box, Rect(0, -4, 2, 4));
    EXPECT_TRUE(box.containsPoint({2, 0}));  // edges are inside
    EXPECT_FALSE(box.intersectsRect({2.5f, 0, 1, 1}));
}

}  // namespace
