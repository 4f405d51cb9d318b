// The options screen and the read-only options overlay.
#include "screens/MatchRefusal.h"
#include "screens/QVUILGameOptionsLayer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextMeasurer.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "screens/OptionsColumnLayout.h"
#include "screens/OptionsHeading.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// Besides every option's row, what stops reacting when the screen leaves.
constexpr int kButtonTags[] = {QVUILGameOptionsLayer::kBackTag, QVUILGameOptionsLayer::kContinueTag,
                               QVUILGameOptionsLayer::kComfortTag, QVUILGameOptionsLayer::kHouseRulesTag};

// The buttons join the screen after this many rows: its children have always come in this order.
constexpr int kRowsBeforeButtons = 2;

// The share of a corner pill's width its caption may take, clear of the round ends.
constexpr float kCaptionShare = 0.85f;

// A caption set larger that would reach the pill's round ends goes back towards the usual size.
void keepClearOfTheEnds(engine::Label* caption, float width, float usualSize) {
    const engine::TextMeasurer& measurer = engine::TextMeasurer::shared();
    while (caption->getFontSize() > usualSize &&
           measurer.lineWidth(caption->getString(), caption->getFontName(), caption->getFontSize()) > width)
        caption->setFontSize(std::max(usualSize, 0.92f * caption->getFontSize()));
}

}  // namespace

engine::Scene* QVUILGameOptionsLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (QVUILGameOptionsLayer* layer = createForNewSinglePlayerGame()) scene->addChild(layer);
    return scene;
}

QVUILGameOptionsLayer* QVUILGameOptionsLayer::createForNewSinglePlayerGame() {
    return engine::createInitialised<QVUILGameOptionsLayer>(
        [](QVUILGameOptionsLayer& layer) { return layer.initForNewSinglePlayerGame(); });
}

QVUILGameOptionsLayer* QVUILGameOptionsLayer::createInInfoForExistingSinglePlayerGame(
    GameOptionsLayerDelegate* delegate) {
    return engine::createInitialised<QVUILGameOptionsLayer>(
        [delegate](QVUILGameOptionsLayer& layer) { return layer.initInInfoForExistingSinglePlayerGame(delegate); });
}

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
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    setContentSize(background->getContentSize());
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    background->setPosition(0.5f * w, 0.5f * h);
    addChild(background, 0);

    const OptionsColumnLayout column = optionsColumnLayout(h, kGameOptionCount);
    for (std::size_t row = 0; row < column.rowY.size(); ++row) {
        if (row == kRowsBeforeButtons) {
            addButton(kContinueTag, "customise_btn.png", "customise_btn_glow.png");
            if (mode_ == kModeNewSinglePlayerGame) {
                addButton(kBackTag, "btn_game_back.png", "btn_game_back_glow.png");
                addCornerButton(kComfortTag, "OptionsComfort", comfortText_, Corner::TopRight);
                addCornerButton(kHouseRulesTag, "OptionsHouseRules", houseRulesText_, Corner::TopLeft);
            }
        }
        addRow(kGameOptionRows[row], column.rowY[row]);
    }

    addChild(makeOptionsHeading("SinglePlayerGameOptionsHeading", w, column), kChildZ);
}

void QVUILGameOptionsLayer::addRow(const GameOptionRow& option, float y) {
    QVUIMenuToggleBtn* row = mode_ == kModeNewSinglePlayerGame
                                 ? QVUIMenuToggleBtn::create(gameOptionRowModel(option.option), this)
                                 : QVUIMenuToggleBtn::createInInfoMode(gameOptionRowModel(option.option));
    row->setPosition(0.5f * getContentSize().width, y);
    addChild(row, kChildZ, option.tag);
}

void QVUILGameOptionsLayer::addButton(int tag, const char* picture, const char* glow) {
    QVUIGameButton* button = QVUIGameButton::create(picture, glow, tag == kBackTag ? "" : nullptr, true, this);
    const engine::Size size = button->adjustedContentSize();
    const float x = tag == kBackTag ? 0.55f * size.width : getContentSize().width - 0.55f * size.width;
    button->setPosition(x, 0.55f * size.height);
    addChild(button, kChildZ, tag);
}

void QVUILGameOptionsLayer::addCornerButton(int tag, const char* labelKey, std::string& label, Corner corner) {
    label = QVCLocalizabaleString::create()->getStringForKey(labelKey);
    // In the rows' size: the menu's size would fill the small pill.
    const float fontSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeOptionText);
    QVUIGameButton* button =
        QVUIGameButton::create("comfort_btn.png", "comfort_btn_glow.png", label.c_str(), true, this, fontSize);
    const engine::Size size = button->adjustedContentSize();
    if (auto* caption = dynamic_cast<engine::Label*>(button->getChildByTag(QVUIGameButton::kLabelTag)))
        keepClearOfTheEnds(caption, kCaptionShare * size.width, fontSize / QVCGameUtils::textSizeFactor());
    // In the top corners, as the back and continue buttons are in the bottom ones: beside the
    // heading and above the first row.
    const float x = corner == Corner::TopLeft ? 0.55f * size.width : getContentSize().width - 0.55f * size.width;
    button->setPosition(x, getContentSize().height - 0.55f * size.height);
    addChild(button, kChildZ, tag);
}

void QVUILGameOptionsLayer::menuToggled(QVUIMenuToggleBtn* toggle) {
    // Each win condition keeps its own target: the row shows the other one now, and what it means.
    if (toggle->getTag() != kWinConditionTag) return;
    if (auto* target = dynamic_cast<QVUIMenuToggleBtn*>(getChildByTag(kWinTypeTag))) {
        target->refreshOptionValue();
        target->refreshTipValue();
    }
}

void QVUILGameOptionsLayer::removeAllTouchDispatcher() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    auto stopReacting = [&](int tag) {
        if (auto* handler = dynamic_cast<engine::TouchHandler*>(getChildByTag(tag))) dispatcher.removeHandler(handler);
    };
    for (const GameOptionRow& row : kGameOptionRows) stopReacting(row.tag);
    for (int tag : kButtonTags) stopReacting(tag);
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
    case kComfortTag:
        removeAllTouchDispatcher();
        manager->runSceneWithID(kSceneComfort);
        break;
    case kHouseRulesTag:
        removeAllTouchDispatcher();
        manager->runSceneWithID(kSceneHouseRules);
        break;
    default:
        break;
    }
}
