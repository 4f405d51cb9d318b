// The rows of the table of screens.
#include "screens/GameScenes.h"

#include "engine/Scene.h"
#include "engine/core/Assert.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUILStatsLayer.h"
#include "screens/QVUILStoredOptionsLayer.h"
#include "screens/QVUITipSprite.h"
#include "screens/ScreenLayers.h"

namespace {

// Keeps the screens as constant rows and answers lookups by walking them: by scene, by name or by
// number. A scene is recognised by the layer it holds, through one of the two templates, whose
// instances fit the row's plain function pointer. The links from each row to the screen before it
// form paths back to the menu, which stepTowards follows. Registration hands the same rows'
// factories to the scene switcher, so both sides agree on the numbers.
template <typename Layer>
bool holds(engine::Scene* scene) {
    return layerOf<Layer>(scene) != nullptr;
}

// Several screens share this layer class, so its type alone cannot tell comfort from house rules;
// the scene number in the layer's screen description decides.
template <const StoredOptionsScreen& Screen>
bool holdsStoredOptions(engine::Scene* scene) {
    const auto* layer = layerOf<QVUILStoredOptionsLayer>(scene);
    return layer && layer->screen().scene == Screen.scene;
}

using Menu = QVUILSinglePlayerMenuLayer;
using Options = QVUILGameOptionsLayer;
using StoredOptions = QVUILStoredOptionsLayer;
constexpr SceneTypes kMenu = kSceneSinglePlayerMenu;

// In the order `spectra --help` lists the names.
constexpr GameScene kScenes[] = {
    {kMenu, "menu", &Menu::scene, &holds<Menu>, kMenu, kNoButton},
    {kSceneCredits, "credits", &QVUILCreditLayer::scene, &holds<QVUILCreditLayer>, kMenu, Menu::kCreditsTag},
    {kSceneGameOptions, "options", &Options::scene, &holds<Options>, kMenu, Menu::kCustomiseTag},
    {kSceneComfort, "comfort", &StoredOptions::scene<kComfortScreen>, &holdsStoredOptions<kComfortScreen>,
     kSceneGameOptions, Options::kComfortTag},
    {kSceneHouseRules, "house-rules", &StoredOptions::scene<kHouseRulesScreen>, &holdsStoredOptions<kHouseRulesScreen>,
     kSceneGameOptions, Options::kHouseRulesTag},
    {kSceneHelp, "tips", &QVUITipSprite::scene, &holds<QVUITipSprite>, kMenu, Menu::kHelpTag},
    {kSceneSinglePlayer, "table", &QVUILSinglePlayerGameLayer::scene, &holds<QVUILSinglePlayerGameLayer>, kMenu,
     Menu::kQuickPlayTag},
    {kSceneStats, "stats", &QVUILStatsLayer::scene, &holds<QVUILStatsLayer>, kMenu, Menu::kStatsTag},
};

}  // namespace

std::span<const GameScene> gameScenes() { return kScenes; }

// The pointer leads into the constant table, so it stays valid and callers may keep it.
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

// A reference cannot say "none", so a number without a row ends in engine::fail. stepTowards
// relies on this for its target and for each from it follows.
const GameScene& gameScene(SceneTypes number) {
    for (const GameScene& row : kScenes)
        if (row.number == number) return row;
    engine::fail("a scene number without its row in the table of screens", __FILE__, __LINE__);
}

// Walks backwards from the target until a row starts at the showing screen. From the menu towards
// comfort, comfort's row starts at the options, so the walk moves to the options' row, which
// starts at the menu and is returned; asked again on the options screen, it returns comfort's row.
// A target already showing gives null. The from links must lead to the menu, or the loop would not
// end.
const GameScene* stepTowards(SceneTypes target, SceneTypes showing) {
    // Every way in starts at the menu, the one row without a button.
    for (const GameScene* row = &gameScene(target); row->button != kNoButton; row = &gameScene(row->from))
        if (row->from == showing) return row;
    return nullptr;
}

void registerGameScenes() {
    QVCGameManager* manager = QVCGameManager::getInstance();
    for (const GameScene& row : kScenes) manager->registerSceneFactory(row.number, row.factory);
}
