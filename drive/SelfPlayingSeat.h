// The human's seat of the game screen played by a finger on the real touch dispatcher, choosing
// as the hard computer does: every board tapped away, the colour the hard computer would name
// for a wild card, a jump-in whenever one is open, the opponent with the fewest cards when a seat
// is to be chosen, a draw owed
// answered with a card when one answers, else challenged when its player still holds four
// cards or more, else taken; the hard computer's card dragged onto the indicator, else pass
// when offered, else the pile. For the demo, and for the tests and benchmarks that need a match that goes on
// by itself.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "rules/GameVocabulary.h"

namespace engine {
class Node;
}
class QVUICardLayer;
class QVUILSinglePlayerGameLayer;

// One touch of a finger: its phase and where, in the game's points (origin bottom left), after a
// pause in seconds since the step before.
struct FingerStep {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    engine::Vec2 at;
    float after = 0.0f;
};

// A gesture as the backend would send it, for the dispatcher.
class Gesture {
public:
    enum class Move { None, Board, Colour, Pass, Play, Draw, Seat, Take, Challenge };

    Gesture() = default;
    Gesture(Move move, std::vector<FingerStep> steps) : move_(move), steps_(std::move(steps)) {}
    static Gesture tap(Move move, const engine::Node* node, float after);

    explicit operator bool() const { return !steps_.empty(); }
    Move move() const { return move_; }
    const std::vector<FingerStep>& steps() const { return steps_; }
    // Every step at once, without the pauses.
    void playNow() const;

    // One step into the dispatcher (the finger's own touch id, as the backend sends it).
    static void send(const FingerStep& step);

private:
    Move move_ = Move::None;
    std::vector<FingerStep> steps_;
};

class SelfPlayingSeat {
public:
    // Seconds a real player might take, at real speed: to look at a board, to think before a
    // move, to drag a card to the indicator.
    static constexpr float kBoardReadingSeconds = 2.5f;
    static constexpr float kThinkingSeconds = 0.6f;
    static constexpr float kDragSeconds = 0.4f;

    // The next gesture on this table; empty when the human has nothing to do now (another
    // player's turn, a card on its way, an overlay open).
    Gesture nextMove(QVUILSinglePlayerGameLayer* table);

    // A wild card is chosen over the hard computer's choice (to reach the colour chooser sooner).
    bool preferWilds = false;

    // The card dragged from where a finger reaches it onto the direction indicator, as a player
    // plays one; empty without an indicator.
    static Gesture drag(QVUILSinglePlayerGameLayer* table, const QVUICardLayer* card);

private:
    // The hard computer's card for the human, or null; the card itself is left as it was.
    QVUICardLayer* chosenCard(QVUILSinglePlayerGameLayer* table, const std::vector<QVUICardLayer*>& playable);
};
