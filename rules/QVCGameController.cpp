// Turn order, forced draws, twister, scoring and the end of a round.
#include "rules/QVCGameController.h"

#include <span>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/Log.h"

namespace {

// Turns a played card into its effects: the next seat, any forced draw, the twister's shield and
// colour, and the booking of a finished round. The methods share the match record in gameInfo, and
// cards move only through virtual draw methods that merely log here, so a subclass has to override
// them. checkForCardDrawing treats currentPlayerSeq as the victim, so the seat from
// getNextPlayerSequenceForCardInfo must be stored before it runs. A draw that may still be
// answered waits in stackedDraw until another draw card adds to it or takeStackedDraw settles it.
const char* textOf(const QVCString* text) { return text ? text->getCString() : ""; }

// Leaves before walking the list when debug logging is off, because the turn calculation calls
// this each time.
void logPlayers(const engine::Array* players) {
    if (!engine::log::enabled(engine::LogLevel::Debug)) return;
    for (engine::Ref* object : *players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        ENGINE_LOG("PlayerId: %s, PlayerAlias: %s has SeqNo: %d", textOf(player->playerId),
                   textOf(player->playerAlias), static_cast<int>(player->seqNo));
    }
}

}  // namespace

void QVCGameController::update(float) {}

void QVCGameController::onUIDrawCardComplete() {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}
void QVCGameController::onGameRoundEndUIUpdateComplete() {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}
void QVCGameController::onUIPlayerPassedTurnComplete() {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}
void QVCGameController::onAllCardDistributionComplete() {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}
void QVCGameController::playCard(QVCCardInfo*) {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}
void QVCGameController::passTheTurn() { ENGINE_LOG("This should be implemented by their respective sub-classes"); }
void QVCGameController::drawCardsForOtherPlayer(int, QVCString*) {
    ENGINE_LOG("To be implemented by their respective sub class");
}
void QVCGameController::drawCardsFromPileForCurrentPlayer() {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}
void QVCGameController::drawCardsForCurrentPlayer(int) {
    ENGINE_LOG("This should be implemented by their respective sub-classes");
}

// Copies into a separate array, so adding to or removing from the result leaves the match's own
// list alone. Without a match record the result is empty, not null.
engine::Array* QVCGameController::getAllValidPlayers() const {
    engine::Array* result = engine::Array::create();
    if (!gameInfo) return result;
    logPlayers(gameInfo->players);
    result->addObjectsFromArray(gameInfo->players);
    return result;
}

// Works on positions in the player list, not on seat numbers: finds the current player's position,
// steps one or two places in the play direction, wraps, and returns the seat found there. The new
// seat is not stored; that is left to the caller. Ask only once per played reverse, since a second
// call would turn the direction back.
PlayerSequence QVCGameController::getNextPlayerSequenceForCardInfo(QVCCardInfo* card) {
    if (!gameInfo) return kPlayerSequenceFirst;
    // Every player in seat order, as getAllValidPlayers gives them, without a list of its own.
    const engine::Array* players = gameInfo->players;
    logPlayers(players);
    const int n = static_cast<int>(players->count());
    if (n == 0) return gameInfo->currentPlayerSeq;

    const int current = gameInfo->positionOfSeat(gameInfo->currentPlayerSeq);
    // With nobody in the current seat there is no position to step from, so the turn stays where
    // it is.
    if (current < 0) {
        ENGINE_LOG_ERROR("Current seat %d has no player", static_cast<int>(gameInfo->currentPlayerSeq));
        return gameInfo->currentPlayerSeq;
    }

    int offset = 1;
    // The direction flips before the step is taken, so the reverse itself already moves the new
    // way. With three players, position 0 and direction 0, the direction becomes 1 and the next
    // position is 2.
    if (card && card->value == kCardValueReverse) {
        ENGINE_LOG("Reverse played changing the play direction");
        gameInfo->gameDirection = gameInfo->gameDirection == 0 ? 1 : 0;
        // With two players a reverse gives the same player another turn.
        if (n == 2) return gameInfo->currentPlayerSeq;
    }
    if (card && card->value == kCardValueSkip) {
        ENGINE_LOG("Skip played, setting to skip the next player");
        offset = 2;
    }

    int next = 0;
    if (gameInfo->gameDirection == 0) {
        ENGINE_LOG("Offset: %d, currPlayerIndex: %d, totalActivePlayers: %d", offset, current, n);
        // Four players, position 3 and a skip give (3 + 2) % 4 = 1, passing over position 0.
        next = (current + offset) % n;
    } else {
        ENGINE_LOG("Going in clock wise direction");
        // Can go below zero, and % keeps the sign in C++. Four players, position 0 and a skip give
        // -2; -2 % 4 is -2, adding 4 gives 2, so position 2 is next.
        int difference = current - offset;
        ENGINE_LOG("Offset: %d, currPlayerIndex: %d, totalActivePlayers: %d, seqDiff: %d", offset, current, n,
                   difference);
        // Wraps for any offset: d + n alone would stay negative at a table of one.
        next = ((difference % n) + n) % n;
    }
    ENGINE_LOG("Next Player Index: %d", next);
    auto* player = players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(next));
    ENGINE_LOG("Next Player Info: %s, %s, Seq No: %d", textOf(player->playerId), textOf(player->playerAlias),
               static_cast<int>(player->seqNo));
    return player->seqNo;
}

bool QVCGameController::checkForCardDrawing(QVCCardInfo* card) {
    if (!card || !gameInfo || (card->value != kCardValueDraw2 && card->value != kCardValueDraw4)) return false;
    // Read before stackedDraw is cleared below; afterwards a lone draw four could not be told from
    // one laid on an earlier draw.
    const bool lone = gameInfo->stackedDraw == 0;
    // Four cards already owed and a draw two on top make 6.
    const int owed = gameInfo->stackedDraw + (card->value == kCardValueDraw2 ? 2 : 4);
    // The old debt now lives in owed alone. It is written back only if the victim may still
    // answer, so a draw started from here runs with stackedDraw at 0, unlike one from
    // takeStackedDraw.
    gameInfo->stackedDraw = 0;
    gameInfo->drawFourChallengeable = false;
    QVCPlayerInfo* victim = gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq);
    // The shield works against a draw two only, and is not used up here: it stays until
    // resetTwisterProtection runs. A draw two leaves the direction alone, so the lookup gives the
    // victim's neighbour; with two players that is the one who played the card.
    if (card->value == kCardValueDraw2 && victim && victim->twisterProtection == 1) {
        // The shield passes the whole draw on to the player after, who cannot answer it.
        QVCPlayerInfo* passedTo = gameInfo->getPlayerInfoForSeqNo(getNextPlayerSequenceForCardInfo(card));
        if (passedTo) {
            drawCardsForOtherPlayer(owed, passedTo->playerId);
            return true;
        }
    }
    const bool challengeable = card->value == kCardValueDraw4 && lone && gameInfo->houseRules.challenge;
    gameInfo->drawFourBluffed = challengeable && gameInfo->drawFourBluffed;  // kept only for a challenge
    // Returning false here means the draw is postponed, not cancelled. With 2 owed, a second draw
    // two against a victim holding another one leaves stackedDraw at 4 and no card drawn.
    if (canAnswerWithStack(card->value) || challengeable) {
        gameInfo->stackedDraw = owed;
        gameInfo->drawFourChallengeable = challengeable;
        return false;
    }
    drawCardsForCurrentPlayer(owed);
    return true;
}

// Looks only for the same value, whatever the colour. The caller must have checked gameInfo, as
// checkForCardDrawing does.
bool QVCGameController::canAnswerWithStack(CardValue value) const {
    if (!gameInfo->houseRules.stacking || !gameInfo->cardManager) return false;
    const QVCPlayerInfo* victim = gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq);
    const QVCHand* hand = victim ? gameInfo->cardManager->getHandOfPlayer(victim->playerId) : nullptr;
    return hand && hand->holds(value);
}

void QVCGameController::takeStackedDraw() {
    if (!gameInfo || gameInfo->stackedDraw <= 0) return;
    const int owed = gameInfo->stackedDraw;
    // Still owed while the draw is reported: the screen tells it from a draw from the pile.
    drawCardsForCurrentPlayer(owed);
    // QVCGameLogic holds back ordinary plays while stackedDraw is above 0, so this is also what
    // frees the hand again.
    gameInfo->stackedDraw = 0;
    gameInfo->drawFourChallengeable = false;
    gameInfo->drawFourBluffed = false;
}

// Expects the twister to be on the discard pile already, since it takes the second entry as the
// card beneath it. The result is true for any twister, even when its owner is not found.
bool QVCGameController::validateTwisterEffectForCard(QVCCardInfo* card) {
    if (!card || !gameInfo || card->value != kCardValueTwister) return false;

    // Must come before the owner's shield is set, or it would wipe that one too. Together the two
    // steps leave at most one player shielded.
    resetTwisterProtection();
    if (QVCPlayerInfo* owner = gameInfo->getPlayerInfoForPlayerId(card->playerId)) owner->twisterProtection = 1;

    const std::span<QVCCardInfo* const> discarded =
        gameInfo->cardManager ? gameInfo->cardManager->getCardsDiscarded() : std::span<QVCCardInfo* const>();
    // Nothing lies beneath the twister to copy a colour from, so it becomes blue.
    if (discarded.size() < 2) {
        ENGINE_LOG("[ERROR] Twister is the first card played");
        card->updateColorInfoForSpecialCard(kCardColorBlue);
    } else {
        const QVCCardInfo* below = discarded[1];
        // The picture name is built only for the log line.
        ENGINE_LOG("[TWISTER] Updating the color of twister to : %d from last card played %s",
                   static_cast<int>(below->color), below->getImageName().c_str());
        card->updateColorInfoForSpecialCard(below->color);
    }
    return true;
}

void QVCGameController::resetTwisterProtection() {
    if (!gameInfo) return;
    for (engine::Ref* object : *gameInfo->players) static_cast<QVCPlayerInfo*>(object)->twisterProtection = 0;
}

int QVCGameController::getScoreForCard(const QVCCardInfo* card) const {
    if (!card) return 0;
    switch (card->value) {
        case kCardValue0: case kCardValue1: case kCardValue2: case kCardValue3: case kCardValue4:
        case kCardValue5: case kCardValue6: case kCardValue7: case kCardValue8: case kCardValue9:
            // The score is the enum value itself, so renumbering these constants would change the
            // scoring.
            return static_cast<int>(card->value);
        case kCardValueSkip:
        case kCardValueReverse:
        case kCardValueDraw2:
            return 20;
        case kCardValueWild:
        case kCardValueDraw4:
            return 30;
        case kCardValueTwister:
            return 50;
    }
    return 0;
}

// Reads the hands as they stand, so it has to run before the next round is dealt. Others left with
// a skip and a twister give 20 + 50 = 70; a player without a hand adds nothing.
int QVCGameController::calcuateTotalScoreForPlayer(const QVCString* playerId) const {
    if (!gameInfo || !gameInfo->cardManager) return 0;
    int total = 0;
    for (engine::Ref* object : *gameInfo->players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        if (sameText(player->playerId, playerId)) continue;
        const QVCHand* hand = gameInfo->cardManager->getHandOfPlayer(player->playerId);
        if (!hand) continue;
        for (const QVCCardInfo* card : *hand) total += getScoreForCard(card);
    }
    return total;
}

// Call once per round: each call adds to roundsWon and score again. The score holds points or
// rounds won, depending on winCondition, and is compared with typeDetails in both cases.
GameState QVCGameController::getGameStateForRoundOverForCard(QVCCardInfo* card) {
    QVCPlayerInfo* winner = gameInfo && card ? gameInfo->getPlayerInfoForPlayerId(card->playerId) : nullptr;
    if (!winner) {
        ENGINE_LOG_ERROR("Round over for a card without a player");
        return kGameStateRoundEnded;
    }
    gameInfo->lastRoundWinnerId = winner->playerId;
    ++winner->roundsWon;
    ENGINE_LOG("User id: %s, alias: %s has won the round", textOf(winner->playerId), textOf(winner->playerAlias));

    switch (gameInfo->winCondition) {
        case kGameWinConditionScore: {
            ENGINE_LOG("Win Condition is kGameWinConditionScore");
            const int collected = calcuateTotalScoreForPlayer(winner->playerId);
            winner->score += collected;
            ENGINE_LOG("User %s has added a score of %d and total score is %d", textOf(winner->playerId), collected,
                       winner->score);
            // Reaching the target exactly is enough: with a target of 250, a winner on 230 who
            // collects 20 ends the match.
            return winner->score >= gameInfo->typeDetails ? kGameStateEnded : kGameStateRoundEnded;
        }
        case kGameWinConditionRounds:
            winner->score += 1;
            // At least, not equal: a corrupt stored target below the count must still end the match.
            return winner->score >= gameInfo->typeDetails ? kGameStateEnded : kGameStateRoundEnded;
    }
    // Reached only for a win condition outside the two above; roundsWon has gone up by then, but
    // the score has not.
    ENGINE_LOG("ERROR!!!!!!!!!!!!!!!!!!!");
    return kGameStateRoundEnded;
}
