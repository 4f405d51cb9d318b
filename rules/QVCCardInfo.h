// One card in play: its entry in the card data file, face, colour, owner and whereabouts.
#pragma once

#include <string>

#include "engine/core/Recycled.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCString.h"

// Recycled: a record is made for every card dealt and dropped soon after it is discarded.
class QVCCardInfo : public engine::Ref, public engine::Recycled<QVCCardInfo> {
public:
    static constexpr int kLocationInPlay = 2;
    static constexpr int kLocationDiscarded = 1;

    // A new autoreleased card, already initialised with initCard.
    static QVCCardInfo* create(int index, CardValue value, CardColor color, QVCString* playerId);
    // The same whose one reference is the caller's, not the pool's: for a holder that keeps the
    // card at once and releases it when done.
    static QVCCardInfo* createOwned(int index, CardValue value, CardColor color, QVCString* playerId);

    virtual bool initCard(int index, CardValue value, CardColor color, QVCString* playerId);

    // Picture names, e.g. "qv_red_7.png", "qv_wild.png", "qv_blue_draw4.png". Each also writes the
    // name into *out when out is given.
    std::string getImageName(std::string* out = nullptr) const;
    // The picture of the current colour, e.g. "qv_colour_yellow.png".
    std::string getCardColorName(std::string* out = nullptr) const;
    // "qv_number_7.png" for 0 to 9, "qv_special_draw2.png" and the like above.
    std::string getCardValuename(std::string* out = nullptr) const;
    std::string getSpecialCardColorName(std::string* out = nullptr) const;

    // Only wild, draw four and twister take a colour; every other card keeps its own.
    void updateColorInfoForSpecialCard(CardColor newColor);
    void updateCardLocationToDiscardPile() { location = kLocationDiscarded; }

    bool isSpecialColorCard() const;

    CardValue value = kCardValue0;
    CardColor color = kCardColorBlack;  // black for an unplayed wild, draw four or twister
    int location = 0;                   // kLocationInPlay or kLocationDiscarded
    engine::RefPtr<QVCString> playerId;  // the owner; "specialFirstCardDraw" for the starting card
    int index = 0;                      // the entry number in the card data file

protected:
    QVCCardInfo() = default;
};
