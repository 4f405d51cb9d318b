// The single-player menu: its children and its buttons' actions.
#include "screens/QVUILSinglePlayerMenuLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/core/Log.h"
#include "screens/MatchRefusal.h"
#include "screens/MenuWheel.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "services/QVCSoundMgr.h"
#include "services/SavedMatch.h"
#include "ui/LayerScene.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// The wheel is added before the background, so these depths, not the order of the calls, put the
// buttons over the wheel and the wheel over the background at 0.
constexpr int kButtonZ = 10;
constexpr int kWheelZ = 5;
// The destructor and removeAllTouchDelegatesForSinglePlayer both walk this list. A button left out
// of it would go on taking touches while the next screen comes in. A listed button may be absent,
// as continue is without a saved match.
constexpr int kButtonTags[] = {QVUILSinglePlayerMenuLayer::kContinueTag, QVUILSinglePlayerMenuLayer::kQuickPlayTag,
                               QVUILSinglePlayerMenuLayer::kCustomiseTag,
                               QVUILSinglePlayerMenuLayer::kHelpTag, QVUILSinglePlayerMenuLayer::kCreditsTag,
                               QVUILSinglePlayerMenuLayer::kStatsTag,
                               QVUILSinglePlayerMenuLayer::kSoundTag};

const char* soundPicture(bool on) { return on ? "soundon.png" : "soundoff.png"; }

}  // namespace

engine::Scene* QVUILSinglePlayerMenuLayer::scene() { return sceneWithLayer<QVUILSinglePlayerMenuLayer>(); }

QVUILSinglePlayerMenuLayer* QVUILSinglePlayerMenuLayer::create() {
    return engine::createInitialised<QVUILSinglePlayerMenuLayer>(
        [](QVUILSinglePlayerMenuLayer& layer) { return layer.init(); });
}

bool QVUILSinglePlayerMenuLayer::init() {
    if (!QVUILBaseLayer::init()) return false;
    initDisplay();
    return true;
}

// The body runs before the text members are destroyed, and the base class goes after them. Taking
// the buttons off here means none is still a child of the menu when the label text it points to is
// freed.
QVUILSinglePlayerMenuLayer::~QVUILSinglePlayerMenuLayer() {
    removeChildByTag(kWheelTag, true);
    for (int tag : kButtonTags) removeChildByTag(tag, true);
}

// Removing the old wheel first lets a second call replace it instead of stacking another under the
// same tag. When makeMenuWheel gives null, the menu simply goes without a wheel.
void QVUILSinglePlayerMenuLayer::displayCardFanImageInCenter(bool) {
    removeChildByTag(kWheelTag, true);
    if (engine::Sprite* wheel = makeMenuWheel()) addChild(wheel, kWheelZ, kWheelTag);
}

// Positions are shares of the window, so the layout follows its size. In a window of 1000 by 600,
// quick play sits at (500, 360), customise at (500, 240) and continue, if present, at (500, 480).
void QVUILSinglePlayerMenuLayer::initDisplay() {
    const float w = windowSize_.width;
    const float h = windowSize_.height;
    displayCardFanImageInCenter(false);

    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    background->setPosition(0.5f * w, 0.5f * h);
    addChild(background, 0, kBackgroundTag);

    // The menu is silent apart from its buttons: the theme plays on the table only.
    if (QVCSettingManager::getInstance()->isSoundOn()) QVCSoundMgr::getInstance()->stopPlayingBackgroundMusic();

    // Set before the first addButton, which reads this member; until then it is still 0.
    buttonFontSize_ = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton);
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    quickPlayText_ = texts->getStringForKey("MenuSinglePlayerQuickPlay");
    customiseText_ = texts->getStringForKey("MenuSinglePlayerCustomize");

    addButton(kCreditsTag, {0.95f * w, 0.4f * h}, "button_option.png", "button_option_glow.png", "", true,
              "credits.png");
    addButton(kHelpTag, {0.95f * w, 0.6f * h}, "button_option.png", "button_option_glow.png", "", true, "help.png");
    addButton(kStatsTag, {0.95f * w, 0.25f * h}, "button_option.png", "button_option_glow.png", "", true, "stats.png");
    // addSoundButton leaves the button at its default position, so the caller places it.
    addSoundButton()->setPosition(0.95f * w, 0.1f * h);
    addButton(kQuickPlayTag, {0.5f * w, 0.6f * h}, "main_btn.png", "main_btn_glow.png", quickPlayText_.c_str(),
              false, nullptr);
    addButton(kCustomiseTag, {0.5f * w, 0.4f * h}, "main_btn.png", "main_btn_glow.png", customiseText_.c_str(),
              false, nullptr);
    // Asked once, while the menu is built: a match saved later shows up only on a newly created
    // menu. Without one, no child has kContinueTag and continueText_ stays empty.
    if (continuableSavedMatch()) {
        continueText_ = texts->getStringForKey("MenuSinglePlayerContinue");
        addButton(kContinueTag, {0.5f * w, 0.8f * h}, "main_btn.png", "main_btn_glow.png", continueText_.c_str(),
                  false, nullptr);
    }
}

// The side buttons come with a picture and an empty label, the middle ones with a label and a null
// picture. The label is passed as a bare pointer, so its text must outlive the button.
QVUIGameButton* QVUILSinglePlayerMenuLayer::addButton(int tag, engine::Vec2 position, const char* background,
                                                      const char* glow, const char* label, bool overlay,
                                                      const char* mainImage) {
    // The glow overlays only a button with a main picture.
    QVUIGameButton* button =
        QVUIGameButton::create(background, glow, label, true, this, buttonFontSize_, mainImage && overlay, mainImage);
    button->setPosition(position);
    addChild(button, kButtonZ, tag);
    return button;
}

QVUIGameButton* QVUILSinglePlayerMenuLayer::addSoundButton() {
    const char* picture = soundPicture(QVCSettingManager::getInstance()->isSoundOn());
    QVUIGameButton* button = QVUIGameButton::create(picture, picture, "", true, this);
    addChild(button, kButtonZ, kSoundTag);
    return button;
}

// A tag without a child gives null, which the cast passes on and the test skips, so the optional
// continue button needs no case of its own.
void QVUILSinglePlayerMenuLayer::removeAllTouchDelegatesForSinglePlayer() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    for (int tag : kButtonTags)
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) dispatcher.removeHandler(button);
}

// The scene is looked up before the handlers go. In the other order a missing scene would leave
// the player on a menu whose buttons no longer answer.
void QVUILSinglePlayerMenuLayer::leaveFor(SceneTypes scene, const char* screenName) {
    QVCGameManager* manager = QVCGameManager::getInstance();
    if (!manager->hasSceneForID(scene)) {
        ENGINE_LOG_WARNING("menu: the %s screen is not built yet; staying on the menu", screenName);
        return;
    }
    removeAllTouchDelegatesForSinglePlayer();
    manager->runSceneWithID(scene);
}

void QVUILSinglePlayerMenuLayer::continueSavedMatch() {
    // The game table's own screen, with the saved match in place of a new deal.
    engine::Scene* table = QVUILSinglePlayerGameLayer::continuedScene();
    // The table is built before anything on the menu changes, so a null result can return with the
    // buttons still registered.
    if (!table) {
        ENGINE_LOG_WARNING("menu: the saved match cannot be continued; staying on the menu");
        return;
    }
    removeAllTouchDelegatesForSinglePlayer();
    // The scene already exists and holds the saved match, so it is handed over itself rather than
    // asked for by its ID.
    QVCGameManager::getInstance()->runSceneWithScene(table);
}

void QVUILSinglePlayerMenuLayer::onGameButtonClick(QVUIGameButton* button) {
    switch (button->getTag()) {
    case kContinueTag:
        ENGINE_LOG("Continue Clicked");
        continueSavedMatch();
        break;
    case kQuickPlayTag:
        ENGINE_LOG("Quick Play Clicked");
        // A true result ends the case before leaveFor, so no scene change is asked for.
        if (refuseMatchOnScreen(this)) break;
        leaveFor(kSceneSinglePlayer, "game table");
        break;
    case kCustomiseTag:
        leaveFor(kSceneGameOptions, "options");
        ENGINE_LOG("Customize Clicked");
        break;
    case kHelpTag:
        leaveFor(kSceneHelp, "tips");
        break;
    case kCreditsTag:
        ENGINE_LOG("Credits Button Clicked");
        leaveFor(kSceneCredits, "credits");
        break;
    case kStatsTag:
        leaveFor(kSceneStats, "statistics");
        break;
    case kSoundTag:
        // toggleSound returns the new state, and the picture is chosen from that value, so the two
        // agree without reading the setting again.
        button->updateMainImage(soundPicture(QVCSettingManager::getInstance()->toggleSound()));
        break;
    default:
        break;
    }
}
