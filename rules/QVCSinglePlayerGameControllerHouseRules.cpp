// The single-player match's house rules beyond a draw's own: jump-in, seven-zero and the draw
// four's challenge, for the computers and as the human's answers.
#include "rules/QVCSinglePlayerGameController.h"

#include <vector>

#include "engine/core/Log.h"
#include "rules/QVCGameLogic.h"

// The player is found through the card's playerId, so that field must still name whoever played
// it. Any value but seven or zero returns true at once, leaving the caller free to move the turn
// on.
bool QVCSinglePlayerGameController::tradeHandsAfter(QVCCardInfo* card) {
    if (card->value != kCardValue7 && card->value != kCardValue0) return true;
    QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(card->playerId);
    if (!player) return true;
    const int n = gameInfo->getTotalPlayerCount();
    if (card->value == kCardValue7) {
        if (!player->isComputer && n > 2) {
            // The flag stays set until swapHandsWith gets a valid seat; meanwhile canJumpIn
            // refuses every card.
            gameInfo->swapAsked = true;
            delegate_->onChooseSwapTarget(player->playerId);
            return false;
        }
        // At two players the only other hand is the one to take.
        const GameComplexity chooser = player->isComputer ? gameInfo->complexity : kGameComplexityEasy;
        const PlayerSequence target =
            QVCGameLogic::getInstance()->getSwapTarget(player->playerId, gameInfo, chooser);
        swapHands(player, gameInfo->getPlayerInfoForSeqNo(target));
        return true;
    }
    // A zero: each hand to the next player in the direction of play.
    std::vector<QVCString*> inTurnOrder;
    // Going backwards is written as adding n - 1, so the remainder never sees a negative number:
    // with four seats and the step 3, seat 1 gives the order 1, 0, 3, 2.
    const int step = gameInfo->gameDirection == 0 ? 1 : n - 1;
    for (int k = 0; k < n; ++k) {
        const auto seat = static_cast<PlayerSequence>((static_cast<int>(player->seqNo) + k * step) % n);
        if (QVCPlayerInfo* each = gameInfo->getPlayerInfoForSeqNo(seat)) inTurnOrder.push_back(each->playerId);
    }
    gameInfo->cardManager->passHandsAround(inTurnOrder);
    if (expertWatches()) expertMemory_.sawHandsPassedOn(n, gameInfo->gameDirection == 0);
    delegate_->onHandsPassedOn();
    return true;
}

void QVCSinglePlayerGameController::swapHands(QVCPlayerInfo* first, QVCPlayerInfo* second) {
    // A missing player or a swap with oneself changes no hand and reports nothing; tradeHandsAfter
    // still returns true, so the turn goes on.
    if (!first || !second || first == second) return;
    // A ring of two is a plain swap, so the call that passes hands on for a zero serves here too.
    QVCString* both[] = {first->playerId, second->playerId};
    gameInfo->cardManager->passHandsAround(both);
    if (expertWatches()) expertMemory_.sawHandsSwapped(first->seqNo, second->seqNo);
    delegate_->onHandsSwapped(first->playerId, second->playerId);
}

void QVCSinglePlayerGameController::swapHandsWith(PlayerSequence seat) {
    if (!gameInfo || !gameInfo->swapAsked) {
        ENGINE_LOG_ERROR("swapHandsWith without a seven's swap to choose");
        return;
    }
    QVCPlayerInfo* self = currentPlayer();
    QVCPlayerInfo* other = gameInfo->getPlayerInfoForSeqNo(seat);
    // A refused seat leaves swapAsked set, so the choice can be made again.
    if (!self || !other || other == self) {
        ENGINE_LOG_ERROR("swapHandsWith seat %d: no other player sits there", static_cast<int>(seat));
        return;
    }
    gameInfo->swapAsked = false;
    swapHands(self, other);
    // The turn was held back when the seven was played; the top discard now takes it on.
    setNextPlayerSequenceWithLastPlayedCard(gameInfo->cardManager->getTopDiscardedCard());
}

// Expects currentPlayerSeq to have moved on to the next player already. The search starts one step
// past that seat: with four seats, the step 3 and seat 2 next, it tries 1, 0 and 3.
bool QVCSinglePlayerGameController::computerJumpsIn(const QVCCardInfo* card) {
    const int n = gameInfo->getTotalPlayerCount();
    const int step = gameInfo->gameDirection == 0 ? 1 : n - 1;
    const int next = static_cast<int>(gameInfo->currentPlayerSeq);
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    for (int k = 1; k < n; ++k) {
        QVCPlayerInfo* player = gameInfo->getPlayerInfoForSeqNo(static_cast<PlayerSequence>((next + k * step) % n));
        if (!player || !player->isComputer || sameText(player->playerId, card->playerId)) continue;
        // Only whether a card exists counts here; the card itself is not kept.
        if (!logic->getJumpInCard(player->playerId, gameInfo, gameInfo->complexity)) continue;
        gameInfo->currentPlayerSeq = player->seqNo;
        gameInfo->jumpingIn = true;
        delegate_->onJumpIn(player->playerId);
        delegate_->onCurrentPlayerSeqChanged();
        computerTurnState_ = kComputerTurn;
        return true;
    }
    return false;
}

bool QVCSinglePlayerGameController::canJumpIn(const QVCCardInfo* card) const {
    if (!card || !gameInfo || !gameInfo->houseRules.jumpIn || !gameInfo->jumpInOpen) return false;
    if (gameInfo->gameState != kGameStateNewRound || gameInfo->stackedDraw > 0 || gameInfo->swapAsked) return false;
    // Out-of-turn play is open only while a computer's turn is pending, not while the controller
    // is idle.
    if (computerTurnState_ != kComputerTurn && computerTurnState_ != kComputerThinking) return false;
    if (!gameInfo->cardManager->isInItsOwnersHand(card)) return false;
    const QVCPlayerInfo* owner = gameInfo->getPlayerInfoForPlayerId(card->playerId);
    const QVCCardInfo* top = gameInfo->cardManager->getTopDiscardedCard();
    // Nobody may jump in on a card they played themselves.
    if (!owner || owner->isComputer || !top || sameText(top->playerId, card->playerId)) return false;
    return canBeJumpedOn(top->value) && card->value == top->value && card->color == top->color;
}

void QVCSinglePlayerGameController::jumpIn(QVCCardInfo* card) {
    if (!canJumpIn(card)) {
        ENGINE_LOG_ERROR("jumpIn with a card that may not jump in now");
        return;
    }
    QVCPlayerInfo* owner = gameInfo->getPlayerInfoForPlayerId(card->playerId);
    // The computer whose turn it was never moves.
    computerTurnState_ = kComputerIdle;
    thinkingTime_ = 0.0f;
    isPassApplicable_ = false;
    // May still be set by computerJumpsIn, when the human gets in before a computer that was about
    // to jump in.
    gameInfo->jumpingIn = false;
    gameInfo->currentPlayerSeq = owner->seqNo;
    delegate_->onJumpIn(owner->playerId);
    delegate_->onCurrentPlayerSeqChanged();
    playCard(card);
}

void QVCSinglePlayerGameController::challengeDrawFour() {
    if (!gameInfo || !gameInfo->drawFourChallengeable || gameInfo->stackedDraw <= 0) {
        ENGINE_LOG_ERROR("challengeDrawFour without a draw four to challenge");
        return;
    }
    QVCPlayerInfo* challenger = currentPlayer();
    // The player challenged is read from the top discard, so the draw four must still lie there.
    const QVCCardInfo* drawFour = gameInfo->cardManager->getTopDiscardedCard();
    QVCPlayerInfo* culprit = drawFour ? gameInfo->getPlayerInfoForPlayerId(drawFour->playerId) : nullptr;
    if (!challenger || !culprit) return;
    // Read before the flags are cleared below. The owed count is dropped too, since a fixed four
    // or six cards replaces it.
    const bool caught = gameInfo->drawFourBluffed;
    gameInfo->stackedDraw = 0;
    gameInfo->drawFourChallengeable = false;
    gameInfo->drawFourBluffed = false;
    delegate_->onChallengeResolved(challenger->playerId, caught);
    if (caught) {
        // Set before the deal, because dealing already reports to the screen and the turn is
        // settled after that.
        turnStaysAfterDraw_ = true;
        dealAndShow(4, culprit->playerId);
    } else {
        dealAndShow(6, challenger->playerId);
    }
}

// Tries the answers in a fixed order: stacking, then a challenge, then taking the cards.
void QVCSinglePlayerGameController::computerAnswersOwedDraw(QVCPlayerInfo* player) {
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    const QVCCardInfo* top = gameInfo->cardManager->getTopDiscardedCard();
    if (top && canAnswerWithStack(top->value)) {
        if (QVCCardInfo* answer = logic->getStackAnswer(player->playerId, gameInfo, gameInfo->complexity)) {
            // This only announces the card. The debt stands until the screen answers with
            // playCard.
            delegate_->onCardPlayedForComputer(answer->playerId, answer);
            return;
        }
    }
    if (gameInfo->drawFourChallengeable && logic->challengesDrawFour(gameInfo, gameInfo->complexity)) {
        challengeDrawFour();
        return;
    }
    takeStackedDraw();
}
