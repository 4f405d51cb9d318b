// One seat of a match: id, display name, score, who plays it, seat number and twister protection.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCString.h"

class QVCPlayerInfo : public engine::Ref {
public:
    // A new autoreleased player, initialised with initWithPlayerIdAndPlayerAlias.
    static QVCPlayerInfo* create(QVCString* playerId, QVCString* playerAlias);

    virtual bool initWithPlayerIdAndPlayerAlias(QVCString* newPlayerId, QVCString* newPlayerAlias);

    // The id is also the owner text of the player's cards; single-player matches pass one object
    // for both id and alias.
    engine::RefPtr<QVCString> playerId;
    engine::RefPtr<QVCString> playerAlias;
    int score = 0;  // points, or rounds won; never reset during a match
    int isComputer = 0;
    PlayerSequence seqNo = kPlayerSequenceFirst;
    int twisterProtection = 0;
    // The match's tallies, for the player's record: cards played, cards drawn (not dealt), rounds won.
    int cardsPlayed = 0;
    int cardsDrawn = 0;
    int roundsWon = 0;

protected:
    QVCPlayerInfo() = default;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
};
