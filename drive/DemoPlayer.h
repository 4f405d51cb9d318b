// The game playing itself, as an attract mode: on the menu it taps quick play (continue, when a
// match was left unfinished), at the table the human's seat plays itself (SelfPlayingSeat) through
// the touch dispatcher, the final board is tapped away and the menu is back; so for a number of
// matches, or for ever. Only touches reach the game: the demo sees what a player sees and does
// what a player can do.
#pragma once

#include <cstddef>
#include <string>

#include "drive/SelfPlayingSeat.h"

namespace engine {
class Scene;
}

class DemoPlayer {
public:
    // Game seconds on the menu before quick play is tapped.
    static constexpr float kMenuSeconds = 1.5f;
    // Game seconds without a change of state after which the game is taken to be stuck.
    static constexpr float kStuckSeconds = 120.0f;

    // matches: after this many the demo ends on the menu; 0 plays on for ever.
    explicit DemoPlayer(int matches) : matches_(matches) {}

    // Before each frame, with the game time the frame advances. False once the demo is over: its
    // matches played and the menu back, or the game stuck (failed()).
    bool step(float dt);

    // What the screen shows, in a word or a few joined by '-' ("menu", "table-round-1-turn-2",
    // "table-round-1-board"); it stays as it was while the screen changes.
    const std::string& state() const { return state_; }
    // Counts every change of state(), the first screen included.
    std::size_t stateChanges() const { return changes_; }
    int matchesPlayed() const { return played_; }
    // The last match's end as its final board showed it: "Name 217, Name 392; winner Name".
    const std::string& lastResult() const { return lastResult_; }
    bool failed() const { return failed_; }

private:
    // The state of the screen of this scene; "" during a transition.
    static std::string stateOf(engine::Scene* scene);
    // The gesture for the screen now; empty when there is nothing to do.
    Gesture nextGesture(engine::Scene* scene);
    void playGesture(float dt);

    int matches_ = 0;
    int played_ = 0;
    bool atTable_ = false;  // a match has been seen since the menu
    bool failed_ = false;
    bool finished_ = false;
    std::string state_;
    std::string lastResult_;
    std::size_t changes_ = 0;
    float sinceChange_ = 0.0f;

    SelfPlayingSeat seat_;
    Gesture gesture_;  // the one under way
    std::size_t nextStep_ = 0;
    float untilStep_ = 0.0f;
};
