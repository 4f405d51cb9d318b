// The table's play flow: the deal, draws, the human's and the computers' plays, the colour choice,
// whose turn it is, and which touches are allowed when.
//
//   | report or touch                 | animation                                  | on landing                         |
//   |---------------------------------|--------------------------------------------|------------------------------------|
//   | showCardsForAllPlayers          | one card at a time to its hand, 0.5 s each | the next card; after the last, the |
//   |                                 |                                            | start card flies (1.0 s) and       |
//   |                                 |                                            | allCardDistributionComplete()      |
//   | animateDrawCards                | each card to its hand, 0.5 s; the pass     | after the last:                    |
//   |                                 | button at once when the human drew and     | allDrawCardAnimationComplete()     |
//   |                                 | still cannot play (also on a dry draw)     |                                    |
//   | animateDiscardCardForPlayer     | flip, to the centre with a half turn, 1 s  | discardCardAnimationComplete...    |
//   |   (a wild or draw four)         |   then the colour sign fades, 1.0 s        | colorChangeMessageAnimation...     |
//   | the human's drop (QVUICardLayer)| none: it lies where it was dropped         | the game screen's playCard         |
//   | the colour chooser's pick       | the card spins to its colour, 2.0 s        | playCardWithSelectedColorOption    |
//
// The flights' times are those of the usual pace: a faster game speed divides them (the deal, the
// draws and the plays); the colour sign and the spin keep theirs, to be seen.
#include <cmath>

#include "engine/CompositeActions.h"
#include "engine/ActionInstant.h"
#include "engine/TransformActions.h"
#include "engine/VisibilityActions.h"
#include "engine/core/Assert.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "services/ComfortOptions.h"
#include "services/QVCSoundMgr.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/QVUIChangeSuiteMessage.h"
#include "table/QVUIGameDirectn.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerPlayArea.h"
#include "ui/QVUIGameButton.h"
#include "ui/Touches.h"

namespace {

// Where card sits in its owner's whole hand, sorted as the table sorts it; 0 when it is not there.
int indexInSortedHand(const engine::Array* sortedHand, const QVCCardInfo* card) {
    const std::size_t at = sortedHand->indexOfObject(card);
    return at == engine::Array::npos ? 0 : static_cast<int>(at);
}

}  // namespace

// --- the deal --------------------------------------------------------------------------------------

void QVUILGameLayer::clearAllCardsUnderPlay() {
    for (engine::Ref* item : *discardCardSprites_) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        touches().removeHandler(sprite);
        sprite->removeFromParentAndCleanup(true);
    }
    for (engine::Ref* item : *handCardSprites_) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        touches().removeHandler(sprite);
        sprite->removeFromParentAndCleanup(true);
    }
    discardCardSprites_->removeAllObjects();
    handCardSprites_->removeAllObjects();
    removeGameDirection();
}

void QVUILGameLayer::showCardsForAllPlayers() {
    clearAllCardsUnderPlay();
    rememberScoresAtRoundStart();
    isCardAnimating = true;
    dealQueue = engine::Array::create();
    isDrawingCards = false;

    std::vector<engine::RefPtr<engine::Array>> hands;
    std::size_t largest = 0;
    for (const engine::Ref* item : *gameInfo->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        hands.emplace_back(sortedCardes(gameInfo->cardManager->getAllCardInfoForPlayer(player->playerId.get())));
        largest = std::max(largest, hands.back()->count());
    }
    for (std::size_t round = 0; round < largest; ++round) {
        for (const engine::RefPtr<engine::Array>& hand : hands)
            if (round < hand->count()) dealQueue->addObject(hand->objectAtIndex(round));
    }
    if (dealQueue->empty()) {
        // Nothing to deal: the round starts as a deal that has just ended.
        animationDrawCardComplete(nullptr);
        return;
    }
    auto* first = dealQueue->objectAtIndexAs<QVCCardInfo>(0);
    engine::RefPtr<QVCCardInfo> keep(first);
    dealQueue->removeObjectAtIndex(0);
    animateDrawCard(first, first->playerId.get(), 0);
}

void QVUILGameLayer::animateDrawCard(QVCCardInfo* card, QVCString* playerId, int index) {
    const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(playerId);
    ENGINE_ASSERT(player != nullptr, "(playerInfo != __null)");
    const int spaceTag = getPlayerSpaceTagForPlayerSeqNo(player->seqNo);
    const CardPostionDetails layout = calculateSpritePositionDetailsWithCardInfo(card, playerId, index, spaceTag);

    QVUICardLayer* sprite = isLocalPlayer(playerId) ? QVUICardLayer::create(card, true, this)
                                                    : QVUICardLayer::createFaceDown(card, this);
    sprite->setRotation(layout.rotation);
    if (const engine::Node* pile = getChildByTag(kDrawPileTag)) sprite->setPosition(pile->getPosition());
    const engine::Vec2 target = getFinalPoitionsForCardSpirte(sprite, layout, spaceTag);
    handCardSprites_->addObject(sprite);
    addChild(sprite, static_cast<int>(layout.zOrder));

    ++drawAnimationsInFlight;
    engine::RefPtr<QVCString> owner(playerId);
    sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(flightSeconds(kDealFlightSeconds), target),
         engine::CallFunc::create([this, owner] { animationDrawCardComplete(owner.get()); })}));
}

void QVUILGameLayer::animationDrawCardComplete(QVCString* playerId) {
    if (playerId) rearrangeCardsForPlayer(playerId);
    if (dealQueue) {
        if (!dealQueue->empty()) {
            engine::RefPtr<QVCCardInfo> next(dealQueue->objectAtIndexAs<QVCCardInfo>(0));
            QVCString* owner = next->playerId.get();
            const engine::Array* hand = sortedCardes(gameInfo->cardManager->getAllCardInfoForPlayer(owner));
            dealQueue->removeObjectAtIndex(0);
            animateDrawCard(next.get(), owner, indexInSortedHand(hand, next.get()));
            return;
        }
        dealQueue = nullptr;
        drawAnimationsInFlight = 0;
        showFinalDicardedCardsWithAnimation(true);
        updateGameViewForTwisterProtection();
        isCardAnimating = false;
        allCardDistributionComplete();
        return;
    }
    --drawAnimationsInFlight;
    QVCSoundMgr::getInstance()->playSoundType(kSoundCardFlip);
    if (drawAnimationsInFlight == 0 && isDrawingCards) {
        isCardAnimating = false;
        isDrawingCards = false;
        allDrawCardAnimationComplete();
        // The hook may have moved the turn on: read it again.
        if (isHumansTurn()) {
            layOutHumansTurn();
        } else {
            updateCardPileStatus(false);
        }
    }
}

void QVUILGameLayer::showFinalDicardedCardsWithAnimation(bool animated) {
    engine::RefPtr<engine::Array> lastFour(gameInfo->cardManager->getLastFourDiscardedCards()->copy());
    const engine::Node* pile = getChildByTag(kDrawPileTag);
    const engine::Vec2 centre(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
    for (std::size_t i = 0; i < lastFour->count(); ++i) {
        QVUICardLayer* sprite = QVUICardLayer::create(lastFour->objectAtIndexAs<QVCCardInfo>(i), false, this);
        sprite->setRotation(rebuiltDiscardRotation(i));
        sprite->setPosition(animated && pile ? pile->getPosition() : centre);
        addChild(sprite, unsettledDiscardZOrder(i));
        discardCardSprites_->addObject(sprite);
        if (animated) {
            // Its own landing: it is not one of a draw's cards, so it leaves the draw count alone.
            sprite->runAction(
                engine::Sequence::create({engine::MoveTo::create(flightSeconds(kDiscardFlightSeconds), centre),
                                          engine::CallFunc::create([this] { startOfRoundDiscardLanded(); })}));
        }
    }
    addGameDirection();
    updatePlayerSequenceAnimation();
}

void QVUILGameLayer::showMatchAsItStands() {
    clearAllCardsUnderPlay();
    // A round already booked: its scores before it are gone.
    if (gameInfo->gameState == kGameStateRoundEnded || gameInfo->gameState == kGameStateEnded) {
        scoresAtRoundStart_.clear();
    } else {
        rememberScoresAtRoundStart();
    }
    showAllPlayerDetails();
    for (const engine::Ref* item : *gameInfo->players) {
        QVCString* owner = static_cast<const QVCPlayerInfo*>(item)->playerId.get();
        for (engine::Ref* card : *sortedCardes(gameInfo->cardManager->getAllCardInfoForPlayer(owner))) {
            auto* info = static_cast<QVCCardInfo*>(card);
            QVUICardLayer* sprite = isLocalPlayer(owner) ? QVUICardLayer::create(info, true, this)
                                                         : QVUICardLayer::createFaceDown(info, this);
            handCardSprites_->addObject(sprite);
            addChild(sprite, 0);
        }
        rearrangeCardsForPlayer(owner);
    }
    showFinalDicardedCardsWithAnimation(false);
    rearrangeDicardPile();
    if (gameInfo->gameDirection == 1) updateGameDirection();
    updateGameViewForTwisterProtection();
}

void QVUILGameLayer::startOfRoundDiscardLanded() { QVCSoundMgr::getInstance()->playSoundType(kSoundCardFlip); }

// --- draws -----------------------------------------------------------------------------------------

void QVUILGameLayer::animateDrawCards(engine::Array* cards, QVCString* playerId) {
    isDrawingCards = true;
    drawAnimationsInFlight = 0;
    isCardAnimating = true;
    int shown = noOfCardsDisplayedForPlayer(playerId);
    for (engine::Ref* item : *cards) animateDrawCard(static_cast<QVCCardInfo*>(item), playerId, shown++);
    if (!isHumansTurn()) hasDrawnFromPile = false;
    if (cards->empty()) {
        // The deck ran dry: nothing flies, and the controller still waits for the end of the draw.
        isDrawingCards = false;
        isCardAnimating = false;
        allDrawCardAnimationComplete();
        if (isHumansTurn()) highlightValidCards();
    }
    offerPassWhenNothingCanBePlayed(playerId);
}

void QVUILGameLayer::offerPassWhenNothingCanBePlayed(QVCString* playerId) {
    // The pile is offered once a turn: after the human's draw the pass is the only way on.
    if (!hasDrawnFromPile || !isHumansTurn()) return;
    if (!QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(playerId, gameInfo)->empty()) return;
    QVUIGameButton* pass = QVUIGameButton::create("btn_pass.png", "btn_pass_glow.png", nullptr, true, this);
    pass->setPosition(passButtonPosition(windowSize_, pass->adjustedContentSize()));
    pass->playAnimationOfPassButton();
    addChild(pass, 10, kPassButtonTag);
}

void QVUILGameLayer::updateCardPileStatus(bool enable) {
    if (auto* pile = dynamic_cast<QVUICardPile*>(getChildByTag(kDrawPileTag))) pile->enableCardsPile(enable);
}

// The pile is switched off first, whoever's turn it is, so a second double tap can't draw again.
// highlightValidCards switches it back on when the human has no playable card and hasn't drawn.
void QVUILGameLayer::onCardsPileDoubleTapped() {
    updateCardPileStatus(false);
    if (!isHumansTurn()) return;
    // Must be set before the hook, because the draw that the hook leads to reads it in
    // animateDrawCards to decide on the pass button.
    if (gameInfo->drawMode == kGameDrawModeDrawAndPlay) hasDrawnFromPile = true;
    cardsDrawFromPileForCurrentPlayer();
}

// --- plays -----------------------------------------------------------------------------------------

void QVUILGameLayer::animateDiscardCardForPlayer(QVCString*, QVCCardInfo* card) {
    QVUICardLayer* played = nullptr;
    for (engine::Ref* item : *handCardSprites_) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        if (sprite->cardInfo == card) {
            played = sprite;
            break;
        }
    }
    ENGINE_ASSERT(played != nullptr, "(cardUnderPlay != __null)");
    played->stopActionByTag(kHandsFlightActionTag);  // played before its hand had landed
    moveCardToDiscardPile(played);
    played->flipCardViewToCardValue();
    const engine::Vec2 centre(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
    played->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(flightSeconds(kDiscardFlightSeconds), centre),
                                engine::RotateBy::create(flightSeconds(kDiscardFlightSeconds), 180.0f)}),
         engine::CallFunc::create([this] { animationCompleteForDiscardCard(); })}));
}

void QVUILGameLayer::animationCompleteForDiscardCard() {
    QVCSoundMgr::getInstance()->playSoundType(kSoundCardFlip);
    QVUICardLayer* top = topDiscardSprite();
    if (!top) return;
    rearrangeDicardPile();
    rearrangeCardsForPlayer(top->cardInfo->playerId.get());
    if (namesAColour(top->cardInfo->value)) {
        showColorChangeMessage();
    } else {
        discardCardAnimationCompleteWithCard(top);
    }
}

void QVUILGameLayer::showColorChangeMessage() {
    QVUICardLayer* top = topDiscardSprite();
    if (!top) return;
    top->updateCardImage();
    if (QVUIChangeSuiteMessage* sign = QVUIChangeSuiteMessage::create(top->cardInfo->color)) {
        sign->setPosition(windowSize_.width / 2.0f, 0.75f * windowSize_.height);
        addChild(sign, 300, kColourChangedSignTag);
        sign->runAction(engine::Sequence::create({engine::FadeOut::create(kColourSignSeconds),
                                                  engine::CallFunc::create([this] { changeSuiteAnimationComplete(); })}));
        return;
    }
    // A colour with no sign (logged by the sign): the play goes on without it.
    changeSuiteAnimationComplete();
}

// Reached when the sign has faded, or directly when there was no sign to show. Either way the play
// goes on through the same hook.
void QVUILGameLayer::changeSuiteAnimationComplete() {
    removeChildByTag(kColourChangedSignTag, true);
    colorChangeMessageAnimationCompleteWithCard(topDiscardSprite());
}

void QVUILGameLayer::showColorOption() {
    isCardAnimating = true;
    QVCChangeColorOption* chooser = QVCChangeColorOption::create(this);
    chooser->setPosition(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
    addChild(chooser, 300, kColourChooserTag);
}

// Expects the card whose colour is being chosen on top of the discard pile. The colour is written
// to its info first, then the picture is refreshed from it, and only then does the hook report the
// play. The chooser closes even if the pile is empty.
void QVUILGameLayer::onColorSelected(CardColor color) {
    isCardAnimating = false;
    QVUICardLayer* top = topDiscardSprite();
    if (top) top->cardInfo->updateColorInfoForSpecialCard(color);
    removeChildByTag(kColourChooserTag, true);
    if (!top) return;
    top->updateCardImage();
    playCardWithSelectedColorOption(top);
}

// --- whose turn it is --------------------------------------------------------------------------------

void QVUILGameLayer::highlightValidCards() {
    QVCString* local = localPlayerId();
    // Only a turn under way: between rounds and during a deal the pile must stay shut.
    if (!local || !isHumansTurn() || dealQueue || gameInfo->gameState != kGameStateNewRound) return;
    const engine::Array* valid = QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(local, gameInfo);
    if (!valid->empty()) hasDrawnFromPile = false;
    // Offered exactly while nothing can be played: cards a forced draw brings in the human's turn
    // take back a pile offered at the turn's start, which a draw under a wild's open colour
    // choice would otherwise take from.
    // An owed draw is answered or taken, never drawn from the pile.
    updateCardPileStatus(valid->empty() && !hasDrawnFromPile && gameInfo->stackedDraw <= 0);
    const bool strongly = comfort::marksPlayableStrongly();
    for (engine::Ref* item : *cardLayerDisplayedForPlayer(local)) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        const bool playable = valid->containsObject(sprite->cardInfo);
        sprite->dimTheCard(!playable);
        if (strongly) sprite->mark(playable ? QVUICardLayer::Marking::Playable : QVUICardLayer::Marking::NotPlayable);
    }
}

void QVUILGameLayer::layOutHumansTurn() {
    highlightValidCards();
    // Flat, whatever a touch or a draw's landing left: the dimmed cards show among the others.
    spreadTheCardsForLocalPlayer();
}

void QVUILGameLayer::rememberScoresAtRoundStart() {
    scoresAtRoundStart_.clear();
    for (const engine::Ref* item : *gameInfo->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        const auto seat = static_cast<std::size_t>(player->seqNo);
        if (scoresAtRoundStart_.size() <= seat) scoresAtRoundStart_.resize(seat + 1, 0);
        scoresAtRoundStart_[seat] = player->score;
    }
}

void QVUILGameLayer::updatePlayerSequenceAnimation() {
    for (const engine::Ref* item : *gameInfo->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        auto* space = dynamic_cast<QVUIPlayerPlayArea*>(getChildByTag(getPlayerSpaceTagForPlayerSeqNo(player->seqNo)));
        if (!space) continue;
        const bool current = player->seqNo == gameInfo->currentPlayerSeq;
        if (current && player->seqNo == gameInfo->localPlayerSeq) {
            space->turnState = QVUIPlayerPlayArea::kHumansTurn;
            layOutHumansTurn();
            showPlayHintWhenDue();
        } else if (current) {
            stopActionByTag(kPlayHintActionTag);  // the human's turn is over
            updateCardPileStatus(false);
            space->turnState = QVUIPlayerPlayArea::kComputersTurn;
            if (QVCString* local = localPlayerId()) {
                for (engine::Ref* sprite : *cardLayerDisplayedForPlayer(local))
                    static_cast<QVUICardLayer*>(sprite)->dimTheCard(false);
                // Marked cards stood apart: the hand folds back into its fan.
                if (unmarkHumansHand()) rearrangeCardsForPlayer(local);
            }
        } else {
            space->turnState = QVUIPlayerPlayArea::kNotTheirTurn;
        }
    }
}

void QVUILGameLayer::removeGameDirection() { removeChildByTag(kDirectionTag, true); }

void QVUILGameLayer::updateGameDirection() {
    auto* direction = dynamic_cast<QVUIGameDirectn*>(getChildByTag(kDirectionTag));
    if (!direction) return;
    // A direction of 1 turns the indicator anticlockwise and any other value clockwise, which is
    // also how addGameDirection starts it.
    if (gameInfo->gameDirection == 1) {
        direction->directionAnimationAntiClockwise();
    } else {
        direction->directionAnimationClockwise();
    }
}

// --- touch gating and pausing ---------------------------------------------------------------------------

void QVUILGameLayer::disableAllCardInteractionForLocalPlayer() {
    // Before there are players there are no cards to take out of touch dispatch, so the request is
    // only noted, for enableAllCardInteractionForLocalPlayer to settle.
    if (!gameInfo || gameInfo->players->empty()) {
        isDisablePending = true;
        return;
    }
    if (QVCString* local = localPlayerId())
        for (engine::Ref* sprite : *cardLayerDisplayedForPlayer(local)) touches().removeHandler(static_cast<QVUICardLayer*>(sprite));
}

void QVUILGameLayer::enableAllCardInteractionForLocalPlayer() {
    // A noted disable and the next enable cancel out: that enable adds no handlers and only clears
    // the note. The enable after it works as usual.
    if (!gameInfo || gameInfo->players->empty() || isDisablePending) {
        isDisablePending = false;
        return;
    }
    if (QVCString* local = localPlayerId())
        for (engine::Ref* sprite : *cardLayerDisplayedForPlayer(local))
            touches().addTargetedHandler(static_cast<QVUICardLayer*>(sprite), 0, true);
}

// Sets isPaused, through which isTouchAllowed refuses card touches, then stops the table itself
// and each of its direct children. Flights keep their progress and go on from there after
// resumeAllActions.
void QVUILGameLayer::pauseAllActions() {
    isPaused = true;
    pauseSchedulerAndActions();
    // Walks a copy of the child list that holds its own references, so a change to the children
    // during the loop can't upset it.
    for (const engine::RefPtr<engine::Node>& child : std::vector<engine::RefPtr<engine::Node>>(getChildren()))
        child->pauseSchedulerAndActions();
}

void QVUILGameLayer::resumeAllActions() {
    resumeSchedulerAndActions();
    for (const engine::RefPtr<engine::Node>& child : std::vector<engine::RefPtr<engine::Node>>(getChildren()))
        child->resumeSchedulerAndActions();
    // Cleared last, so cards take touches again only when the table and its children are running.
    isPaused = false;
}
