// What a finger can press at the game table now, found one way for the self-playing seat and the
// web page's probe: the score board to tap away, the colour chooser, the pass button, the pile,
// the answers to a draw owed to the human, the seats offered for a choice and the human's cards
// that can be played, each only while it takes a touch.
#pragma once

#include <vector>

namespace engine {
class Node;
}
class QVUICardLayer;
class QVUICardPile;
class QVUIGameButton;
class QVUILSinglePlayerGameLayer;

struct TableMoves {
    engine::Node* board = nullptr;
    engine::Node* chooser = nullptr;  // its colours by QVCChangeColorOption's tags
    QVUIGameButton* pass = nullptr;   // while it takes touches
    QVUICardPile* pile = nullptr;     // while it is enabled
    QVUIGameButton* take = nullptr;       // takes the draws owed to the human
    QVUIGameButton* challenge = nullptr;  // challenges the draw four owed
    std::vector<engine::Node*> seats;     // the seats offered, in seat order
    std::vector<QVUICardLayer*> jumpIns;  // the human's cards that may be played out of turn now
    std::vector<QVUICardLayer*> playable;  // in the hand's order; none unless the human is to move
                                           // (with a draw owed, only the cards that answer it)
};

// None of them is owned: they are the table's children, valid until the table changes.
TableMoves movesOn(QVUILSinglePlayerGameLayer* table);
