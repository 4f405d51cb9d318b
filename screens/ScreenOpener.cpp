// Opening a named screen by the player's way there.
#include "screens/ScreenOpener.h"

#include <array>
#include <utility>

#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/core/Log.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUITipSprite.h"
#include "screens/ScreenLayers.h"
#include "screens/SelfPlayingSeat.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using Menu = QVUILSinglePlayerMenuLayer;

// Game seconds between taps: a screen switch (0.5 s) is over before the next one.
constexpr float kTapGap = 0.6f;

// Both lookups below scan this table, so a new NamedScreen needs a row here and a larger array
// size. Without the row its name is refused by namedScreen and nameOf answers with an empty text.
constexpr std::array<std::pair<NamedScreen, const char*>, 8> kNames{{
    {NamedScreen::Menu, "menu"},
    {NamedScreen::Credits, "credits"},
    {NamedScreen::Options, "options"},
    {NamedScreen::Tips, "tips"},
    {NamedScreen::Table, "table"},
    {NamedScreen::PauseMenu, "pause-menu"},
    {NamedScreen::ColourChoice, "colour-choice"},
    {NamedScreen::ScoreBoard, "score-board"},
}};

// Finger down and up go out within this one call, at the centre of the node. A null node is let
// through as no tap, so callers can hand over what getChildByTag found without a check of their
// own.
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

// The match is exact and case counts: "tips" gives a screen, "Tips" gives nullopt.
std::optional<NamedScreen> namedScreen(std::string_view name) {
    for (const auto& [screen, text] : kNames)
        if (name == text) return screen;
    return std::nullopt;
}

const char* nameOf(NamedScreen screen) {
    for (const auto& [each, text] : kNames)
        if (each == screen) return text;
    return "";
}

std::string namedScreenList() {
    std::string list;
    for (const auto& [screen, text] : kNames) list += (list.empty() ? "" : ", ") + std::string(text);
    return list;
}

// The order matters: an opened target keeps answering true even after the time limit, and a
// failure is final, so the error is logged once.
bool ScreenOpener::step(float dt) {
    if (stage_ == Stage::Open) return true;
    if (failed_) return false;
    elapsed_ += dt;
    // The limit runs from the first step and includes settling, so a target reached at 299 s of
    // game time fails before its 1.5 s of settling are over.
    if (elapsed_ > kMostSeconds) {
        ENGINE_LOG_ERROR("screen: %s did not open within %.0f s of game time", nameOf(target_),
                         static_cast<double>(kMostSeconds));
        failed_ = true;
        return false;
    }
    if (stage_ == Stage::Settling) {
        settled_ += dt;
        if (settled_ >= kSettleSeconds) stage_ = Stage::Open;
        return stage_ == Stage::Open;
    }
    idle_ += dt;
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // A running transition is itself the running scene, so nothing is tapped until it ends. The
    // idle time starts at zero, so the first move also waits 0.6 s.
    if (!scene || dynamic_cast<engine::SceneTransition*>(scene) || idle_ < kTapGap) return false;
    // Reaching the target only starts the settling; step still answers false until that time has
    // passed.
    if (moveTowards(scene)) stage_ = Stage::Settling;
    return false;
}

// Called again after each wait, it keeps no record of the route: the scene found decides the next
// move, so a tap without effect is simply repeated.
bool ScreenOpener::moveTowards(engine::Scene* scene) {
    if (Menu* menu = layerOf<Menu>(scene)) {
        // The four targets at the table all begin with a quick game, so this button stands unless
        // a case below replaces it.
        int button = Menu::kQuickPlayTag;
        switch (target_) {
        case NamedScreen::Menu: return true;
        case NamedScreen::Credits: button = Menu::kCreditsTag; break;
        case NamedScreen::Options: button = Menu::kCustomiseTag; break;
        case NamedScreen::Tips: button = Menu::kHelpTag; break;
        default: break;
        }
        tap(menu->getChildByTag(button));
        idle_ = 0.0f;
        return false;
    }
    switch (target_) {
    case NamedScreen::Credits: return layerOf<QVUILCreditLayer>(scene) != nullptr;
    case NamedScreen::Options: return layerOf<QVUILGameOptionsLayer>(scene) != nullptr;
    case NamedScreen::Tips: return layerOf<QVUITipSprite>(scene) != nullptr;
    default: break;
    }
    Table* table = layerOf<Table>(scene);
    // Without a table the idle time is not reset, so the next frame looks again at once.
    return table && moveAtTheTable(table);
}

bool ScreenOpener::moveAtTheTable(Table* table) {
    // At rest means a match exists, it is the human's turn, and no card animation, drawing, deal
    // or score board is in the way.
    const bool still = table->gameInfo && table->isHumansTurn() && !table->isCardAnimating && !table->isDrawingCards &&
                       !table->dealQueue && !table->getChildByTag(Table::kScoreBoardTag);
    // Reset even when nothing is tapped, so a busy table is looked at about every 0.6 s and not on
    // each frame.
    idle_ = 0.0f;
    switch (target_) {
    case NamedScreen::Table: return still && !table->isPaused;
    case NamedScreen::ColourChoice:
        if (!still || table->isPaused) return false;
        table->showColorOption();
        return true;
    case NamedScreen::PauseMenu:
        // Looked for before the pause test, so an open menu counts as reached whatever the table's
        // flags say.
        if (inGameMenuOf(table)) return true;
        if (still && !table->isPaused) tap(table->getChildByTag(Table::kPauseButtonTag));
        return false;
    // This takes up to three calls: the pause button is tapped, then the score button in the menu,
    // then the board is found. Testing in the reverse order lets each call pick up where the last
    // one left off.
    case NamedScreen::ScoreBoard:
        if (table->getChildByTag(Table::kScoreBoardTag)) return true;
        if (QVUILSinglePlayerInGameMenu* menu = inGameMenuOf(table)) {
            tap(menu->getChildByTag(QVUILSinglePlayerInGameMenu::kScoreTag));
        } else if (still && !table->isPaused) {
            tap(table->getChildByTag(Table::kPauseButtonTag));
        }
        return false;
    default: return false;
    }
}
