// The attract mode's loop over the screens.
#include "drive/DemoPlayer.h"

#include "engine/Director.h"
#include "engine/SceneTransition.h"
#include "engine/core/Log.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/ScreenLayers.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;

// The text works as a key that step() compares between frames, so whatever should count as
// progress has to show in it. The score board and the deal return before the turn is added, and an
// open colour chooser hides a pause. In round 2 with currentPlayerSeq 0 and the chooser open it
// gives "table-round-2-turn-1-colour".
std::string tableState(const Table* table) {
    if (!table->gameInfo) return "table";
    std::string state = "table-round-" + std::to_string(table->gameInfo->roundNumber);
    if (table->getChildByTag(Table::kScoreBoardTag)) return state + "-board";
    if (table->dealQueue) return state + "-deal";
    state += "-turn-" + std::to_string(table->gameInfo->currentPlayerSeq + 1);
    if (table->getChildByTag(Table::kColourChooserTag)) return state + "-colour";
    if (table->isPaused) return state + "-paused";
    return state;
}

// The winner's name stays empty when no player's id matches lastRoundWinnerId.
std::string resultOf(const QVCGameInfo& match) {
    std::string text;
    std::string winner;
    for (const engine::Ref* item : *match.players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        if (!text.empty()) text += ", ";
        text += player->playerId->getString() + " " + std::to_string(player->score);
        if (sameText(player->playerId.get(), match.lastRoundWinnerId)) winner = player->playerId->getString();
    }
    return text + "; winner " + winner;
}

}  // namespace

// An empty result means there is no scene or a transition is running; step() then keeps the last
// state and touches nothing.
std::string DemoPlayer::stateOf(engine::Scene* scene) {
    if (!scene || dynamic_cast<engine::SceneTransition*>(scene)) return "";
    const GameScene* showing = sceneShowing(scene);
    if (!showing) return "other";
    if (const Table* table = layerOf<Table>(scene)) return tableState(table);
    return showing->name;
}

bool DemoPlayer::step(float dt) {
    if (failed_ || finished_) return false;
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    const std::string now = stateOf(scene);
    // Time adds up during transitions too, so one that never ends also runs into the kStuckSeconds
    // limit.
    sinceChange_ += dt;
    if (!now.empty() && now != state_) {
        state_ = now;
        ++changes_;
        sinceChange_ = 0.0f;
        // A match counts on the return to the menu, and only if nextGesture() met a table since
        // the last count; clearing the flag keeps one visit from counting twice.
        if (state_ == "menu" && atTable_) {
            atTable_ = false;
            ++played_;
        }
        const Table* table = layerOf<Table>(scene);
        if (table && table->gameInfo && table->gameInfo->gameState == kGameStateEnded) lastResult_ = resultOf(*table->gameInfo);
    }
    if (sinceChange_ > kStuckSeconds) {
        ENGINE_LOG_ERROR("demo: nothing has changed for %.0f s of game time on the screen \"%s\"",
                         static_cast<double>(kStuckSeconds), state_.c_str());
        failed_ = true;
        return false;
    }
    // A gesture under way is played to its last step, even if the screen has changed meanwhile,
    // before another is chosen.
    if (gesture_) {
        playGesture(dt);
        return true;
    }
    if (now.empty()) return true;  // a transition: no screen to touch yet
    // With matches_ at zero or below, the demo has no match limit.
    if (state_ == "menu" && matches_ > 0 && played_ >= matches_) {
        finished_ = true;  // after this frame, which shows the menu again
        return true;
    }
    gesture_ = nextGesture(scene);
    nextStep_ = 0;
    untilStep_ = gesture_ ? gesture_.steps().front().after : 0.0f;
    return true;
}

Gesture DemoPlayer::nextGesture(engine::Scene* scene) {
    if (auto* menu = layerOf<QVUILSinglePlayerMenuLayer>(scene)) {
        // A match left unfinished is played on, as a player would.
        const engine::Node* saved = menu->getChildByTag(QVUILSinglePlayerMenuLayer::kContinueTag);
        const int tag = saved ? QVUILSinglePlayerMenuLayer::kContinueTag : QVUILSinglePlayerMenuLayer::kQuickPlayTag;
        return Gesture::tap(Gesture::Move::None, menu->getChildByTag(tag), kMenuSeconds);
    }
    if (auto* table = layerOf<Table>(scene)) {
        atTable_ = true;
        return seat_.nextMove(table);
    }
    // Screens the demo does not go to (a touch of the player's own, in a window): back to the
    // menu, as Escape does.
    engine::Director::shared().dispatchBackKey();
    return {};
}

void DemoPlayer::playGesture(float dt) {
    untilStep_ -= dt;
    const std::vector<FingerStep>& steps = gesture_.steps();
    while (nextStep_ < steps.size() && untilStep_ <= 0.0f) {
        Gesture::send(steps[nextStep_]);
        if (++nextStep_ < steps.size()) untilStep_ += steps[nextStep_].after;
    }
    if (nextStep_ == steps.size()) gesture_ = {};
}
