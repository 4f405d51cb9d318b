// The table's status besides the cards: the blinking message at a seat, the twister-protection
// badge beside the protected player, and the score boards of a round, of the match and of the
// in-game menu, with what their dismissal leads to.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TouchDispatcher.h"
#include "engine/VisibilityActions.h"
#include "engine/core/Log.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "services/UtilsJNIFunctions.h"
#include "table/HouseRuleLayout.h"
#include "table/QVUICardLayer.h"
#include "table/QVUIGameScore.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerDetails.h"
#include "table/QVUIPlayerPlayArea.h"
#include "table/QVUITwisterProtection.h"
#include "ui/FittedLabel.h"

namespace {

// Ten blinks in two seconds make 0.2 s a blink. With the one-second fade after them, a message is
// on the table for 3 s.
constexpr int kMessageBlinks = 10;
constexpr float kMessageBlinkSeconds = 2.0f;

// No seat shows its turn while a board is up.
void showNoTurn(QVUILGameLayer* table) {
    for (int tag : {kSpaceBottom, kSpaceRight, kSpaceTop, kSpaceLeft})
        if (auto* space = dynamic_cast<QVUIPlayerPlayArea*>(table->getChildByTag(tag))) {
            space->turnState = QVUIPlayerPlayArea::kNotTheirTurn;
        }
}
constexpr float kMessageFadeSeconds = 1.0f;
// Between a house rule's message and the badge it was moved clear of.
constexpr float kMessageMarginShare = 0.01f;  // of the window's width
constexpr int kScoreBoardZOrder = 802;

// Gives the key of the text in the string table, not the text itself. A type outside the five
// gives null, which the caller must test before the lookup.
const char* messageKey(InfoMessageType type) {
    switch (type) {
        case kInfoMessageDraw2: return "Draw2";
        case kInfoMessageDraw4: return "Draw4";
        case kInfoMessageSkip: return "Skip";
        case kInfoMessageReverse: return "Reverse";
        case kInfoMessagePass: return "Pass";
    }
    return nullptr;
}

// A node's picture as an upright box in the table's space (the table fills the window from its
// origin, so the world's points are the table's).
engine::Rect boxOnTable(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect({0.0f, 0.0f, size.width, size.height});
}

engine::Rect unionOf(const engine::Rect& a, const engine::Rect& b) {
    const float minX = std::min(a.minX(), b.minX());
    const float minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

}  // namespace

void QVUILGameLayer::showInGameMessage(InfoMessageType type, QVCString* playerId) {
    showSeatMessageOfKey(messageKey(type), playerId, false);
}

void QVUILGameLayer::showHouseRuleMessage(const char* key, QVCString* playerId) {
    showSeatMessageOfKey(key, playerId, true);
}

void QVUILGameLayer::showSeatMessageOfKey(const char* key, QVCString* playerId, bool clearOfBadge) {
    const std::string text = key ? QVCLocalizabaleString::create()->getStringForKey(key) : std::string();
    const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(playerId);
    if (!player) {
        ENGINE_LOG_WARNING("table: message %s for a player not in the match", key ? key : "(none)");
        return;
    }
    const int spaceTag = getPlayerSpaceTagForPlayerSeqNo(player->seqNo);
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    engine::Label* label =
        engine::Label::create(text, font, QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeTableText));
    label->setPosition(inGameMessagePosition(spaceTag, spaceGeometry(spaceTag)));
    if (const engine::Node* badge = clearOfBadge ? getChildByTag(kBadgeTagBase + player->seqNo) : nullptr) {
        // The badge with the name under it, in the table's space, where the label is placed.
        engine::Rect around = boxOnTable(badge);
        if (const engine::Node* name = badge->getChildByTag(QVUIPlayerDetails::kNameTag))
            around = unionOf(around, boxOnTable(name));
        const float shift = shiftClearOfBadge(label->boundingBox(), around, kMessageMarginShare * windowSize_.width);
        label->setPosition(label->getPositionX() + shift, label->getPositionY());
    }
    showSeatMessage(label, kMessageBlinkSeconds, true);
}

void QVUILGameLayer::showPlayHintWhenDue() {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    const QVCPlayerInfo* human = gameInfo->getPlayerInfoForSeqNo(gameInfo->localPlayerSeq);
    if (!human || !settings->isPlayHintDue()) return;
    // Its one chance is this turn: a player who knows how plays before it is due.
    settings->storePlayHintShown();
    const std::uint64_t drags = QVUICardLayer::dragsBegun();
    engine::Action* hint = runAction(engine::Sequence::create(
        {engine::DelayTime::create(kPlayHintDelaySeconds), engine::CallFunc::create([this, drags] {
             if (!isHumansTurn() || QVUICardLayer::dragsBegun() != drags) return;
             if (engine::Label* label = playHintLabel()) showSeatMessage(label, kPlayHintSeconds, false);
         })}));
    hint->setTag(kPlayHintActionTag);
}

engine::Label* QVUILGameLayer::playHintLabel() const {
    // A drag plays under every gesture; a tap or a double tap is told of when it plays too.
    const ComfortPlayGesture gesture = comfort::playGesture();
    const char* key = gesture == kComfortPlayByTap         ? "PlayHintTap"
                      : gesture == kComfortPlayByDoubleTap ? "PlayHintDoubleTap"
                                                           : "PlayHint";
    const std::string text = QVCLocalizabaleString::create()->getStringForKey(key);
    const float fontSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeTableText);
    const QVCPlayerInfo* human = gameInfo->getPlayerInfoForSeqNo(gameInfo->localPlayerSeq);
    const auto* badge = human ? dynamic_cast<const QVUIObject*>(getChildByTag(kBadgeTagBase + human->seqNo)) : nullptr;
    if (!badge) return nullptr;
    // A long line: wrapped in the room left of the badge, so it covers neither the badge nor the hand.
    const engine::Rect beside = badge->adjustedBoundingBox();
    const float margin = 0.02f * windowSize_.width;
    const float width = std::max(beside.minX() - 2.0f * margin, fontSize);
    engine::Label* label = makeFittedLabel(text, fontSize, {width, 3.0f * fontSize}, engine::TextAlignment::Right);
    label->setAnchorPoint({1.0f, 0.5f});
    label->setPosition(beside.minX() - margin, beside.midY());
    return label;
}

void QVUILGameLayer::showSeatMessage(engine::Label* label, float seconds, bool blinking) {
    removeChildByTag(kMessageTag, true);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    addChild(label, kMessageTag, kMessageTag);
    engine::FiniteTimeAction* shown = blinking ? static_cast<engine::FiniteTimeAction*>(engine::Blink::create(seconds, kMessageBlinks))
                                               : engine::DelayTime::create(seconds);
    label->runAction(engine::Sequence::create({shown, engine::FadeOut::create(kMessageFadeSeconds)}));
}

void QVUILGameLayer::setTwisterProtectionModeForPlayer(QVCString* playerId) {
    if (QVUICardLayer* top = topDiscardSprite(); top && top->cardInfo->value == kCardValueTwister) top->updateCardImage();
    if (engine::Node* old = getChildByTag(kTwisterProtectionTag)) {
        old->stopAllActions();
        removeChild(old, true);
    }
    const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(playerId);
    if (!player) return;
    QVUITwisterProtection* badge = QVUITwisterProtection::create();
    if (!badge) return;
    const int spaceTag = getPlayerSpaceTagForPlayerSeqNo(player->seqNo);
    const engine::Node* details = getChildByTag(kBadgeTagBase + player->seqNo);
    const engine::Vec2 beside = details ? details->getPosition() : engine::Vec2();
    badge->setPosition(twisterProtectionPosition(spaceTag, beside, badge->adjustedContentSize()));
    addChild(badge, kTwisterProtectionZOrder, kTwisterProtectionTag);
}

// Puts the badge up from the match's own data, which is how it comes back after a deal has cleared
// the table. The search stops at the first protected player, since the table has a single badge.
void QVUILGameLayer::updateGameViewForTwisterProtection() {
    for (const engine::Ref* item : *gameInfo->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        if (player->twisterProtection == 1) {
            setTwisterProtectionModeForPlayer(player->playerId.get());
            return;
        }
    }
}

void QVUILGameLayer::showScoreSpriteIsInGame(bool inGame) {
    showNoTurn(this);
    if (inGame) {
        scoreType = gameInfo->winCondition == kGameWinConditionScore ? ScoreTypeWinScore : ScoreTypeWinRound;
    } else {
        scoreType = roundEndScoreType();
        if (isLocalPlayer(gameInfo->lastRoundWinnerId)) {
            UtilsJNIFunctions::eventGameWon();
        } else {
            UtilsJNIFunctions::eventGameLost();
        }
    }
    openScoreBoard();
}

void QVUILGameLayer::reopenRoundEndBoard() {
    showNoTurn(this);
    scoreType = roundEndScoreType();
    openScoreBoard();
}

ScoreType QVUILGameLayer::roundEndScoreType() const {
    const bool byScore = gameInfo->winCondition == kGameWinConditionScore;
    if (isLocalPlayer(gameInfo->lastRoundWinnerId)) return byScore ? ScoreTypeWonScore : ScoreTypeWonRound;
    return byScore ? ScoreTypeLostScore : ScoreTypeLostRound;
}

std::optional<int> QVUILGameLayer::roundPointsOfWinner() const {
    if (gameInfo->winCondition != kGameWinConditionScore) return std::nullopt;
    const QVCPlayerInfo* winner = gameInfo->getPlayerInfoForPlayerId(gameInfo->lastRoundWinnerId);
    if (!winner) return std::nullopt;
    const auto seat = static_cast<std::size_t>(winner->seqNo);
    if (seat >= scoresAtRoundStart_.size()) return std::nullopt;
    return winner->score - scoresAtRoundStart_[seat];
}

void QVUILGameLayer::openScoreBoard() {
    QVUIGameScore* board = QVUIGameScore::create(gameInfo, this, scoreType, roundPointsOfWinner());
    board->setPosition(windowSize_.width / 2.0f, board->adjustedContentSize().height / 2.0f);
    addChild(board, kScoreBoardZOrder, kScoreBoardTag);
}

void QVUILGameLayer::showGameEndedScreen() {
    // The board says who took the match, rather than that a round was won or lost, and asks for a
    // tap to go on: its tap leads to the menu, not to a next round.
    if (!isLocalPlayer(gameInfo->lastRoundWinnerId)) {
        showNoTurn(this);
        UtilsJNIFunctions::eventGameLost();
        scoreType = ScoreTypeGameLost;
        openScoreBoard();
        return;
    }
    UtilsJNIFunctions::eventGameWon();
    scoreType = ScoreTypeGameWon;
    openScoreBoard();
}

// The one way out of every board. The table resumes first, then the board goes, and then the state
// decides: an ended match leads to the menu, an in-game board back to the running round, and any
// other board to the end-of-round hook.
void QVUILGameLayer::onScoreSpriteDismiss() {
    resumeAllActions();
    if (auto* board = dynamic_cast<QVUIGameScore*>(getChildByTag(kScoreBoardTag))) {
        // The handler leaves touch dispatch before its node leaves the table, so no touch can
        // reach a board that is gone.
        engine::Director::shared().touchDispatcher().removeHandler(board);
        removeChild(board, true);
    }
    if (gameInfo->gameState == kGameStateEnded) {
        // Held for the switch: the table leaves its scene first.
        engine::RefPtr<QVUILGameLayer> self(this);
        removeFromParentAndCleanup(true);
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
        return;
    }
    // The two in-game types end here: the round goes on, so the protection badge stays and the
    // hook must not run.
    if (scoreType == ScoreTypeWinScore || scoreType == ScoreTypeWinRound) return;
    // The badge belongs to the round just ended. It goes before the hook, which may start the next
    // one, and the end of that deal puts up a new badge if a player is protected.
    if (engine::Node* badge = getChildByTag(kTwisterProtectionTag)) {
        badge->stopAllActions();
        removeChild(badge, true);
    }
    scoreSpriteDismissedForRoundEnd();
}
