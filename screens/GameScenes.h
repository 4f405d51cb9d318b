// The table of screens: one row for each screen the scene switcher shows, with what the game and
// whatever drives it know of that screen. The switcher learns the screens from it; the demo, the
// named-screen opener, the web page's probe and the tests read it. A new screen is its number in
// services/QVCGameManager.h and a row here.
#pragma once

#include <span>
#include <string_view>

#include "services/QVCGameManager.h"

namespace engine {
class Scene;
}

struct GameScene {
    SceneTypes number;
    const char* name;  // one word, as `spectra --screen` takes it and the demo names the state
    QVCGameManager::SceneFactory factory;
    bool (*isShowing)(engine::Scene* scene);  // the scene holds this screen's layer
    // The way in: the screen whose button leads here, and that button's tag; kNoButton for the
    // menu, where the game starts.
    SceneTypes from;
    int button;
};

inline constexpr int kNoButton = -1;

// Every row, the menu first.
std::span<const GameScene> gameScenes();
// The row of the screen that scene shows; null for a transition or a scene of no screen.
const GameScene* sceneShowing(engine::Scene* scene);
// Null when no screen has that name.
const GameScene* gameSceneNamed(std::string_view name);
// The row of a scene number (every number has one).
const GameScene& gameScene(SceneTypes number);
// On the way in to target, the row whose button on the showing screen leads on (target's own row
// or one before it); null when that way does not pass the showing screen.
const GameScene* stepTowards(SceneTypes target, SceneTypes showing);

// Tells the scene switcher how to build each screen. The game calls it once before launch; the
// tests call it before they start the application.
void registerGameScenes();
