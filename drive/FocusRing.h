// The keyboard focus made visible: a warm yellow frame of four bars, each on a dark edge so that it
// shows on light and dark screens alike, drawn over the node it follows. It is laid out again at
// every drawing, so it keeps to a node that moves (a card being dealt or sorted into the hand),
// and draws nothing while that node cannot be pressed (a card on its way to the pile, another
// player's turn). Its bars are the sheets' one white square, stretched and tinted.
#pragma once

#include <array>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Sprite;
}

class FocusRing : public engine::Node {
public:
    static constexpr const char* kBarFrame = "focus_bar.png";

    // Null, with a log line, when the sheets hold no bar.
    static FocusRing* create();

    // The node to frame; null frames nothing. The node is held while it is followed.
    void follow(engine::Node* target) { target_ = target; }
    engine::Node* target() const { return target_.get(); }
    // The width of a bar in points, for this window (a share of its height, at least two).
    static float barWidthFor(engine::Size window);

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) override;

protected:
    ~FocusRing() override = default;
    bool init() override;

private:
    // The ring around this rectangle of the parent's space, kept inside the window.
    void layOut(engine::Rect around);

    engine::RefPtr<engine::Node> target_;
    std::array<engine::Sprite*, 4> edges_{};  // children: the dark edges, under the bars
    std::array<engine::Sprite*, 4> bars_{};   // children
};
