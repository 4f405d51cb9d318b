// The launch sequence and the background/foreground pair.
#include "services/GameApplication.h"

#include "engine/Director.h"
#include "engine/core/SettingsStore.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCSoundMgr.h"
#include "services/UtilsJNIFunctions.h"

bool GameApplication::applicationDidFinishLaunching() {
    // The desktop backend has attached its drawing surface to the director before launch.
    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(kAnimationInterval);
    QVCGameUtils* profile = QVCGameUtils::getInstance();
    director.setDisplayHighResolution(profile->getPlatformType() == QVCGameUtils::kPlatformTypeIOS);
    director.setDepthTest(false);
    // Every screen finds its pictures in the frame cache: nothing may be drawn before this.
    profile->loadImagesForCurrDeviceType();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
    UtilsJNIFunctions::printMemInfo();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::shared().pause();
    QVCSoundMgr::getInstance()->pauseBackgroundMusic();
    // The game may not come back (a phone or a browser ends hidden programs): the saved match
    // must be on disk before it goes.
    engine::SettingsStore::shared().flushDocuments();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    QVCSoundMgr::getInstance()->resumeBackgroundMusic();
}
