// The match record: players, turn, direction, options, round, state, last winner and the deck of
// the current round. The rules and the controller change it; everyone else reads it.
#pragma once

#include "engine/core/Array.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCMatchSettings.h"
#include "rules/QVCObject.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"

class QVCGameInfo : public QVCObject {
public:
    // A new autoreleased, zero-filled record; initialise it before use.
    static QVCGameInfo* create();

    // Complexity from the settings, then initGameWithTryoutGame. False when the card data cannot
    // make a match (the deck's getRefusal() says why).
    bool initNewSinglePlayerGameWithTryoutGame(bool tryout, QVCMatchSettings& settings);
    // Fixes the options (stored ones, or random ones for a tryout match, which leaves the store
    // alone), builds the first deck, empties the players, round 1.
    void initGameWithTryoutGame(bool tryout, QVCMatchSettings& settings);

    void addPlayerInfo(QVCPlayerInfo* player);
    int getTotalPlayerCount() const { return static_cast<int>(players->count()); }
    QVCPlayerInfo* getPlayerInfoForSeqNo(PlayerSequence seq) const;
    // Where the seat's player is in the list; -1 when nobody sits there. Player k sits in seat k;
    // the list is searched only when it was built otherwise.
    int positionOfSeat(PlayerSequence seq) const {
        const auto at = static_cast<std::size_t>(seq);
        if (seq >= 0 && at < players->count() && players->objectAtIndexAs<QVCPlayerInfo>(at)->seqNo == seq) {
            return static_cast<int>(at);
        }
        return positionOfSeatInList(seq);
    }
    // Matched by text: a different object with the same text finds the same player.
    QVCPlayerInfo* getPlayerInfoForPlayerId(const QVCString* playerId) const;

    // The starting card first, then seven cards to each player in seat order.
    void dealCardsToAllPlayers();
    void updateCardToDicardPile(QVCCardInfo* card);
    // Nothing owed, asked or open: a round's start, or its end.
    void clearHouseRuleMoments();
    // Next round: a fresh full deck of the match's card data (a file edited since waits for the
    // next match) for the same players, scores and options. Always true.
    bool startNewGameRound();

    engine::RefPtr<engine::Array> players;  // QVCPlayerInfo; element k sits in seat k
    PlayerSequence currentPlayerSeq = kPlayerSequenceFirst;
    PlayerSequence localPlayerSeq = kPlayerSequenceFirst;
    engine::RefPtr<QVCCardManager> cardManager;  // the deck of the current round
    GameComplexity complexity = kGameComplexityEasy;
    GameWinConditionType winCondition = kGameWinConditionScore;
    GameTypeDetails typeDetails = kGameScore250;
    GameDrawMode drawMode = kGameDrawModeDrawOnly;
    GameTwisterMode twisterMode = kGameTwisterEnabled;
    HouseRules houseRules;
    // The cards the current player owes from draws stacked on it (or from a draw four it may
    // challenge), which it may still answer; 0 when nothing is owed.
    int stackedDraw = 0;
    // The owed draw is a lone draw four its victim may challenge, and whether its player held a
    // card of the colour it was played on (a challenge then catches it).
    bool drawFourChallengeable = false;
    bool drawFourBluffed = false;
    // The top card was just played and nothing has moved since: its twin may jump in on it.
    bool jumpInOpen = false;
    // The current player is a computer jumping in with the top card's twin.
    bool jumpingIn = false;
    // The human played a seven and chooses whose hand to swap with; the turn waits for it.
    bool swapAsked = false;
    int gameDirection = 0;  // 0: towards higher seats; 1: towards lower seats
    GameState gameState = kGameStateInit;
    int roundNumber = 0;
    // Not owned: the winner's own id object, which lives as long as the players list.
    QVCString* lastRoundWinnerId = nullptr;

protected:
    QVCGameInfo();

private:
    int positionOfSeatInList(PlayerSequence seq) const;

    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
};
