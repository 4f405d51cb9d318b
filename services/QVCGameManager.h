// The scene switcher: every change of screen goes through it by scene number. The first scene
// runs at once; every later one, the screen already showing included, replaces the running
// scene through the 0.5 s shrink-and-grow transition.
//
// The screens sit above this folder: the table of screens (screens/GameScenes) registers each
// one's factory here when the game starts, and so says which numbers name a screen.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/QVCObject.h"

namespace engine {
class Scene;
}

// Fixed numbers: callers pass them as constants. Each has its row in the table of screens.
enum SceneTypes : std::int32_t {
    kSceneGameOptions = 2,
    kSceneCredits = 3,
    kSceneHelp = 4,
    kSceneSinglePlayer = 6,
    kSceneSinglePlayerMenu = 8,
    kSceneComfort = 10,
    kSceneStats = 11,
    kSceneHouseRules = 12,
};

class QVCGameManager : public QVCObject {
public:
    // A new autoreleased scene holding the screen, or null when the screen could not be made.
    using SceneFactory = engine::Scene* (*)();

    static QVCGameManager* getInstance();

    // Builds a new scene of the screen and shows it. A number that was never registered is refused
    // with an error line, one whose factory was taken away with a log line; neither changes what
    // is showing.
    void runSceneWithID(SceneTypes type);
    // Directly when nothing runs yet (the first scene), else through the transition.
    void runSceneWithScene(engine::Scene* scene);

    // One factory per screen; registering again replaces it, and a null factory takes it away (the
    // number still names a screen, one that cannot be built now).
    void registerSceneFactory(SceneTypes type, SceneFactory factory);
    // True when a screen of that number can be built now.
    bool hasSceneForID(SceneTypes type) const;

private:
    struct Registered {
        SceneTypes type;
        SceneFactory factory;  // null: taken away
    };

    QVCGameManager() = default;
    const Registered* find(SceneTypes type) const;

    std::vector<Registered> scenes_;  // one per number, in the order of registration
};
