// Draws the engine's node tree on the page's canvas (2D context): a sprite is one drawImage of its
// frame's area under the transform that takes the area's texture pixels to the canvas (position,
// anchor, scale, rotation, flips and a turned frame all come out of it), with the opacity as the
// canvas's alpha and a tint multiplied into the area. A label's lines are drawn with fillText in
// the page's font (Liberation Sans), clipped to the label's box where it has one. Nothing is drawn
// on the bars round the picture. Pictures are
// decoded by the browser on first draw and kept until their texture dies.
#pragma once

#include <cstddef>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "platform/shared/Letterbox.h"

namespace engine {
class Texture2D;
}

namespace platform {

class WebRenderer final : public engine::Renderer {
public:
    void beginFrame(engine::Size window) override;
    void drawSprite(const engine::Sprite& sprite, const engine::AffineTransform& world) override;
    void drawLabel(const engine::Label& label, const engine::AffineTransform& world) override;
    void endFrame() override;

    void setClearColor(engine::Color3B color) { clear_ = color; }
    // Where the game's picture lies on the canvas (its backing pixels), from the next frame.
    void setView(const Letterbox& view) { view_ = view; }
    const Letterbox& view() const { return view_; }

    // Sprites and label lines drawn since the last beginFrame.
    std::size_t drawn() const { return drawn_; }

private:
    int imageFor(const engine::Texture2D& texture);

    engine::Color3B clear_{0, 0, 0};
    Letterbox view_;
    engine::AffineTransform screen_;  // engine points to canvas pixels, for the frame being drawn
    std::size_t drawn_ = 0;
};

}  // namespace platform
