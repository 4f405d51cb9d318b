// The scene factory every screen shares: a new scene with one new, initialised layer as its only
// child. A layer whose initialisation fails is destroyed and the scene is shown without it.
#pragma once

#include "engine/Scene.h"
#include "engine/core/Ref.h"

template <typename Layer>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (Layer* layer = engine::createInitialised<Layer>()) scene->addChild(layer);
    return scene;
}
