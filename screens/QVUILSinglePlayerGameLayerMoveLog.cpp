// The game screen's move log and hint button, both shown only with the move log setting on, and
// the hard computer's choice for the human's hand that the hint points at.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/TextMeasurer.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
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
// The share of the hint button's width its word may take.
constexpr float kHintWordShare = 0.8f;

}  // namespace

void QVUILSinglePlayerGameLayer::addMoveLogAndHint() {
    if (!comfort::showsMoveLog()) return;
    const float tableText = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeTableText);
    const engine::Rect room =
        moveLogRoom(windowSize_, spaceGeometry(kSpaceTop), spaceGeometry(kSpaceRight));
    const float logText = std::max(kSmallestLogText, kLogTextShare * tableText);
    moveLog_ = MoveLog::create(room, logText,
                               [](const char* key) { return QVCLocalizabaleString::create()->getStringForKey(key); });
    addChild(moveLog_, kMoveLogZOrder, kMoveLogTag);

    const auto* pause = dynamic_cast<const QVUIObject*>(getChildByTag(kPauseButtonTag));
    QVUIGameButton* hint = QVUIGameButton::create("button_option.png", "button_option_glow.png", nullptr, true, this);
    if (!hint || !pause) return;
    hint->setPosition(hintButtonPosition(pause->adjustedBoundingBox(), hint->adjustedContentSize()));
    addChild(hint, 12, kHintButtonTag);
    // Its word centred on the disc, as large as the log's lines where it fits and never below
    // what reads.
    const std::string word = QVCLocalizabaleString::create()->getStringForKey("HintButton");
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    const float scale = hint->getScale() > 0.0f ? hint->getScale() : 1.0f;
    const float wordRoom = kHintWordShare * hint->adjustedContentSize().width;
    float size = logText;
    const float wide = engine::TextMeasurer::shared().lineWidth(word, font, size);
    if (wide > wordRoom) size = std::max(kSmallestLogText, size * wordRoom / wide);
    engine::Label* label = engine::Label::create(word, font, size / scale);
    label->setColor({0, 0, 0});
    label->setPosition(hint->getContentSize().width / 2.0f, hint->getContentSize().height / 2.0f);
    hint->addChild(label, 11, QVUIGameButton::kLabelTag);
}

void QVUILSinglePlayerGameLayer::raiseHintedCard() {
    if (!isHumanToMove()) return;
    const QVCCardInfo* card = hardComputersCard();
    if (!card) return;
    for (engine::Ref* item : *cardLayerDisplayedForPlayer(localPlayerId())) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        if (sprite->cardInfo != card) continue;
        bringTouchedCardToFront(sprite);
        return;
    }
}

QVCCardInfo* QVUILSinglePlayerGameLayer::hardComputersCard() {
    QVCString* self = localPlayerId();
    if (!gameInfo || !self || !controller) return nullptr;
    engine::Array* sprites = cardLayerDisplayedForPlayer(self);
    if (!sprites) return nullptr;

    std::vector<std::pair<QVCCardInfo*, CardColor>> colours;
    for (engine::Ref* item : *sprites) {
        QVCCardInfo* card = static_cast<QVUICardLayer*>(item)->cardInfo;
        colours.emplace_back(card, card->color);
    }
    const QVCPlayerInfo* next = gameInfo->getPlayerInfoForSeqNo(controller->getNextPlayerSequenceForCardInfo(nullptr));
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    // A draw owed is answered with a card of its value or taken: the hard computer's answer.
    QVCCardInfo* choice = gameInfo->stackedDraw > 0
                              ? logic->getStackAnswer(self, gameInfo, kGameComplexityHard)
                              : logic->getNextCardForHardMode(self, gameInfo, next ? next->playerId.get() : nullptr);
    for (const auto& [card, colour] : colours) card->color = colour;
    return choice;
}
