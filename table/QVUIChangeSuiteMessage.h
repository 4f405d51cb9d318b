// The colour-changed sign: a picture in the chosen colour with the host's sentence on it.
#pragma once

#include "rules/GameVocabulary.h"
#include "ui/QVUIObject.h"

class QVUIChangeSuiteMessage : public QVUIObject {
public:
    // A new autoreleased, zero-filled sign, to be initialised.
    static QVUIChangeSuiteMessage* create();

    // Only green, red, yellow and blue have a sign: any other colour builds nothing and fails.
    bool initWithCardColor(CardColor color);

protected:
    ~QVUIChangeSuiteMessage() override = default;
};
