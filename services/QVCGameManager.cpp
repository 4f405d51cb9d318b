// Scene numbers to scenes, and the one place that decides how a screen replaces another.
#include "services/QVCGameManager.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"

namespace {

// Keeps one factory per screen number and turns a number into the scene on show. The numbers have
// gaps, so this list gives each a slot, and that index addresses the factory array when
// registering, asking and running alike. Running a number checks the slot, then the factory, and
// only then builds a scene and hands it to the director. The list and the array in the class must
// keep the same length.
constexpr SceneTypes kScenes[] = {kSceneGameOptions, kSceneCredits, kSceneHelp, kSceneSinglePlayer,
                                  kSceneSinglePlayerMenu};

}  // namespace

QVCGameManager* QVCGameManager::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCGameManager* instance = [] {
        auto* manager = new QVCGameManager();
        manager->init();
        return manager;
    }();
    return instance;
}

// Scene 6 is found at index 3, while 5 is not listed and gives -1. Callers test the sign before
// casting to size_t, which would turn -1 into a huge index.
int QVCGameManager::slotOf(std::int32_t type) {
    for (std::size_t i = 0; i < std::size(kScenes); ++i)
        if (kScenes[i] == type) return static_cast<int>(i);
    return -1;
}

void QVCGameManager::registerSceneFactory(SceneTypes type, SceneFactory factory) {
    const int slot = slotOf(type);
    if (slot < 0) {
        ENGINE_LOG_ERROR("ERROR: registerSceneFactory: %d is not a scene number", static_cast<int>(type));
        return;
    }
    // Registering null empties the slot, after which the number counts as not built.
    factories_[static_cast<std::size_t>(slot)] = factory;
}

bool QVCGameManager::hasSceneForID(SceneTypes type) const {
    const int slot = slotOf(type);
    return slot >= 0 && factories_[static_cast<std::size_t>(slot)] != nullptr;
}

void QVCGameManager::runSceneWithID(SceneTypes type) {
    const int slot = slotOf(type);
    if (slot < 0) {
        ENGINE_LOG_ERROR("ERROR: runSceneWithID: %d is not a scene number", static_cast<int>(type));
        return;
    }
    const SceneFactory factory = factories_[static_cast<std::size_t>(slot)];
    if (!factory) {
        ENGINE_LOG_WARNING("runSceneWithID: scene %d is not built yet; staying on this screen", static_cast<int>(type));
        return;
    }
    if (type == kSceneSinglePlayer) ENGINE_LOG("runSceneWithID:kSceneSinglePlayer");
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
