// The in-game menu: its children and the order of its calls to the game screen.
#include "screens/QVUILSinglePlayerInGameMenu.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/core/RefPtr.h"
#include "screens/ButtonCaption.h"
#include "screens/InGameMenuLayout.h"
#include "screens/LeaveQuestion.h"
#include "screens/MatchRefusal.h"
#include "screens/MenuWheel.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "services/QVCSoundMgr.h"
#include "services/UtilsJNIFunctions.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// The wheel (5) lies over the background, which is added at 0, the buttons (10) over the wheel,
// and the leave question (20) over them all.
constexpr int kButtonZ = 10;
constexpr int kWheelZ = 5;
constexpr int kQuestionZ = 20;
// Between the middle column, the captions and the round buttons, as a share of the window's width.
constexpr float kCaptionMargin = 0.02f;
// The buttons that carry a caption beside them; the leftmost of their pictures sets where the
// captions must end.
constexpr int kRoundTags[] = {QVUILSinglePlayerInGameMenu::kObjectiveTag, QVUILSinglePlayerInGameMenu::kScoreTag,
                              QVUILSinglePlayerInGameMenu::kSoundTag};
// The buttons that close() takes out of touch dispatch. showButtons() works on these five and adds
// the sound button itself.
constexpr int kLeavingTags[] = {QVUILSinglePlayerInGameMenu::kAbandonTag, QVUILSinglePlayerInGameMenu::kObjectiveTag,
                                QVUILSinglePlayerInGameMenu::kScoreTag, QVUILSinglePlayerInGameMenu::kResumeTag,
                                QVUILSinglePlayerInGameMenu::kRestartTag};

const char* soundPicture(bool on) { return on ? "soundon.png" : "soundoff.png"; }
const char* soundCaption(bool on) { return on ? "MenuCaptionSoundOn" : "MenuCaptionSoundOff"; }

}  // namespace

QVUILSinglePlayerInGameMenu* QVUILSinglePlayerInGameMenu::create(QVUILSinglePlayerInGameMenuForScore* gameScreen) {
    return engine::createInitialised<QVUILSinglePlayerInGameMenu>(
        [gameScreen](QVUILSinglePlayerInGameMenu& menu) { return menu.initWithMenu(gameScreen); });
}

// gameScreen must not be null and must last as long as the menu: the resume, score, objective,
// restart and abandon paths call it directly.
bool QVUILSinglePlayerInGameMenu::initWithMenu(QVUILSinglePlayerInGameMenuForScore* gameScreen) {
    if (!QVUILBaseLayer::init()) return false;
    gameScreen_ = gameScreen;
    // The phone's back key on a paused match resumes it.
    setBackButtonTag(kResumeTag);
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    background->setPosition(inGameMenuLayout(windowSize_).background);
    addChild(background, 0, kBackgroundTag);
    initDisplay();
    return true;
}

// The flag is ignored. The old wheel goes first, so a second call replaces it instead of stacking
// another; when no wheel can be made the menu simply has none.
void QVUILSinglePlayerInGameMenu::displayCardFanImageInCenter(bool) {
    removeChildByTag(kWheelTag, true);
    if (engine::Sprite* wheel = makeMenuWheel()) addChild(wheel, kWheelZ, kWheelTag);
}

// The order matters: addButton() reads buttonFontSize_, so the size is set before the first
// button, and captionRoundButtons() comes last because it measures the buttons already placed.
void QVUILSinglePlayerInGameMenu::initDisplay() {
    displayCardFanImageInCenter(true);
    buttonFontSize_ = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton);
    const InGameMenuLayout places = inGameMenuLayout(windowSize_);
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    // The three words are kept in members, so the c_str() pointers handed to addButton() below
    // outlive this call.
    resumeText_ = texts->getStringForKey("MenuResume");
    restartText_ = texts->getStringForKey("MenuRestart");
    abandonText_ = texts->getStringForKey("MenuSPAbandon");

    // The picture follows the stored setting, so a menu opened with the sound off starts with
    // soundoff.png. The same picture serves as background and glow.
    const char* sound = soundPicture(QVCSettingManager::getInstance()->isSoundOn());
    QVUIGameButton* soundButton = QVUIGameButton::create(sound, sound, "", true, this);
    soundButton->setPosition(places.sound);
    addChild(soundButton, kButtonZ, kSoundTag);

    addButton(kResumeTag, places.resume, "main_btn.png", "main_btn_glow.png", resumeText_.c_str(), nullptr);
    addButton(kRestartTag, places.restart, "main_btn.png", "main_btn_glow.png", restartText_.c_str(), nullptr);
    addButton(kAbandonTag, places.abandon, "main_btn.png", "main_btn_glow.png", abandonText_.c_str(), nullptr);
    addButton(kObjectiveTag, places.objective, "button_option.png", "button_option_glow.png", "",
              "menu_avatar_gameobjective.png");
    addButton(kScoreTag, places.score, "button_option.png", "button_option_glow.png", "", "menu_avatar_gamescore.png");
    captionRoundButtons();
}

// With a window 1000 wide, a middle column ending at 600 and round pictures starting at 800, the
// margin is 20 and the captions run from 620 to 780. Both ends are kept in members because the
// sound caption is set again at each toggle.
void QVUILSinglePlayerInGameMenu::captionRoundButtons() {
    // One column for the three captions: from the middle column's right edge to the leftmost
    // round picture.
    float middleRight = 0.0f;
    for (int tag : {kResumeTag, kRestartTag, kAbandonTag})
        if (const engine::Node* button = getChildByTag(tag)) middleRight = std::max(middleRight, button->boundingBox().maxX());
    float roundLeft = windowSize_.width;
    for (int tag : kRoundTags)
        if (const engine::Node* button = getChildByTag(tag)) roundLeft = std::min(roundLeft, button->boundingBox().minX());
    captionsFromX_ = middleRight + kCaptionMargin * windowSize_.width;
    captionsToX_ = roundLeft - kCaptionMargin * windowSize_.width;
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    if (auto* objective = dynamic_cast<QVUIGameButton*>(getChildByTag(kObjectiveTag)))
        setButtonCaption(objective, texts->getStringForKey("MenuCaptionOptions"), captionsFromX_, captionsToX_);
    if (auto* score = dynamic_cast<QVUIGameButton*>(getChildByTag(kScoreTag)))
        setButtonCaption(score, texts->getStringForKey("MenuCaptionScores"), captionsFromX_, captionsToX_);
    // Only after captionsFromX_ and captionsToX_ are set, since captionSoundButton() reads them.
    captionSoundButton(QVCSettingManager::getInstance()->isSoundOn());
}

void QVUILSinglePlayerInGameMenu::captionSoundButton(bool on) {
    if (auto* sound = dynamic_cast<QVUIGameButton*>(getChildByTag(kSoundTag)))
        setButtonCaption(sound, QVCLocalizabaleString::create()->getStringForKey(soundCaption(on)), captionsFromX_, captionsToX_);
}

// The menu is passed as the button's listener, and onGameButtonClick() tells the buttons apart by
// tag alone, so each tag must be unique among the menu's children.
QVUIGameButton* QVUILSinglePlayerInGameMenu::addButton(int tag, engine::Vec2 position, const char* background,
                                                       const char* glow, const char* label, const char* mainImage) {
    // The glow overlays a button with a main picture and replaces the background of one without.
    QVUIGameButton* button =
        QVUIGameButton::create(background, glow, label, true, this, buttonFontSize_, mainImage != nullptr, mainImage);
    button->setPosition(position);
    addChild(button, kButtonZ, tag);
    return button;
}

void QVUILSinglePlayerInGameMenu::removeAllTouchDelegatesForSinglePlayerInGame() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    for (int tag : kLeavingTags)
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) dispatcher.removeHandler(button);
}

// The buttons are taken out of dispatch while they can still be found by tag. Leaving the parent
// may drop the last reference to the menu, so a caller that goes on using it must hold one, as
// onGameButtonClick() and answered() do.
void QVUILSinglePlayerInGameMenu::close() {
    removeAllTouchDelegatesForSinglePlayerInGame();
    removeFromParentAndCleanup(true);
}

// The setting flips first and its new value drives the rest: from on, it returns false, the music
// stops, and picture and caption change to their off forms. Turning it on loads the basic theme.
void QVUILSinglePlayerInGameMenu::toggleSound(QVUIGameButton* button) {
    const bool on = QVCSettingManager::getInstance()->toggleSound();
    QVCSoundMgr* sound = QVCSoundMgr::getInstance();
    if (on) {
        sound->loadBackgroundSoundForMusic(kMusicBasicTheme);
    } else {
        sound->stopPlayingBackgroundMusic();
    }
    button->updateMainImage(soundPicture(on));
    captionSoundButton(on);
}

// A hidden button also leaves touch dispatch, so it can't be pressed unseen behind the question.
// Each call with false needs a later one with true, which answered() makes for either answer.
void QVUILSinglePlayerInGameMenu::showButtons(bool shown) {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    std::vector<int> tags(std::begin(kLeavingTags), std::end(kLeavingTags));
    tags.push_back(kSoundTag);
    for (int tag : tags) {
        auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag));
        if (!button) continue;
        button->setVisible(shown);
        shown ? dispatcher.addTargetedHandler(button, 0, true) : dispatcher.removeHandler(button);
    }
}

// True means the question is up and the caller must do nothing more, for answered() carries on
// from there. False means go ahead at once: the setting is off, or no question could be made.
bool QVUILSinglePlayerInGameMenu::askedBeforeLeaving(int tag) {
    if (!comfort::asksBeforeLeaving()) return false;
    const bool restart = tag == kRestartTag;
    LeaveQuestion* question =
        LeaveQuestion::create(restart ? "QuestionRestart" : "QuestionAbandon",
                              restart ? "QuestionRestartYes" : "QuestionAbandonYes",
                              [this, tag](bool yes) { answered(tag, yes); });
    if (!question) return false;
    // Only once the question exists, so that a failed create leaves the buttons in place.
    showButtons(false);
    addChild(question, kQuestionZ, kQuestionTag);
    return true;
}

void QVUILSinglePlayerInGameMenu::answered(int tag, bool yes) {
    // A yes takes the menu off the table: it must last until the end.
    const engine::RefPtr<QVUILSinglePlayerInGameMenu> keep(this);
    // Before the answer is looked at: a no returns to the working menu, and a yes goes through
    // close(), which takes the five buttons out of dispatch again.
    showButtons(true);
    if (!yes) return;
    if (tag == kRestartTag) {
        restartMatch();
    } else {
        giveUp();
    }
}

// The check comes before onMatchGivenUp(), so a refused restart leaves the running match
// unrecorded and playable. It also needs getParent(), which close() would clear.
void QVUILSinglePlayerInGameMenu::restartMatch() {
    // The card data may have changed on disk since this match began: when it can make no
    // match, the table goes on as after resume and says why, as the menu's quick play does.
    if (refuseMatchOnScreen(getParent())) {
        gameScreen_->onResume();
        gameScreen_->enableCardInteraction();
        close();
        return;
    }
    gameScreen_->onMatchGivenUp();
    close();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayer);
}

// Unlike a restart, this needs no new match, so nothing is checked before the current one is given
// up.
void QVUILSinglePlayerInGameMenu::giveUp() {
    UtilsJNIFunctions::eventGameQuit();
    gameScreen_->onMatchGivenUp();
    close();
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
}

void QVUILSinglePlayerInGameMenu::onGameButtonClick(QVUIGameButton* button) {
    // The menu takes itself off the table inside this handler: it must last until the end.
    const engine::RefPtr<QVUILSinglePlayerInGameMenu> keep(this);
    switch (button->getTag()) {
    case kResumeTag:
        gameScreen_->onResume();
        gameScreen_->enableCardInteraction();
        close();
        break;
    // Score and objective close the menu without calling onResume() here; objective doesn't enable
    // the cards either.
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
        // With a question raised, nothing happens here yet: the restart runs from answered() after
        // a yes.
        if (!askedBeforeLeaving(kRestartTag)) restartMatch();
        break;
    case kAbandonTag:
        if (!askedBeforeLeaving(kAbandonTag)) giveUp();
        break;
    case kSoundTag:
        // The menu stays open, with its picture and caption brought up to date.
        toggleSound(button);
        break;
    default:
        break;
    }
}
