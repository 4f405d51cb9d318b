// The single-player match's start, sent to the host's analytics through the host bridge.
#pragma once

#include "rules/QVCMatchEvents.h"
#include "rules/QVCObject.h"

class QVCHostMatchEvents : public QVCObject, public QVCMatchEvents {
public:
    static QVCHostMatchEvents* getInstance();

    // The six option labels, as UtilsJNIFunctions::eventGameStarted sends them; nothing without a host.
    void eventGameStarted(GameSinglePlayerMode mode, GameTwisterMode twisterMode, GameTypeDetails target,
                          GameWinConditionType winCondition, GameComplexity complexity,
                          GameDrawMode drawMode) override;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    QVCHostMatchEvents() = default;
};
