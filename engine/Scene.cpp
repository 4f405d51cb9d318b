// The scene root.
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

// Builds the root node and sizes it to the window as read during init(); the caller gets an
// autoreleased pointer and must retain it to keep it.
Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::~Scene() = default;

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
    return true;
}

}  // namespace engine
