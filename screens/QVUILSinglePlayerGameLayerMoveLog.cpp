// The game screen's move log and hint button, both shown only with the move log setting on.
#include <algorithm>

#include "rules/QVCCardInfo.h"
#include "screens/HintedCard.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "table/QVUICardLayer.h"
#include "ui/QVUIGameButton.h"

namespace {

// The log's lines are somewhat smaller than the seats' names, and never below what reads.
constexpr float kLogTextShare = 0.8f;
constexpr float kSmallestLogText = 12.0f;

}  // namespace

void QVUILSinglePlayerGameLayer::addMoveLogAndHint() {
    if (!comfort::showsMoveLog()) return;
    const float tableText = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeTableText);
    const engine::Rect room =
        moveLogRoom(windowSize_, spaceGeometry(kSpaceTop).box, spaceGeometry(kSpaceRight).box);
    moveLog_ = MoveLog::create(room, std::max(kSmallestLogText, kLogTextShare * tableText),
                               [](const char* key) { return QVCLocalizabaleString::create()->getStringForKey(key); });
    addChild(moveLog_, kMoveLogZOrder, kMoveLogTag);

    hintText_ = QVCLocalizabaleString::create()->getStringForKey("HintButton");
    const auto* pause = dynamic_cast<const QVUIObject*>(getChildByTag(kPauseButtonTag));
    QVUIGameButton* hint = QVUIGameButton::create("button_option.png", "button_option_glow.png", hintText_.c_str(),
                                                  true, this, tableText);
    if (!hint || !pause) return;
    hint->setPosition(hintButtonPosition(pause->adjustedBoundingBox(), hint->adjustedContentSize()));
    addChild(hint, 12, kHintButtonTag);
}

void QVUILSinglePlayerGameLayer::raiseHintedCard() {
    if (!isHumanToMove()) return;
    const QVCCardInfo* card = hardComputersCard(this);
    if (!card) return;
    for (engine::Ref* item : *cardLayerDisplayedForPlayer(localPlayerId())) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        if (sprite->cardInfo != card) continue;
        bringTouchedCardToFront(sprite);
        return;
    }
}
