// Match options answered from fields, for tests and benchmarks of the rules: no settings store,
// and a record of the order in which the options were asked for.
#pragma once

#include <string>
#include <vector>

#include "rules/QVCSinglePlayerSettings.h"

namespace rules_test {

// Match options answered from fields; records the order in which they were asked for.
class FixedSettings : public QVCSinglePlayerSettings {
public:
    GameSinglePlayerMode getSinglePlayerMode() override { return note("mode", mode); }
    std::string getUserName(std::string* out) override {
        if (out) *out = userName;
        return userName;
    }
    GameComplexity getGameComplexity() override { return note("complexity", complexity); }
    GameTypeDetails getTypeDetails() override { return note("target", target); }
    GameDrawMode getDrawMode() override { return note("drawMode", drawMode); }
    GameTwisterMode getTwisterMode() override { return note("twisterMode", twisterMode); }
    GameWinConditionType getWinCondition() override { return note("winCondition", winCondition); }
    GameWinConditionType getRandomWinCondition() override { return note("randomWinCondition", randomWinCondition); }
    GameTypeDetails getRandomTypeDetailsWithWinCondition(GameWinConditionType condition) override {
        askedTargetFor = condition;
        return note("randomTarget", randomTarget);
    }
    GameDrawMode getRandomDrawMode() override { return note("randomDrawMode", randomDrawMode); }
    GameTwisterMode getRandomTwisterMode() override { return note("randomTwisterMode", randomTwisterMode); }
    // Not noted: the order of the options' questions is what the notes follow.
    HouseRules getHouseRules() override { return houseRules; }

    GameSinglePlayerMode mode = kGameMode2Players;
    std::string userName = "Robin";
    GameComplexity complexity = kGameComplexityHard;
    GameTypeDetails target = kGameScore250;
    GameDrawMode drawMode = kGameDrawModeDrawOnly;
    GameTwisterMode twisterMode = kGameTwisterEnabled;
    GameWinConditionType winCondition = kGameWinConditionScore;
    GameWinConditionType randomWinCondition = kGameWinConditionRounds;
    GameTypeDetails randomTarget = kGameRounds5;
    GameDrawMode randomDrawMode = kGameDrawModeDrawAndPlay;
    GameTwisterMode randomTwisterMode = kGameTwisterDisabled;
    HouseRules houseRules;
    GameWinConditionType askedTargetFor = static_cast<GameWinConditionType>(0);
    std::vector<std::string> asked;

private:
    template <typename T>
    T note(const char* what, T value) {
        asked.emplace_back(what);
        return value;
    }
};

}  // namespace rules_test
