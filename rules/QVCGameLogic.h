// The computer opponents' choices at three strengths and the expert's search, the colour they name
// for a wild card, and the list of playable cards that the table also uses for the human. The
// expert searches for its card alone: every other choice it makes as the hard computer does.
#pragma once

#include <vector>

#include "engine/core/Array.h"
#include "rules/ExpertMemory.h"
#include "rules/ExpertSearch.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCHand.h"
#include "rules/QVCObject.h"
#include "rules/QVCString.h"

class QVCGameLogic : public QVCObject {
public:
    static QVCGameLogic* getInstance();

    // The player's cards, in hand order, that may go on the top card (new array).
    engine::Array* getValidCardsThatCanBePlayed(const QVCString* playerId, const QVCGameInfo* gameInfo) const;
    // The same without a new list, for a caller that only reads it: valid until the next query or
    // choice of this service.
    const std::vector<QVCCardInfo*>& validCardsThatCanBePlayed(const QVCString* playerId,
                                                               const QVCGameInfo* gameInfo) const;
    // Whether the card is in its owner's hand and may go on the top card: the same test for one
    // card. Both know the house rules' moments: with draws owed only a card that stacks on them,
    // and nothing while a seven's swap is being chosen.
    bool canBePlayed(const QVCCardInfo* card, const QVCGameInfo* gameInfo) const;
    // The colour held most in the hand; ties go to green, red, yellow, blue in that order.
    CardColor getNewColorChangeForCardsInHand(const QVCString* playerId, const QVCGameInfo* gameInfo) const;

    // Each returns a valid card or null; a wild or draw four comes back with a colour named.
    QVCCardInfo* getNextCardForEasyMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const;
    QVCCardInfo* getNextCardForMediumMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const;
    // nextPlayerId: who plays after this player in the current direction.
    QVCCardInfo* getNextCardForHardMode(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                        const QVCString* nextPlayerId) const;

    // The expert's card: a search over the hands it has not seen, from what memory saw of them.
    // drew: draw and play, and the player has drawn this turn. Its random numbers are its own,
    // seeded from the match's state without drawing from it: one position, one choice.
    QVCCardInfo* getNextCardForExpertMode(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                          const expert::Memory& memory, bool drew) const;
    // The expert's bound per decision: the simulator and the tests may change it.
    const expert::Budget& getExpertBudget() const { return expertBudget_; }
    void setExpertBudget(const expert::Budget& budget) { expertBudget_ = budget; }

    // With draws stacked on the player: the card of the top card's value it answers with (a draw
    // four with a colour named), or null to take the draws (always without stacking). Hard always answers when it can, as
    // passing the draws on costs nothing; medium answers or not at random; easy keeps its draw
    // cards and takes the draws. The expert answers as hard does.
    QVCCardInfo* getStackAnswer(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                GameComplexity complexity) const;

    // The house rules' other choices of a computer. Hard plays each where it gains; medium at
    // random, one time in two; easy never notices a chance. A strength beyond hard chooses as hard.
    //
    // With a draw four owed that may be challenged: whether to challenge it. Hard challenges a
    // player still holding four cards or more, who more likely than not kept one of the colour.
    bool challengesDrawFour(const QVCGameInfo* gameInfo, GameComplexity complexity) const;
    // The player's twin of the top card it jumps in with, or null to let the chance go. Hard
    // always sheds the card out of turn.
    QVCCardInfo* getJumpInCard(const QVCString* playerId, const QVCGameInfo* gameInfo,
                               GameComplexity complexity) const;
    // Whose hand the player of a seven takes: hard the smallest hand (the first of them after the
    // player in the direction of play), medium any other player, easy the next player.
    PlayerSequence getSwapTarget(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                 GameComplexity complexity) const;
    // The player's card of the top card's colour and value, for a top card that may be jumped on;
    // null when it holds none.
    QVCCardInfo* twinOfTopCard(const QVCString* playerId, const QVCGameInfo* gameInfo) const;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    QVCGameLogic() = default;

    expert::Budget expertBudget_;

    // The card, with a colour named for it when it is a wild or draw four still without one.
    QVCCardInfo* withColorNamed(QVCCardInfo* card, const QVCString* playerId, const QVCGameInfo* gameInfo) const;
    // Easy play's order of preference among the hand's playable cards, shared by hard play.
    QVCCardInfo* followTopCard(const QVCHand* hand, const QVCCardInfo* top, const QVCString* playerId,
                               const QVCGameInfo* gameInfo) const;
};
