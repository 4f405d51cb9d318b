// The game screen's side of the house rules: a draw owed to the human answered with a card, taken
// or challenged; the human's jump-in and the lit drop target while one is open; the seat a seven
// takes a hand from; the hands flown to their new owners; and the seat messages of each moment.
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVUICardLayer.h"

void QVUILSinglePlayerGameLayer::onDrawOwed(QVCString* playerId, int owed) {
    const bool challengeable = gameInfo->drawFourChallengeable;
    if (challengeable) showHouseRuleMessage("HouseChallengeAsk", playerId);
    offerDrawAnswer(owed, challengeable);
    showStackedTotal();
}

void QVUILSinglePlayerGameLayer::takeOwedDraw() {
    withdrawDrawAnswer();
    stepTaken_ = true;
    controller->takeStackedDraw();
}

void QVUILSinglePlayerGameLayer::challengeOwedDraw() {
    withdrawDrawAnswer();
    stepTaken_ = true;
    controller->challengeDrawFour();
}

void QVUILSinglePlayerGameLayer::onChallengeResolved(QVCString* challengerId, bool caught) {
    // Caught: the draw four's player, whose card lies on top, is the one who draws.
    const QVCCardInfo* drawFour = gameInfo->cardManager->getTopDiscardedCard();
    if (caught && drawFour) {
        showHouseRuleMessage("HouseCaught", drawFour->playerId.get());
    } else {
        showHouseRuleMessage("HouseChallengeFailed", challengerId);
    }
}

// --- jump-in ------------------------------------------------------------------------------------------

bool QVUILSinglePlayerGameLayer::mayJumpIn(const QVCCardInfo* card) const {
    return gameInfo && gameInfo->jumpInOpen && !isHumansTurn() && !isPaused && controller->canJumpIn(card);
}

bool QVUILSinglePlayerGameLayer::holdsAJumpIn() const {
    if (!gameInfo || !gameInfo->jumpInOpen || isHumansTurn() || isPaused || cardOnItsWay_) return false;
    QVCString* local = localPlayerId();
    if (!local) return false;
    for (const engine::Ref* item : *cardLayerDisplayedForPlayer(local))
        if (controller->canJumpIn(static_cast<const QVUICardLayer*>(item)->cardInfo)) return true;
    return false;
}

void QVUILSinglePlayerGameLayer::onJumpIn(QVCString* playerId) {
    lightDropTarget(false);
    showHouseRuleMessage("HouseJumpIn", playerId);
}

// --- seven-zero ------------------------------------------------------------------------------------------

void QVUILSinglePlayerGameLayer::onChooseSwapTarget(QVCString* playerId) {
    showHouseRuleMessage("HouseChooseSwap", playerId);
    offerSeatChoice();
}

void QVUILSinglePlayerGameLayer::seatChosen(PlayerSequence seat) {
    stepTaken_ = true;
    controller->swapHandsWith(seat);
}

void QVUILSinglePlayerGameLayer::onHandsSwapped(QVCString* a, QVCString*) {
    showHouseRuleMessage("HouseSwap", a);
    relayHandsAnimated();
}

void QVUILSinglePlayerGameLayer::onHandsPassedOn() {
    // The zero on top is the card that passed them.
    if (const QVCCardInfo* zero = gameInfo->cardManager->getTopDiscardedCard())
        showHouseRuleMessage("HouseHandsPassed", zero->playerId.get());
    relayHandsAnimated();
}
