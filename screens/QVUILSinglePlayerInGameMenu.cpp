// The in-game menu: its children and the order of its calls to the game screen.
#include "screens/QVUILSinglePlayerInGameMenu.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/core/RefPtr.h"
#include "screens/MenuWheel.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "services/QVCSoundMgr.h"
#include "services/UtilsJNIFunctions.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// Z-orders within the menu: the background goes in at 0, the wheel at 5 and the buttons at 10, so
// the wheel turns behind the buttons whatever the order in which they are added.
constexpr int kButtonZ = 10;
constexpr int kWheelZ = 5;
// The buttons that close() takes out of touch dispatch. A new button that ends the menu needs its
// tag here as well as a case in onGameButtonClick.
constexpr int kLeavingTags[] = {QVUILSinglePlayerInGameMenu::kAbandonTag, QVUILSinglePlayerInGameMenu::kObjectiveTag,
                                QVUILSinglePlayerInGameMenu::kScoreTag, QVUILSinglePlayerInGameMenu::kResumeTag,
                                QVUILSinglePlayerInGameMenu::kRestartTag};

// Shared by initDisplay and toggleSound, so the picture built with the menu and the one shown
// after a tap follow the same rule.
const char* soundPicture(bool on) { return on ? "soundon.png" : "soundoff.png"; }

}  // namespace

QVUILSinglePlayerInGameMenu* QVUILSinglePlayerInGameMenu::create() {
    return engine::makeAutoreleased<QVUILSinglePlayerInGameMenu>();
}

// gameScreen must not be null: it is stored unchecked and the button handler calls straight
// through it. A false return leaves the menu without background, wheel or buttons.
bool QVUILSinglePlayerInGameMenu::initWithMenu(QVUILSinglePlayerInGameMenuForScore* gameScreen) {
    if (!QVUILBaseLayer::init()) return false;
    gameScreen_ = gameScreen;
    // The phone's back key on a paused match resumes it.
    setBackButtonTag(kResumeTag);
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create();
    background->initBackground();
    background->setPosition(0.5f * windowSize_.width, 0.5f * windowSize_.height);
    addChild(background, 0, kBackgroundTag);
    initDisplay();
    return true;
}

void QVUILSinglePlayerInGameMenu::displayCardFanImageInCenter(bool) {
    // Removing the old wheel first keeps a repeated call from stacking a second one under the same
    // tag. When makeMenuWheel gives null, the menu simply shows no wheel.
    removeChildByTag(kWheelTag, true);
    if (engine::Sprite* wheel = makeMenuWheel()) addChild(wheel, kWheelZ, kWheelTag);
}

void QVUILSinglePlayerInGameMenu::initDisplay() {
    displayCardFanImageInCenter(true);
    // Has to be set before the addButton calls below, which read it for their labels.
    buttonFontSize_ = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton);
    const float w = windowSize_.width;
    const float h = windowSize_.height;
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    // The texts go into members because the buttons are handed c_str() pointers. Assigning to
    // these strings while the buttons exist could move the characters and leave the labels
    // pointing at freed memory.
    resumeText_ = texts->getStringForKey("MenuResume");
    restartText_ = texts->getStringForKey("MenuRestart");
    abandonText_ = texts->getStringForKey("MenuSPAbandon");

    const char* sound = soundPicture(QVCSettingManager::getInstance()->isSoundOn());
    QVUIGameButton* soundButton = QVUIGameButton::create();
    // The same picture serves as normal and glow image, so a press does not alter it; the picture
    // changes in toggleSound.
    soundButton->initGameButton(sound, sound, "", true, this);
    soundButton->setPosition(0.95f * w, 0.3f * h);
    addChild(soundButton, kButtonZ, kSoundTag);

    // Two columns on the same three heights. In a window of 800 by 480 the text buttons stand at x
    // 400 and y 336, 240 and 144, and the round ones at x 760 beside them: options, score, sound.
    addButton(kResumeTag, {0.5f * w, 0.7f * h}, "main_btn.png", "main_btn_glow.png", resumeText_.c_str(), nullptr);
    addButton(kRestartTag, {0.5f * w, 0.5f * h}, "main_btn.png", "main_btn_glow.png", restartText_.c_str(), nullptr);
    addButton(kAbandonTag, {0.5f * w, 0.3f * h}, "main_btn.png", "main_btn_glow.png", abandonText_.c_str(), nullptr);
    addButton(kObjectiveTag, {0.95f * w, 0.7f * h}, "button_option.png", "button_option_glow.png", "",
              "menu_avatar_gameobjective.png");
    addButton(kScoreTag, {0.95f * w, 0.5f * h}, "button_option.png", "button_option_glow.png", "",
              "menu_avatar_gamescore.png");
}

QVUIGameButton* QVUILSinglePlayerInGameMenu::addButton(int tag, engine::Vec2 position, const char* background,
                                                       const char* glow, const char* label, const char* mainImage) {
    QVUIGameButton* button = QVUIGameButton::create();
    // A null mainImage selects the shorter call, which leaves the icon arguments at their
    // defaults. The menu itself is the delegate of both kinds, so all taps end in
    // onGameButtonClick.
    if (mainImage) {
        button->initGameButton(background, glow, label, true, this, buttonFontSize_, true, mainImage);
    } else {
        button->initGameButton(background, glow, label, true, this, buttonFontSize_);
    }
    button->setPosition(position);
    addChild(button, kButtonZ, tag);
    return button;
}

void QVUILSinglePlayerInGameMenu::removeAllTouchDelegatesForSinglePlayerInGame() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    // A tag without a child gives a null cast and is skipped, so a second call does no harm.
    for (int tag : kLeavingTags)
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) dispatcher.removeHandler(button);
}

void QVUILSinglePlayerInGameMenu::close() {
    // The buttons are looked up by tag among the children, so they are unregistered while the menu
    // still has them. The removal after it may drop the last reference to the menu other than the
    // one its caller holds.
    removeAllTouchDelegatesForSinglePlayerInGame();
    removeFromParentAndCleanup(true);
}

void QVUILSinglePlayerInGameMenu::toggleSound(QVUIGameButton* button) {
    // The setting is flipped first and the returned new state drives both the music and the
    // picture, so the three cannot disagree.
    const bool on = QVCSettingManager::getInstance()->toggleSound();
    QVCSoundMgr* sound = QVCSoundMgr::getInstance();
    if (on) {
        sound->loadBackgroundSoundForMusic(kMusicBasicTheme);
    } else {
        sound->stopPlayingBackgroundMusic();
    }
    button->updateMainImage(soundPicture(on));
}

void QVUILSinglePlayerInGameMenu::onGameButtonClick(QVUIGameButton* button) {
    // The menu takes itself off the table inside this handler: it must last until the end.
    const engine::RefPtr<QVUILSinglePlayerInGameMenu> keep(this);
    switch (button->getTag()) {
    case kResumeTag:
        // Resume is the one case that calls onResume itself. Score and options leave the table
        // frozen, because the overlay each of them opens resumes it when dismissed.
        gameScreen_->onResume();
        gameScreen_->enableCardInteraction();
        close();
        break;
    case kScoreTag:
        gameScreen_->enableCardInteraction();
        gameScreen_->showScore();
        close();
        break;
    case kObjectiveTag:
        gameScreen_->showGameObjective();
        close();
        break;
    case kRestartTag:
        // The menu goes before the scene change is asked for, so its leaving buttons cannot ask
        // for a second one. The old table is not resumed, as a new match replaces it.
        close();
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
        break;
    case kAbandonTag:
        UtilsJNIFunctions::eventGameQuit();
        close();
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
        break;
    case kSoundTag:
        // The one action that leaves the menu open, so its button stays registered and can be
        // tapped again.
        toggleSound(button);
        break;
    default:
        break;
    }
}
