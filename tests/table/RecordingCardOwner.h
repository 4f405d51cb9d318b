// A stand-in for the table that owns the cards under test: it answers the card's questions as
// told and records every call, in order, by name.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "table/CardSpriteProtocol.h"
#include "table/QVUICardLayer.h"

namespace tabletest {

class RecordingCardOwner : public CardSpriteProtocol {
public:
    void bringTouchedCardToFront(QVUICardLayer*) override { calls.push_back("bringTouchedCardToFront"); }
    void playCard(QVUICardLayer*) override { calls.push_back("playCard"); }
    bool isMoveAllowed(QVUICardLayer*) override {
        calls.push_back("isMoveAllowed");
        return moveAllowed;
    }
    bool isCurrPlayerCard(QVUICardLayer*) override {
        calls.push_back("isCurrPlayerCard");
        return ownCard;
    }
    void reorderAllCards(QVUICardLayer*) override { calls.push_back("reorderAllCards"); }
    bool isCardPlayable(QVUICardLayer* card) override {
        calls.push_back("isCardPlayable");
        if (playable && card->getParent()) card->getParent()->reorderChild(card, 2000);  // as the table raises it
        return playable;
    }
    void spreadTheCards(QVUICardLayer*) override { calls.push_back("spreadTheCards"); }
    void updateCardStateAsAnimating(bool animating) override {
        calls.push_back(animating ? "updateCardStateAsAnimating(true)" : "updateCardStateAsAnimating(false)");
    }
    bool isTouchAllowed() override {
        calls.push_back("isTouchAllowed");
        return touchAllowed;
    }

    bool touchAllowed = true;
    bool moveAllowed = true;
    bool ownCard = true;
    bool playable = true;
    std::vector<std::string> calls;
};

}  // namespace tabletest
