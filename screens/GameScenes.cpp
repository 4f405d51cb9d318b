// The rows of the table of screens.
#include "screens/GameScenes.h"

#include "engine/Scene.h"
#include "engine/core/Assert.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUITipSprite.h"
#include "screens/ScreenLayers.h"

namespace {

template <typename Layer>
bool holds(engine::Scene* scene) {
    return layerOf<Layer>(scene) != nullptr;
}

using Menu = QVUILSinglePlayerMenuLayer;

// In the order `spectra --help` lists the names.
constexpr GameScene kScenes[] = {
    {kSceneSinglePlayerMenu, "menu", &Menu::scene, &holds<Menu>, kNoMenuButton},
    {kSceneCredits, "credits", &QVUILCreditLayer::scene, &holds<QVUILCreditLayer>, Menu::kCreditsTag},
    {kSceneGameOptions, "options", &QVUILGameOptionsLayer::scene, &holds<QVUILGameOptionsLayer>, Menu::kCustomiseTag},
    {kSceneHelp, "tips", &QVUITipSprite::scene, &holds<QVUITipSprite>, Menu::kHelpTag},
    {kSceneSinglePlayer, "table", &QVUILSinglePlayerGameLayer::scene, &holds<QVUILSinglePlayerGameLayer>,
     Menu::kQuickPlayTag},
};

}  // namespace

std::span<const GameScene> gameScenes() { return kScenes; }

const GameScene* sceneShowing(engine::Scene* scene) {
    for (const GameScene& row : kScenes)
        if (row.isShowing(scene)) return &row;
    return nullptr;
}

const GameScene* gameSceneNamed(std::string_view name) {
    for (const GameScene& row : kScenes)
        if (name == row.name) return &row;
    return nullptr;
}

const GameScene& gameScene(SceneTypes number) {
    for (const GameScene& row : kScenes)
        if (row.number == number) return row;
    engine::fail("a scene number without its row in the table of screens", __FILE__, __LINE__);
}

void registerGameScenes() {
    QVCGameManager* manager = QVCGameManager::getInstance();
    for (const GameScene& row : kScenes) manager->registerSceneFactory(row.number, row.factory);
}
