// Match analytics through the host bridge.
#include "services/QVCHostMatchEvents.h"

#include "services/UtilsJNIFunctions.h"

QVCHostMatchEvents* QVCHostMatchEvents::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCHostMatchEvents* instance = new QVCHostMatchEvents();
    return instance;
}

void QVCHostMatchEvents::eventGameStarted(GameSinglePlayerMode mode, GameTwisterMode twisterMode,
                                          GameTypeDetails target, GameWinConditionType winCondition,
                                          GameComplexity complexity, GameDrawMode drawMode) {
    UtilsJNIFunctions::eventGameStarted(mode, twisterMode, target, winCondition, complexity, drawMode);
}
