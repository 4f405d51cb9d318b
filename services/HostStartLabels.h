// The six labels a match start is reported with, whichever road reaches the host: win target,
// win condition, twister mode, complexity, number of players, draw mode, in the order of the
// host's parameters. A value without a label key is sent as "".
#pragma once

#include <array>
#include <string>

#include "rules/GameVocabulary.h"

std::array<std::string, 6> hostStartLabels(GameSinglePlayerMode playerMode, GameTwisterMode twisterMode,
                                           GameTypeDetails winTarget, GameWinConditionType winCondition,
                                           GameComplexity complexity, GameDrawMode drawMode);
