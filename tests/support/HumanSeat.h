// The human's seat of the game screen played by a finger through the touch dispatcher, for the
// review pictures and the benchmarks, which need a match that goes on by itself: every board
// tapped away, red for a wild card, pass when offered, a playable card dragged onto the
// indicator, else the pile.
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Node;
}
class QVUICardLayer;
class QVUILSinglePlayerGameLayer;

namespace testsupport {

class HumanSeat {
public:
    // A touch at a point in the game's points, as the backend sends it.
    static void touchBegan(engine::Vec2 at);
    static void touchMoved(engine::Vec2 at);
    static void touchEnded(engine::Vec2 at);
    // Began and ended at the centre of the node.
    static void tap(const engine::Node* node);

    enum class Move { None, Board, Colour, Pass, Play, Draw };

    // The next action on this table, or an empty function when the human has nothing to do;
    // lastMove says which it is.
    std::function<void()> nextMove(QVUILSinglePlayerGameLayer* table) const;
    mutable Move lastMove = Move::None;

    // A wild card is chosen over any other playable card.
    bool preferWilds = false;
    // Called with the card half way to the indicator, its touch still down.
    std::function<void()> halfWay;

private:
    void drag(QVUILSinglePlayerGameLayer* table, QVUICardLayer* card) const;
};

}  // namespace testsupport
