// The ring around the focused node.
#include "drive/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "drive/FocusTargets.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

constexpr engine::Color3B kWarmYellow{255, 196, 32};
constexpr engine::Color3B kDarkEdge{64, 36, 0};
// A bar is this share of the window's height: 3 points at 320, 14 at 1536.
constexpr float kBarShareOfHeight = 1.0f / 106.0f;

// Stretches a sprite over a rectangle of its parent's space.
void cover(engine::Sprite* sprite, engine::Rect area) {
    // The scale is the wanted size over the sprite's own: a 4 by 4 square over a 100 by 8 area is
    // scaled by 25 and 2. Setting the position to the area's origin works because init() puts the
    // anchor at the sprite's lower left corner.
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(area.origin);
    sprite->setScale(area.size.width / size.width, area.size.height / size.height);
}

// Grows the rectangle on all four sides, so the size gains twice the amount: 100 by 3 grown by 1
// is 102 by 5.
engine::Rect grown(engine::Rect r, float by) {
    return {r.minX() - by, r.minY() - by, r.size.width + 2.0f * by, r.size.height + 2.0f * by};
}

}  // namespace

FocusRing* FocusRing::create() {
    return engine::createInitialised<FocusRing>([](FocusRing& ring) { return ring.init(); });
}

// Any sprite that cannot be made fails the whole ring, so later code may use all eight pointers
// unchecked.
bool FocusRing::init() {
    if (!engine::Node::init()) return false;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        engine::Sprite* edge = engine::Sprite::createWithSpriteFrameName(kBarFrame);
        engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(kBarFrame);
        if (!edge || !bar) return false;
        for (engine::Sprite* sprite : {edge, bar}) sprite->setAnchorPoint({0.0f, 0.0f});
        edge->setColor(kDarkEdge);
        bar->setColor(kWarmYellow);
        // All edges lie under all bars; with one shared level, the edge of a later side would cut
        // across the end of an earlier bar at the corners.
        addChild(edge, 0);
        addChild(bar, 1);
        edges_[i] = edge;
        bars_[i] = bar;
    }
    return true;
}

// A 768 point window gives 768 / 106 = 7.2, so 7; at a height of 100 the share rounds to 1 and the
// minimum of 2 holds.
float FocusRing::barWidthFor(engine::Size window) {
    return std::max(2.0f, std::round(window.height * kBarShareOfHeight));
}

// The target is checked and measured here, at drawing, so nobody has to tell the ring that its
// node moved. While the node cannot be pressed only the drawing is skipped: the target stays, and
// the ring is back as soon as the node can be pressed again.
void FocusRing::visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) {
    if (!isVisible() || !target_ || !getParent() || !canBePressedNow(target_.get())) return;
    layOut(getParent()->worldToNodeTransform().applyToRect(worldRectOf(target_.get())));
    engine::Node::visit(renderer, parentWorld);
}

void FocusRing::layOut(engine::Rect around) {
    const engine::Size window = engine::Director::shared().winSize();
    const float bar = barWidthFor(window);
    const float edge = std::max(1.0f, std::round(bar / 3.0f));
    // A node as large as the window (a board) is framed just inside it.
    const float inset = bar + edge;
    // In a window 480 by 320 the bar is 3 and the edge 1, so the inset is 4: a node from x 0 to
    // 480 is framed from 4 to 476, and the outermost edge ends exactly on the window's border.
    // Using x0 as the lower bound for x1 keeps the width from going negative for a node outside
    // the window.
    const float x0 = std::clamp(around.minX(), inset, window.width - inset);
    const float x1 = std::clamp(around.maxX(), x0, window.width - inset);
    const float y0 = std::clamp(around.minY(), inset, window.height - inset);
    const float y1 = std::clamp(around.maxY(), y0, window.height - inset);
    // Top and bottom run over the corners, left and right fill only the height between them, so no
    // two bars overlap.
    const engine::Rect sides[4] = {
        {x0 - bar, y1, x1 - x0 + 2.0f * bar, bar},  // top
        {x0 - bar, y0 - bar, x1 - x0 + 2.0f * bar, bar},  // bottom
        {x0 - bar, y0, bar, y1 - y0},  // left
        {x1, y0, bar, y1 - y0},  // right
    };
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        cover(edges_[i], grown(sides[i], edge));
        cover(bars_[i], sides[i]);
    }
}
