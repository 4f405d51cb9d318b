// What a card sprite asks of the table and tells it while a finger handles the card. The card
// knows no rules: every question and every effect goes through here, in the order the card's
// touch handling gives.
#pragma once

#include "services/ComfortOptions.h"

class QVUICardLayer;

class CardSpriteProtocol {
public:
    // Raise the touched card above the rest of its hand: it may not be dragged now.
    virtual void bringTouchedCardToFront(QVUICardLayer* card) = 0;
    // The card was dropped on the table: move it to the discard pile and carry on with the play.
    virtual void playCard(QVUICardLayer* card) = 0;
    // The human may drag cards now (it is their turn).
    virtual bool isMoveAllowed(QVUICardLayer* card) = 0;
    // The card belongs to the player using this device.
    virtual bool isCurrPlayerCard(QVUICardLayer* card) = 0;
    // Lay the card's hand out again.
    virtual void reorderAllCards(QVUICardLayer* card) = 0;
    // The card may be played now; when true the card is also raised above every node of the table.
    virtual bool isCardPlayable(QVUICardLayer* card) = 0;
    // Fan the card's hand out so that every card can be reached.
    virtual void spreadTheCards(QVUICardLayer* card) = 0;
    virtual void updateCardStateAsAnimating(bool animating) = 0;
    // False while the table is paused.
    virtual bool isTouchAllowed() = 0;
    // Whether a tap on a playable card plays it, as a drop on the indicator would: never (only a
    // drag plays), at once, or at a second tap on the same card soon after the first.
    virtual ComfortPlayGesture playGesture() { return kComfortPlayByDrag; }

    virtual ~CardSpriteProtocol() = default;
};
