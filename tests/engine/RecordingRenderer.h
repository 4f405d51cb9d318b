// A renderer that writes down what it was asked to draw.
#pragma once

#include <vector>

#include "engine/Renderer.h"

// Instead of drawing, appends each sprite or label call with its world transform to a public list,
// in call order, so tests can inspect them after a visit.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        // Only an address to compare; it doesn't keep the node alive.
        const void* node;
        engine::AffineTransform world;
    };
    void beginFrame(engine::Size) override {}
    void drawSprite(const engine::Sprite& sprite, const engine::AffineTransform& world) override {
        sprites.push_back({&sprite, world});
    }
    void drawLabel(const engine::Label& label, const engine::AffineTransform& world) override {
        labels.push_back({&label, world});
    }
    void endFrame() override {}

    std::vector<Call> sprites;
    std::vector<Call> labels;
};
