// The rules every match controller shares: the next seat after a card, forced draws with twister
// protection, the twister's effect, scores and the end of a round. A concrete controller supplies
// the plays, passes, draws and the reactions to the table's finished animations.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCString.h"

class QVCGameController : public engine::Ref {
public:
    // Per-frame step with the frame time in seconds; the engine's objects have no hook of their own.
    virtual void update(float deltaTime);

    virtual void onUIDrawCardComplete();
    virtual void onGameRoundEndUIUpdateComplete();
    virtual void onUIPlayerPassedTurnComplete();
    virtual void onAllCardDistributionComplete();
    virtual void playCard(QVCCardInfo* card);
    virtual void passTheTurn();
    virtual void drawCardsForOtherPlayer(int count, QVCString* playerId);
    virtual void drawCardsFromPileForCurrentPlayer();
    virtual void drawCardsForCurrentPlayer(int count);

    // Every player in seat order (new array).
    engine::Array* getAllValidPlayers() const;
    // The seat after the current one given the card just played (null for a pass or a draw).
    // Changes nothing but the direction, and that only for a reverse.
    PlayerSequence getNextPlayerSequenceForCardInfo(QVCCardInfo* card);
    // Starts the draw a draw two or draw four demands of the current player (already the victim),
    // with any draws stacked before it; true when a draw started. With stacking, a victim holding
    // a card of the same value draws nothing yet: the draw is stacked on it (stackedDraw) for it
    // to answer with that card or to take with takeStackedDraw(). With the challenge, a lone draw
    // four is owed the same way, and drawFourChallengeable says it may be challenged.
    bool checkForCardDrawing(QVCCardInfo* card);
    // The current player takes the draws owed by it.
    void takeStackedDraw();
    bool validateTwisterEffectForCard(QVCCardInfo* card);
    void resetTwisterProtection();
    int getScoreForCard(const QVCCardInfo* card) const;
    // The points of every card left in the other players' hands.
    int calcuateTotalScoreForPlayer(const QVCString* playerId) const;
    // Books the round for the owner of the card that emptied a hand.
    GameState getGameStateForRoundOverForCard(QVCCardInfo* card);

    QVCGameInfo* getGameInfo() const { return gameInfo.get(); }

protected:
    QVCGameController() = default;
    // Whether stacking is on and the current player holds a card of this value to answer with.
    bool canAnswerWithStack(CardValue value) const;
    explicit QVCGameController(QVCGameInfo* info) : gameInfo(info) {}

    engine::RefPtr<QVCGameInfo> gameInfo;
};
