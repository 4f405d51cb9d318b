// The labels of a match start, localised by the host.
#include "services/HostStartLabels.h"

#include "services/UtilsJNIFunctions.h"

namespace {

std::string optionLabel(const char* key) { return key ? UtilsJNIFunctions::getLocalString(key) : std::string(); }

}  // namespace

std::array<std::string, 6> hostStartLabels(GameSinglePlayerMode playerMode, GameTwisterMode twisterMode,
                                           GameTypeDetails winTarget, GameWinConditionType winCondition,
                                           GameComplexity complexity, GameDrawMode drawMode) {
    // The host is asked in this order (its log shows it); the labels go in the order of its parameters.
    std::string players = optionLabel(optionLabelKey(playerMode));
    std::string twister = optionLabel(optionLabelKey(twisterMode));
    std::string target = optionLabel(optionLabelKey(winTarget));
    std::string condition = optionLabel(optionLabelKey(winCondition));
    std::string strength = optionLabel(optionLabelKey(complexity));
    std::string drawing = optionLabel(optionLabelKey(drawMode));
    return {std::move(target), std::move(condition), std::move(twister), std::move(strength), std::move(players),
            std::move(drawing)};
}
