// The layer of a screen's scene: every screen's scene holds its layer among its children.
#pragma once

#include "engine/Scene.h"

template <typename Layer>
Layer* layerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const engine::RefPtr<engine::Node>& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<Layer*>(child.get())) return layer;
    }
    return nullptr;
}
