// Where a single-player match reports its start for the host's analytics. The host bridge above
// the rules answers it; a match without one reports nothing.
#pragma once

#include "rules/GameVocabulary.h"

class QVCMatchEvents {
public:
    virtual ~QVCMatchEvents() = default;

    virtual void eventGameStarted(GameSinglePlayerMode mode, GameTwisterMode twisterMode, GameTypeDetails target,
                                  GameWinConditionType winCondition, GameComplexity complexity,
                                  GameDrawMode drawMode) = 0;
};
