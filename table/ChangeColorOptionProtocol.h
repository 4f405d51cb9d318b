// What the colour chooser's owner implements to hear the colour picked for a wild card.
#pragma once

#include "rules/GameVocabulary.h"

class ChangeColorOptionProtocol {
public:
    // Called once, with the chooser already out of touch dispatch; the owner may remove it here.
    virtual void onColorSelected(CardColor color) = 0;

    virtual ~ChangeColorOptionProtocol() = default;
};
