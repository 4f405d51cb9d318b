// The game screen's side of the house rules: a draw owed to the human answered with a card, taken
// or challenged; the human's jump-in and the lit drop target while one is open; the seat a seven
// takes a hand from; the hands flown to their new owners; and the seat messages of each moment.
#include <algorithm>
#include <vector>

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

void QVUILSinglePlayerGameLayer::showJumpInWindow() {
    std::vector<QVUICardLayer*> open;
    QVCString* local = localPlayerId();
    if (local && gameInfo->jumpInOpen && !isHumansTurn() && !isPaused && !cardOnItsWay_) {
        for (engine::Ref* item : *cardLayerDisplayedForPlayer(local)) {
            auto* card = static_cast<QVUICardLayer*>(item);
            if (controller->canJumpIn(card->cardInfo)) open.push_back(card);
        }
    }
    lightDropTarget(!open.empty());
    const auto isOpen = [&open](const QVUICardLayer* card) { return std::find(open.begin(), open.end(), card) != open.end(); };
    bool unmarked = false;
    for (auto at = jumpInsMarked_.begin(); at != jumpInsMarked_.end();) {
        if (isOpen(at->get())) {
            ++at;
            continue;
        }
        (*at)->mark(QVUICardLayer::Marking::None);
        at = jumpInsMarked_.erase(at);
        unmarked = true;
    }
    for (QVUICardLayer* card : open) {
        const bool marked = std::any_of(jumpInsMarked_.begin(), jumpInsMarked_.end(),
                                        [card](const engine::RefPtr<QVUICardLayer>& m) { return m.get() == card; });
        if (marked) continue;
        card->mark(QVUICardLayer::Marking::Playable);
        jumpInsMarked_.emplace_back(card);
    }
    // The human's own turn marks its cards as it marks them.
    if (unmarked && isHumansTurn()) highlightValidCards();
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
