// Opening a named screen by the player's way there.
#include "drive/ScreenOpener.h"

#include <array>
#include <utility>

#include "drive/SelfPlayingSeat.h"
#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/core/Log.h"
#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/ScreenLayers.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using AtTable = NamedScreen::AtTable;

// Game seconds between taps: a screen switch (0.5 s) is over before the next one.
constexpr float kTapGap = 0.6f;

// The states of the game table that have names of their own; the screens' names are the table of
// screens'.
constexpr std::array<std::pair<NamedScreen, const char*>, 3> kTableStates{{
    {NamedScreen::PauseMenu, "pause-menu"},
    {NamedScreen::ColourChoice, "colour-choice"},
    {NamedScreen::ScoreBoard, "score-board"},
}};

// The button of that tag on one of the scene's layers, or null.
const engine::Node* buttonOn(engine::Scene* scene, int tag) {
    for (const engine::RefPtr<engine::Node>& layer : scene->getChildren())
        if (const engine::Node* button = layer->getChildByTag(tag)) return button;
    return nullptr;
}

// A null node is passed over without a tap, so a button that is not on the scene yet is simply
// tried again on a later move.
void tap(const engine::Node* node) {
    if (node) Gesture::tap(Gesture::Move::None, node, 0.0f).playNow();
}

QVUILSinglePlayerInGameMenu* inGameMenuOf(const Table* table) {
    for (const engine::RefPtr<engine::Node>& child : table->getChildren()) {
        if (auto* menu = dynamic_cast<QVUILSinglePlayerInGameMenu*>(child.get())) return menu;
    }
    return nullptr;
}

}  // namespace

std::optional<NamedScreen> namedScreen(std::string_view name) {
    // The table of screens is asked first, so a name found there never reaches the states of the
    // game table.
    if (const GameScene* row = gameSceneNamed(name)) return NamedScreen{row->number};
    for (const auto& [screen, text] : kTableStates)
        if (name == text) return screen;
    return std::nullopt;
}

const char* nameOf(NamedScreen screen) {
    if (screen.atTable == AtTable::None) return gameScene(screen.scene).name;
    for (const auto& [each, text] : kTableStates)
        if (each == screen) return text;
    return "";
}

std::string namedScreenList() {
    std::string list;
    for (const GameScene& row : gameScenes()) list += (list.empty() ? "" : ", ") + std::string(row.name);
    // Each of these gets a separator in front without a test, which relies on the loop above
    // having put at least one name in the list.
    for (const auto& [screen, text] : kTableStates) list += ", " + std::string(text);
    return list;
}

bool ScreenOpener::step(float dt) {
    if (stage_ == Stage::Open) return true;
    if (failed_) return false;
    elapsed_ += dt;
    // The limit is tested before the settling branch, so time spent settling counts towards it
    // too. Giving up is final: later calls stop at the failed_ test, with no more taps.
    if (elapsed_ > kMostSeconds) {
        ENGINE_LOG_ERROR("screen: %s did not open within %.0f s of game time", nameOf(target_),
                         static_cast<double>(kMostSeconds));
        failed_ = true;
        return false;
    }
    // Settling time starts with the step after the one that found the target open: with dt at 0.5
    // s, the third such step reaches 1.5 s and returns true.
    if (stage_ == Stage::Settling) {
        settled_ += dt;
        if (settled_ >= kSettleSeconds) stage_ = Stage::Open;
        return stage_ == Stage::Open;
    }
    idle_ += dt;
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // A move needs a running scene, no transition under way and kTapGap since the last move. idle_
    // starts at 0, so the first tap waits as well: at 0.25 s a step, it can go out on the third.
    if (!scene || dynamic_cast<engine::SceneTransition*>(scene) || idle_ < kTapGap) return false;
    if (moveTowards(scene)) stage_ = Stage::Settling;
    return false;
}

bool ScreenOpener::moveTowards(engine::Scene* scene) {
    const GameScene& target = gameScene(target_.scene);
    const GameScene* showing = sceneShowing(scene);
    // Rows are compared by address, so both look-ups must hand out the same row object for a
    // screen.
    if (showing == &target) {
        // Any other screen is open once it shows; at the table the human must be able to move.
        Table* table = layerOf<Table>(scene);
        return table ? moveAtTheTable(table) : true;
    }
    // Each call presses one button, and the next looks afresh at the screen then showing. A scene
    // that matches no row gets no tap, only another look on the next step.
    if (const GameScene* step = showing ? stepTowards(target.number, showing->number) : nullptr) {
        tap(buttonOn(scene, step->button));
        idle_ = 0.0f;
    }
    return false;
}

bool ScreenOpener::moveAtTheTable(Table* table) {
    const bool still = table->isHumanToMove();
    // Reset even when nothing is tapped below, so the table is looked at again only after kTapGap.
    idle_ = 0.0f;
    switch (target_.atTable) {
    case AtTable::None: return still;
    case AtTable::ColourChoice:
        // Returning true moves step() on to settling, so the chooser is asked for just once.
        if (!still) return false;
        table->showColorOption();
        return true;
    case AtTable::PauseMenu:
        if (inGameMenuOf(table)) return true;
        if (still) tap(table->getChildByTag(Table::kPauseButtonTag));
        return false;
    case AtTable::ScoreBoard:
        // Tested from the goal backwards: the board ends it, an open menu gets the score tap, and
        // otherwise the pause button is tapped on the human's turn. Each tap's effect is seen by a
        // later call.
        if (table->getChildByTag(Table::kScoreBoardTag)) return true;
        if (QVUILSinglePlayerInGameMenu* menu = inGameMenuOf(table)) {
            tap(menu->getChildByTag(QVUILSinglePlayerInGameMenu::kScoreTag));
        } else if (still) {
            tap(table->getChildByTag(Table::kPauseButtonTag));
        }
        return false;
    }
    return false;
}
