// The scene root.
#include "engine/Scene.h"

namespace engine {

Scene* Scene::create() { return createInitialised<Scene>(); }

Scene::~Scene() = default;

bool Scene::init() {
    if (!Node::init()) return false;
    coverWindow();
    return true;
}

}  // namespace engine
