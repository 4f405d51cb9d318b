// The colour-changed sign: a picture in the chosen colour with the host's sentence on it.
#pragma once

#include "rules/GameVocabulary.h"
#include "ui/QVUIObject.h"

class QVUIChangeSuiteMessage : public QVUIObject {
public:
    // Only green, red, yellow and blue have a sign: any other colour builds nothing (null).
    static QVUIChangeSuiteMessage* create(CardColor color);

protected:
    ~QVUIChangeSuiteMessage() override = default;
    bool initWithCardColor(CardColor color);
};
