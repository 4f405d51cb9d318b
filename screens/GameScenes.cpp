// Every built screen's factory, by scene number.
#include "screens/GameScenes.h"

#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUITipSprite.h"
#include "services/QVCGameManager.h"

// Pairs scene numbers with the addresses of the screens' static scene functions, so that callers
// of runSceneWithID need only a number and not the screen's class. The factories are handed over
// here, not called, so no screen is built yet.
void registerGameScenes() {
    QVCGameManager* manager = QVCGameManager::getInstance();
    manager->registerSceneFactory(kSceneSinglePlayerMenu, &QVUILSinglePlayerMenuLayer::scene);
    manager->registerSceneFactory(kSceneCredits, &QVUILCreditLayer::scene);
    manager->registerSceneFactory(kSceneGameOptions, &QVUILGameOptionsLayer::scene);
    manager->registerSceneFactory(kSceneHelp, &QVUITipSprite::scene);
    manager->registerSceneFactory(kSceneSinglePlayer, &QVUILSinglePlayerGameLayer::scene);
}
