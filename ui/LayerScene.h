// The scene factory every screen shares: a new scene with the layer of Layer::create() as its only
// child. A layer whose initialisation fails is null, and the scene is shown without it.
#pragma once

#include "engine/Scene.h"

template <typename Layer>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (Layer* layer = Layer::create()) scene->addChild(layer);
    return scene;
}
