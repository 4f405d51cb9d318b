// Scene numbers to scenes, and the one place that decides how a screen replaces another.
#include "services/QVCGameManager.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"

// Keeps a list from scene number to factory function and turns a requested number into a scene on
// the director. A request by number looks up the factory, calls it and passes the result to
// runSceneWithScene, which also takes scenes built elsewhere. Factories must be registered before
// their number is asked for; a refused request returns before the director is touched.
QVCGameManager* QVCGameManager::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCGameManager* instance = [] {
        auto* manager = new QVCGameManager();
        manager->init();
        return manager;
    }();
    return instance;
}

// The result points into scenes_, so it holds only until a registration adds an entry and the
// vector moves its storage.
const QVCGameManager::Registered* QVCGameManager::find(SceneTypes type) const {
    for (const Registered& scene : scenes_)
        if (scene.type == type) return &scene;
    return nullptr;
}

void QVCGameManager::registerSceneFactory(SceneTypes type, SceneFactory factory) {
    for (Registered& scene : scenes_) {
        if (scene.type == type) {
            scene.factory = factory;
            return;
        }
    }
    scenes_.push_back({type, factory});
}

bool QVCGameManager::hasSceneForID(SceneTypes type) const {
    const Registered* scene = find(type);
    return scene && scene->factory;
}

void QVCGameManager::runSceneWithID(SceneTypes type) {
    const Registered* scene = find(type);
    if (!scene) {
        ENGINE_LOG_ERROR("ERROR: runSceneWithID: %d is not a scene number", static_cast<int>(type));
        return;
    }
    // Copied out first, so nothing depends on the pointer into scenes_ while the factory runs.
    const SceneFactory factory = scene->factory;
    if (!factory) {
        ENGINE_LOG_WARNING("runSceneWithID: scene %d is not built yet; staying on this screen", static_cast<int>(type));
        return;
    }
    if (type == kSceneSinglePlayer) ENGINE_LOG("runSceneWithID:kSceneSinglePlayer");
    // A factory that returns null is caught by the callee's own check.
    runSceneWithScene(factory());
}

void QVCGameManager::runSceneWithScene(engine::Scene* scene) {
    if (!scene) {
        ENGINE_LOG_ERROR("ERROR: runSceneWithScene: no scene to show");
        return;
    }
    engine::Director& director = engine::Director::shared();
    if (!director.getRunningScene()) {
        director.runWithScene(scene);
    } else {
        director.replaceSceneWithTransition(scene, engine::Director::kDefaultTransitionDuration);
    }
}
