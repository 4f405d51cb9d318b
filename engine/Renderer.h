// What draws the node tree: the desktop backend implements it; the null renderer, the director's
// default, draws nothing so that everything runs headless. Nodes call it from draw().
#pragma once

#include "engine/Geometry.h"

namespace engine {

class Label;
class Sprite;

class Renderer {
public:
    virtual ~Renderer();

    // One frame: begin, the drawn nodes in drawing order, end.
    virtual void beginFrame(Size window) = 0;
    virtual void drawSprite(const Sprite& sprite, const AffineTransform& world) = 0;
    virtual void drawLabel(const Label& label, const AffineTransform& world) = 0;
    virtual void endFrame() = 0;
};

class NullRenderer final : public Renderer {
public:
    void beginFrame(Size) override {}
    void drawSprite(const Sprite&, const AffineTransform&) override {}
    void drawLabel(const Label&, const AffineTransform&) override {}
    void endFrame() override {}
};

}  // namespace engine
