// What will sit under the overlays during a match, until the game table exists: a full-screen
// layer that implements the overlays' interfaces and records every call in order. Like the table,
// it answers the objective entry by laying the read-only options over itself. A test can also
// register it as the game table's scene, so that restart and continue have a screen to start.
#pragma once

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUITipSprite.h"
#include "services/QVCGameManager.h"
#include "ui/QVUILBackgroundLayer.h"
#include "ui/QVUILBaseLayer.h"

namespace screentest {

class StandInTable : public QVUILBaseLayer,
                     public QVUILSinglePlayerInGameMenuForScore,
                     public GameOptionsLayerDelegate,
                     public TipSpriteLayerDelegate {
public:
    static constexpr int kOptionsOverlayZ = 500;
    static constexpr int kMenuZ = 200;
    static constexpr int kTipsTag = 800;

    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createInitialised<StandInTable>());
        return scene;
    }

    bool init() override {
        if (!QVUILBaseLayer::init()) return false;
        QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
        background->setPosition(0.5f * windowSize_.width, 0.5f * windowSize_.height);
        addChild(background, 0);
        return true;
    }

    QVUILSinglePlayerInGameMenu* openMenu() {
        QVUILSinglePlayerInGameMenu* menu = QVUILSinglePlayerInGameMenu::create(this);
        addChild(menu, kMenuZ);
        return menu;
    }
    QVUITipSprite* openTips() {
        QVUITipSprite* tips = QVUITipSprite::create();
        tips->isInGame = true;
        tips->tipDelegate = this;
        tips->setAnchorPoint({0.5f, 0.5f});
        addChild(tips, kTipsTag, kTipsTag);
        return tips;
    }

    void showScore() override { calls.push_back("showScore"); }
    void enableCardInteraction() override { calls.push_back("enableCardInteraction"); }
    void showGameObjective() override {
        calls.push_back("showGameObjective");
        QVUILGameOptionsLayer* options = QVUILGameOptionsLayer::createInInfoForExistingSinglePlayerGame(this);
        addChild(options, kOptionsOverlayZ);
    }
    void onResume() override { calls.push_back("onResume"); }
    void onMatchGivenUp() override { calls.push_back("onMatchGivenUp"); }
    void onGameOptionsDismissed() override { calls.push_back("onGameOptionsDismissed"); }
    void onTipSpriteDismissed() override { calls.push_back("onTipSpriteDismissed"); }

    std::vector<std::string> calls;

protected:
    ~StandInTable() override = default;
};

// Registers the stand-in as the game table's screen for as long as it lives.
class StandInTableScene {
public:
    StandInTableScene() { QVCGameManager::getInstance()->registerSceneFactory(kSceneSinglePlayer, &StandInTable::scene); }
    ~StandInTableScene() { QVCGameManager::getInstance()->registerSceneFactory(kSceneSinglePlayer, nullptr); }
    StandInTableScene(const StandInTableScene&) = delete;
    StandInTableScene& operator=(const StandInTableScene&) = delete;
};

}  // namespace screentest
