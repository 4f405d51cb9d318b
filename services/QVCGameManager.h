// The scene switcher: every change of screen goes through it by scene number. The first scene
// runs at once; every later one, the screen already showing included, replaces the running
// scene through the 0.5 s shrink-and-grow transition.
//
// The screens sit above this folder, so each registers the factory of its scene here when the
// game starts (see screens/GameScenes); a number with no factory yet changes nothing.
#pragma once

#include <array>
#include <cstdint>

#include "rules/QVCObject.h"

namespace engine {
class Scene;
}

// Fixed numbers: callers pass them as constants.
enum SceneTypes : std::int32_t {
    kSceneGameOptions = 2,
    kSceneCredits = 3,
    kSceneHelp = 4,
    kSceneSinglePlayer = 6,
    kSceneSinglePlayerMenu = 8,
};

class QVCGameManager : public QVCObject {
public:
    // A new autoreleased scene holding the screen, or null when the screen could not be made.
    using SceneFactory = engine::Scene* (*)();

    static QVCGameManager* getInstance();

    // Builds a new scene of the screen and shows it. A number that names no screen is refused
    // with an error line, one whose screen is not registered with a log line; neither changes
    // what is showing.
    void runSceneWithID(SceneTypes type);
    // Directly when nothing runs yet (the first scene), else through the transition.
    void runSceneWithScene(engine::Scene* scene);

    // One factory per screen; registering again replaces it. A number that names no screen is
    // refused with an error line.
    void registerSceneFactory(SceneTypes type, SceneFactory factory);
    // True when a screen of that number can be built now.
    bool hasSceneForID(SceneTypes type) const;

private:
    QVCGameManager() = default;
    static int slotOf(std::int32_t type);

    std::array<SceneFactory, 5> factories_{};  // by slotOf(); null: not built (yet)
};
