// The options screen and the read-only options overlay.
#include "screens/MatchRefusal.h"
#include "screens/QVUILGameOptionsLayer.h"

#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "ui/FittedLabel.h"
#include "screens/OptionsColumnLayout.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// What stops reacting when the screen leaves.
constexpr int kTouchTags[] = {
    QVUILGameOptionsLayer::kComplexityTag, QVUILGameOptionsLayer::kWinConditionTag,
    QVUILGameOptionsLayer::kWinTypeTag,    QVUILGameOptionsLayer::kTwisterModeTag,
    QVUILGameOptionsLayer::kDrawModeTag,   QVUILGameOptionsLayer::kNoOfPlayersTag,
    QVUILGameOptionsLayer::kBackTag,       QVUILGameOptionsLayer::kContinueTag,
};

// The heading takes most of the width and the room above the first row.
constexpr float kHeadingWidth = 0.9f;
constexpr float kHeadingHeight = 0.6f;  // of a step

}  // namespace

engine::Scene* QVUILGameOptionsLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    QVUILGameOptionsLayer* layer = create();
    // Only the base layer can fail, and a screen without it still shows its background.
    layer->initForNewSinglePlayerGame();
    scene->addChild(layer);
    return scene;
}

QVUILGameOptionsLayer* QVUILGameOptionsLayer::create() { return engine::makeAutoreleased<QVUILGameOptionsLayer>(); }

bool QVUILGameOptionsLayer::initForNewSinglePlayerGame() {
    if (!QVUILBaseLayer::init()) return false;
    mode_ = kModeNewSinglePlayerGame;
    delegate_ = nullptr;
    setBackButtonTag(kBackTag);
    commonInit();
    return true;
}

bool QVUILGameOptionsLayer::initInInfoForExistingSinglePlayerGame(GameOptionsLayerDelegate* delegate) {
    if (!QVUILBaseLayer::init()) return false;
    mode_ = kModeExistingSinglePlayerGame;
    delegate_ = delegate;
    // Over a match the back key closes the overlay, as continue does.
    setBackButtonTag(kContinueTag);
    commonInit();
    return true;
}

void QVUILGameOptionsLayer::commonInit() {
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create();
    background->initBackground();
    setContentSize(background->getContentSize());
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    background->setPosition(0.5f * w, 0.5f * h);
    addChild(background, 0);

    const OptionsColumnLayout column = optionsColumnLayout(h);
    addRow(kGameOptionComplexity, kComplexityTag, column.rowY[0]);
    addRow(kGameOptionNoOfPlayers, kNoOfPlayersTag, column.rowY[1]);
    addButton(kContinueTag, "customise_btn.png", "customise_btn_glow.png");
    if (mode_ == kModeNewSinglePlayerGame) addButton(kBackTag, "btn_game_back.png", "btn_game_back_glow.png");
    addRow(kGameOptionDrawMode, kDrawModeTag, column.rowY[2]);
    addRow(kGameOptionWinCondition, kWinConditionTag, column.rowY[3]);
    addRow(kGameOptionWinType, kWinTypeTag, column.rowY[4]);
    addRow(kGameOptionTwisterMode, kTwisterModeTag, column.rowY[5]);

    const std::string heading = QVCLocalizabaleString::create()->getStringForKey("SinglePlayerGameOptionsHeading");
    // Sized by the family like every other heading: the device type that would choose between
    // 18 and 36 points is never known on this platform.
    const float headingSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeHeading);
    engine::Label* label = makeFittedLabel(heading, headingSize, {kHeadingWidth * w, kHeadingHeight * static_cast<float>(column.step)},
                                           engine::TextAlignment::Center);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    label->setPosition(0.5f * w, column.headingY);
    addChild(label, kChildZ);
}

void QVUILGameOptionsLayer::addRow(GameOptions option, int tag, float y) {
    QVUIMenuToggleBtn* row = QVUIMenuToggleBtn::create();
    if (mode_ == kModeNewSinglePlayerGame) {
        row->initWithGameOption(option, this);
    } else {
        row->initInInfoModeWithGameOption(option);
    }
    row->setPosition(0.5f * getContentSize().width, y);
    addChild(row, kChildZ, tag);
}

void QVUILGameOptionsLayer::addButton(int tag, const char* picture, const char* glow) {
    QVUIGameButton* button = QVUIGameButton::create();
    button->initGameButton(picture, glow, tag == kBackTag ? "" : nullptr, true, this);
    const engine::Size size = button->adjustedContentSize();
    const float x = tag == kBackTag ? 0.55f * size.width : getContentSize().width - 0.55f * size.width;
    button->setPosition(x, 0.55f * size.height);
    addChild(button, kChildZ, tag);
}

void QVUILGameOptionsLayer::menuToggled(QVUIMenuToggleBtn*) {
    // Each win condition keeps its own target: the row shows the other one now, and what it means.
    if (auto* target = dynamic_cast<QVUIMenuToggleBtn*>(getChildByTag(kWinTypeTag))) {
        target->refreshOptionValue();
        target->refreshTipValue();
    }
}

void QVUILGameOptionsLayer::removeAllTouchDispatcher() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    for (int tag : kTouchTags)
        if (auto* handler = dynamic_cast<engine::TouchHandler*>(getChildByTag(tag))) dispatcher.removeHandler(handler);
}

void QVUILGameOptionsLayer::onGameButtonClick(QVUIGameButton* button) {
    // Leaving removes this layer from its parent: it must last until the handler is done.
    const engine::RefPtr<QVUILGameOptionsLayer> keep(this);
    QVCGameManager* manager = QVCGameManager::getInstance();
    switch (button->getTag()) {
    case kBackTag:
        if (mode_ != kModeNewSinglePlayerGame) return;
        removeAllTouchDispatcher();
        removeFromParentAndCleanup(true);
        manager->runSceneWithID(kSceneSinglePlayerMenu);
        break;
    case kContinueTag:
        if (mode_ == kModeExistingSinglePlayerGame) {
            removeAllTouchDispatcher();
            if (delegate_) delegate_->onGameOptionsDismissed();
            removeFromParentAndCleanup(true);
        } else if (!refuseMatchOnScreen(this)) {
            removeAllTouchDispatcher();
            manager->runSceneWithID(kSceneSinglePlayer);
        }
        break;
    default:
        break;
    }
}
